#include "common/clicktocall/clicktocall.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include "common/logger/logger.h"
#include "desktop/registrysettings.h"
#include "desktop/urlhandlers.h"

KS_LOG_CATEGORY("common.clicktocall");

namespace common {

namespace {

const QString kCallToOption = QStringLiteral("--callto");

// Names of one application's registration; registry keys are "/"-joined below
// HKEY_CURRENT_USER and "Default" names a key's default value.
class Registration
{
public:
    Registration(const QString &appName, const QString &companyName)
        : m_app(appName)
        , m_company(companyName)
        , m_program(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()))
    {
    }

    const QString &app() const { return m_app; }
    const QString &program() const { return m_program; }
    QString appKey() const
    {
        return QStringLiteral("Software/") + m_company + QLatin1Char('/') + m_app;
    }
    QString capabilitiesPath() const
    {
        return QStringLiteral("SOFTWARE\\") + m_company + QLatin1Char('\\') + m_app +
            QStringLiteral("\\Capabilities");
    }
    QString iconReference() const { return QLatin1Char('"') + m_program + QStringLiteral(",1\""); }
    QString commandLine() const
    {
        return QLatin1Char('"') + m_program + QStringLiteral("\" ") + kCallToOption +
            QStringLiteral(" \"%1\"");
    }
    QString progId(const QString &scheme) const
    {
        return m_company + QLatin1Char('.') + m_app + QLatin1Char('.') + scheme;
    }
    QString desktopId(const QString &scheme) const
    {
        return desktop::UrlHandlers::DesktopIdFor(progId(scheme));
    }
    // A user choice names this application by its name or one of its identifiers.
    bool ownsChoice(const QString &choice) const
    {
        return choice.startsWith(m_app) ||
            choice.startsWith(m_company + QLatin1Char('.') + m_app + QLatin1Char('.'));
    }

private:
    QString m_app;
    QString m_company;
    QString m_program;
};

QString classKey(const QString &name)
{
    return QStringLiteral("Software/Classes/") + name;
}

QString defaultOf(const QString &key)
{
    return key + QStringLiteral("/Default");
}

QString userChoiceValue(const QString &scheme)
{
    return QStringLiteral("Software/Microsoft/Windows/Shell/Associations/UrlAssociations/") +
        scheme + QStringLiteral("/UserChoice/Progid");
}

QString associationValue(const Registration &registration, const QString &scheme)
{
    return registration.appKey() + QStringLiteral("/Capabilities/URLAssociations/") + scheme;
}

// Schemes end up in file names and mimeapps.list keys: anything that is not a URL
// scheme is left out.
QList<QString> validSchemes(const QList<QString> &protocols, const char *operation, bool &result)
{
    QList<QString> schemes;
    for (const QString &scheme : protocols) {
        if (desktop::UrlHandlers::IsValidScheme(scheme)) {
            schemes.append(scheme);
        } else {
            LOG_ERROR() << operation << " skips the invalid scheme '" << scheme << "'";
            result = false;
        }
    }
    return schemes;
}

void writeApplication(QSettings &settings, const Registration &registration)
{
    const QString appKey = registration.appKey();
    settings.setValue(appKey + QStringLiteral("/DefaultLanguage"), QStringLiteral("en-US"));
    settings.setValue(
        appKey + QStringLiteral("/Capabilities/ApplicationDescription"), registration.app());
    settings.setValue(
        appKey + QStringLiteral("/Capabilities/ApplicationIcon"), registration.iconReference());
    settings.setValue(appKey + QStringLiteral("/Capabilities/ApplicationName"), registration.app());
    settings.setValue(defaultOf(appKey + QStringLiteral("/Protocols")), QString());
    settings.setValue(
        defaultOf(appKey + QStringLiteral("/shell/open/command")), registration.commandLine());
    settings.setValue(QStringLiteral("Software/RegisteredApplications/") + registration.app(),
        registration.capabilitiesPath());
}

void writeScheme(QSettings &settings, const Registration &registration, const QString &scheme)
{
    const QString schemeKey = classKey(scheme);
    const QString progIdKey = classKey(registration.progId(scheme));
    settings.setValue(
        defaultOf(schemeKey), QStringLiteral("URL:") + scheme + QStringLiteral(" Protocol"));
    settings.setValue(schemeKey + QStringLiteral("/URL Protocol"), QString());
    settings.setValue(
        defaultOf(schemeKey + QStringLiteral("/DefaultIcon")), registration.iconReference());
    settings.setValue(
        defaultOf(schemeKey + QStringLiteral("/shell/open/command")), registration.commandLine());
    settings.setValue(
        defaultOf(progIdKey), QStringLiteral("URL : ") + scheme + QStringLiteral(" Protocol"));
    settings.setValue(
        defaultOf(progIdKey + QStringLiteral("/DefaultIcon")), registration.iconReference());
    settings.setValue(
        defaultOf(progIdKey + QStringLiteral("/shell/open/command")), registration.commandLine());
    settings.setValue(associationValue(registration, scheme), registration.progId(scheme));
}

bool flush(QSettings &settings, const char *operation)
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    LOG_ERROR() << operation << " " << int(settings.status());
    return false;
}

} // namespace

QList<QString> ClickToCall::availableProtocols()
{
    return { QStringLiteral("callto"), QStringLiteral("tel"), QStringLiteral("sip"),
        QStringLiteral("sms"), QStringLiteral("fax") };
}

QList<QString> ClickToCall::currentAvailableProtocols()
{
    return { QStringLiteral("callto"), QStringLiteral("tel"), QStringLiteral("sip") };
}

bool ClickToCall::registerProtocols(
    const QList<QString> &protocols, const QString &appName, const QString &companyName)
{
    const char *operation = "ClickToCall::registerProtocols";
    bool result = true;
    const QList<QString> schemes = validSchemes(protocols, operation, result);
    if (schemes.isEmpty())
        return result;
    const Registration registration(appName, companyName);
    desktop::RegistrySettings settings(QStringLiteral("HKEY_CURRENT_USER"));
    writeApplication(settings, registration);
    for (const QString &scheme : schemes)
        writeScheme(settings, registration, scheme);
    result = flush(settings, operation) && result;

    for (const QString &scheme : schemes) {
        settings.setValue(userChoiceValue(scheme), registration.app());
        // The desktop's own handler registration; without it no link reaches us.
        if (!desktop::UrlHandlers::Register(scheme, registration.desktopId(scheme),
                registration.app(), registration.program(), { kCallToOption }))
            result = false;
    }
    settings.sync();
    desktop::UrlHandlers::NotifyChanged();
    return result;
}

namespace {

/// Whether `scheme` is registered to the application and not taken over by another handler.
bool IsOwned(const QString &scheme, const Registration &registration,
    const desktop::RegistrySettings &settings)
{
    const QString progId =
        settings.value(defaultOf(classKey(registration.progId(scheme)))).toString();
    const QString association = settings.value(associationValue(registration, scheme)).toString();
    const QString choice = settings.value(userChoiceValue(scheme)).toString();
    if (progId.isEmpty() || association.isEmpty() ||
        !(choice.isEmpty() || registration.ownsChoice(choice)))
        return false;
    // The user's default handler on the desktop has the last word.
    const QString handler = desktop::UrlHandlers::DefaultHandler(scheme);
    return handler.isEmpty() || handler == registration.desktopId(scheme);
}

} // namespace

QList<QString> ClickToCall::stateOfProtocols(const QString &appName, const QString &companyName)
{
    const Registration registration(appName, companyName);
    const desktop::RegistrySettings settings(QStringLiteral("HKEY_CURRENT_USER"));
    QList<QString> result;
    for (const QString &scheme : availableProtocols()) {
        if (IsOwned(scheme, registration, settings))
            result.append(scheme);
    }
    return result;
}

bool ClickToCall::isProtocolRegistered(
    const QString &scheme, const QString &appName, const QString &companyName)
{
    const desktop::RegistrySettings settings(QStringLiteral("HKEY_CURRENT_USER"));
    return IsOwned(scheme, Registration(appName, companyName), settings);
}

bool ClickToCall::unregisterProtocols(
    const QList<QString> &protocols, const QString &appName, const QString &companyName)
{
    const char *operation = "ClickToCall::unregisterProtocols";
    bool result = true;
    const QList<QString> schemes = validSchemes(protocols, operation, result);
    if (schemes.isEmpty())
        return result;
    const Registration registration(appName, companyName);
    desktop::RegistrySettings settings(QStringLiteral("HKEY_CURRENT_USER"));
    for (const QString &scheme : schemes) {
        settings.remove(classKey(registration.progId(scheme)));
        settings.remove(associationValue(registration, scheme));
        settings.setValue(defaultOf(classKey(scheme) + QStringLiteral("/DefaultIcon")), QString());
        settings.setValue(
            defaultOf(classKey(scheme) + QStringLiteral("/shell/open/command")), QString());
    }
    result = flush(settings, operation) && result;

    for (const QString &scheme : schemes) {
        if (registration.ownsChoice(settings.value(userChoiceValue(scheme)).toString()))
            settings.setValue(userChoiceValue(scheme), QString());
        if (!desktop::UrlHandlers::Unregister(scheme, registration.desktopId(scheme)))
            result = false;
    }
    settings.sync();
    desktop::UrlHandlers::NotifyChanged();
    return result;
}

bool ClickToCall::unregisterApplication(const QString &appName, const QString &companyName)
{
    const Registration registration(appName, companyName);
    desktop::RegistrySettings settings(QStringLiteral("HKEY_CURRENT_USER"));
    settings.remove(registration.appKey());
    settings.remove(QStringLiteral("Software/RegisteredApplications/") + appName);
    const bool result = flush(settings, "ClickToCall::unregisterApplication");
    desktop::UrlHandlers::NotifyChanged();
    return result;
}

} // namespace common
