/*
 * Holds the workstation-wide settings: it builds the eight section objects, reads and writes the
 * keys kept at the top level, and works out whether the dark theme applies. Getters ask value() on
 * each call and name a fallback, and setters go through setValue(), so no setting is cached here
 * except the derived flag m_isDarkTheme. updateIsDarkTheme() compares that flag with a fresh
 * result whenever the stored theme or the desktop scheme changes, and signals only a real
 * difference. commitSection() turns a section type into the group name that commit() takes.
 */
#include "settings/appsettings/appsettings.h"

#include <QtCore/QLocale>
#include <QtCore/QUuid>
#include <QtGui/QGuiApplication>

#include "common/clicktocall/clicktocall.h"
#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "desktop/colorscheme.h"

KS_LOG_CATEGORY("settings.core")

namespace {

const QString kCallToEnabled = QStringLiteral("CallToEnabled");
const QString kCallToProtocols = QStringLiteral("CallToProtocols");
const QString kLanguage = QStringLiteral("Language");
const QString kColorTheme = QStringLiteral("ColorTheme");
const QString kPreviousVersion = QStringLiteral("PreviousVersion");
const QString kCallPresenceEnabled = QStringLiteral("CallPresenceEnabled");
const QString kSSOProductUuid = QStringLiteral("SSOProductUuid");
const QString kAltDeviceId = QStringLiteral("AltDeviceId");
const QString kUseOidcLogin = QStringLiteral("UseOidcLogin");

const QString kLightTheme = QStringLiteral("Light");
const QString kDarkTheme = QStringLiteral("Dark");
const QString kAutoTheme = QStringLiteral("Auto");

const QString kWebUrl = QStringLiteral("https://www.kavro.example/solvek/");

const QChar kProtocolSeparator = QLatin1Char(' ');

// The cast gives null both when no application object exists yet and when it is a plain
// QCoreApplication, so in either case the desktop colour scheme is not consulted.
bool isGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

AppSettings::AppSettings(const QString &filePath, const QString &applicationName,
    const QString &organizationName, QObject *parent)
    : Settings(filePath, parent)
    , m_applicationName(applicationName)
    , m_organizationName(organizationName)
{
    qRegisterMetaType<settings::IncomingCallsDuringActiveCallType>();
    qRegisterMetaType<settings::EmailNotification>();
    qRegisterMetaType<settings::ColorTheme>();
    qRegisterMetaType<NetworkSettings *>();
    qRegisterMetaType<GuiSettings *>();
    qRegisterMetaType<LaunchSettings *>();
    qRegisterMetaType<AutoProvisionSettings *>();
    qRegisterMetaType<SipGlobalSettings *>();
    qRegisterMetaType<ServicesGlobalSettings *>();

    // Each section gets this object as its parent, so QObject deletes them and the destructor has
    // nothing to do.
    m_network = new NetworkSettings(this);
    m_gui = new GuiSettings(this);
    m_launch = new LaunchSettings(this);
    m_autoprovision = new AutoProvisionSettings(this);
    m_sip = new SipGlobalSettings(this);
    m_services = new ServicesGlobalSettings(this);
    m_analytics = new AnalyticsSettings(this);
    m_sentry = new SentrySettings(this);
    // Takes no list of sections, so it has to run after all eight exist; one created below this
    // line would not be there yet.
    registerSubsections();

    // Seeds the value that updateIsDarkTheme() compares with. If it stayed false on a dark start,
    // the first update would announce a change although the theme was dark all along.
    m_isDarkTheme = isDarkTheme();
    connect(this, &AppSettings::colorThemeChanged, this, &AppSettings::updateIsDarkTheme);
    // The private signal carries no value, so the list for the public one is read back through
    // callToProtocols(), already split.
    connect(this, &AppSettings::callToProtocolsStored, this,
        [this] { emit callToProtocolsChanged(callToProtocols()); });
    // Without a GUI application the watcher stays null, and isDarkTheme() then reports the system
    // theme as light.
    if (isGuiApplication()) {
        m_colorSchemeWatcher = new desktop::ColorSchemeWatcher(this);
        connect(m_colorSchemeWatcher, &desktop::ColorSchemeWatcher::changed, this, [this] {
            // An explicit Light or Dark choice does not depend on the desktop, so its changes
            // matter only for the system theme.
            if (colorTheme() == settings::ColorTheme::System)
                updateIsDarkTheme();
        });
    }
}

AppSettings::~AppSettings() = default;

bool AppSettings::callToEnabled() const
{
    return value(kCallToEnabled, true).toBool();
}

QStringList AppSettings::callToProtocols() const
{
    // The default is joined into the same space-separated form that setCallToProtocols() stores,
    // so stored and default values take one path below.
    const QVariant stored = value(kCallToProtocols,
        QStringList(common::ClickToCall::currentAvailableProtocols()).join(kProtocolSeparator));
    // A hand-edited value with commas comes back from the INI file as a list.
    const QString text = stored.metaType() == QMetaType::fromType<QStringList>()
        ? stored.toStringList().join(kProtocolSeparator)
        : stored.toString();
    // Skipping empty parts turns an empty text into an empty list instead of a list with one empty
    // string. Doubled spaces do no harm either: "tel  sip" still gives "tel" and "sip".
    return text.split(kProtocolSeparator, Qt::SkipEmptyParts);
}

QString AppSettings::language() const
{
    return value(kLanguage, common::Shell::LocaleName()).toString();
}

settings::ColorTheme AppSettings::colorTheme() const
{
    // The comparisons are exact and case-sensitive. "Dark" gives Dark, while "dark", "Auto" or any
    // unknown text falls through to System.
    const QString text = value(kColorTheme, kAutoTheme).toString();
    if (text == kLightTheme)
        return settings::ColorTheme::Light;
    if (text == kDarkTheme)
        return settings::ColorTheme::Dark;
    return settings::ColorTheme::System;
}

bool AppSettings::isDarkTheme() const
{
    switch (colorTheme()) {
    case settings::ColorTheme::Light:
        return false;
    case settings::ColorTheme::Dark:
        return true;
    default:
        break;
    }
    // Reached only for the system theme. The application check comes first, so the desktop is not
    // queried in a process without a GUI.
    return isGuiApplication() && desktop::CurrentColorScheme() == desktop::ColorScheme::Dark;
}

QString AppSettings::previousVersion() const
{
    return value(kPreviousVersion, QString()).toString();
}

bool AppSettings::callPresenceEnabled() const
{
    return value(kCallPresenceEnabled, true).toBool();
}

QString AppSettings::ksWebUrl() const
{
    return kWebUrl;
}

QString AppSettings::ssoProductUuid() const
{
    return value(kSSOProductUuid, QString()).toString();
}

QString AppSettings::altDeviceId() const
{
    if (hasValue(kAltDeviceId))
        return value(kAltDeviceId).toString();
    // The new identifier is returned but not written here; without braces it is 36 characters
    // long.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool AppSettings::useOidcLogin() const
{
    return value(kUseOidcLogin, false).toBool();
}

void AppSettings::setCallToEnabled(bool enabled)
{
    setValue(kCallToEnabled, enabled);
}

void AppSettings::setCallToProtocols(const QStringList &protocols)
{
    // A protocol name must not contain a space, or callToProtocols() would return it as two
    // entries.
    setValue(kCallToProtocols, protocols.join(kProtocolSeparator));
}

void AppSettings::setLanguage(const QString &language)
{
    // QLocale also completes a bare language, so "de" is stored as "de_DE". Text it cannot parse
    // becomes the C locale and is stored as "C".
    setValue(kLanguage, QLocale(language).name());
}

void AppSettings::setColorTheme(settings::ColorTheme theme)
{
    switch (theme) {
    case settings::ColorTheme::Light:
        setValue(kColorTheme, kLightTheme);
        break;
    case settings::ColorTheme::Dark:
        setValue(kColorTheme, kDarkTheme);
        break;
    // Every value other than Light and Dark is stored as "Auto", which colorTheme() reads back as
    // System.
    default:
        setValue(kColorTheme, kAutoTheme);
        break;
    }
}

void AppSettings::setPreviousVersion(const QString &version)
{
    setValue(kPreviousVersion, version);
}

void AppSettings::setCallPresenceEnabled(bool enabled)
{
    setValue(kCallPresenceEnabled, enabled);
}

void AppSettings::setSSOProductUuid(const QString &productUuid)
{
    setValue(kSSOProductUuid, productUuid);
}

void AppSettings::setUseOidcLogin(bool use)
{
    setValue(kUseOidcLogin, use);
}

bool AppSettings::commitSection(AppSettings::SettingsType type)
{
    QString group;
    switch (type) {
    case Gui:
        group = QStringLiteral("Gui");
        break;
    case Network:
        group = QStringLiteral("Network");
        break;
    case Launch:
        group = QStringLiteral("Launch");
        break;
    case AutoProvision:
        // The group has a small "p", like the Autoprovision property and unlike the enumerator.
        group = QStringLiteral("Autoprovision");
        break;
    case Sip:
        group = QStringLiteral("Sip");
        break;
    case Services:
        group = QStringLiteral("Services");
        break;
    case Analytics:
        group = QStringLiteral("Analytics");
        break;
    case Sentry:
        group = QStringLiteral("Sentry");
        break;
    }
    // The switch has no default, so a number outside the enum leaves the group empty and ends here
    // before commit() is called.
    if (group.isEmpty()) {
        LOG_WARN() << "Failed to commit unknown settings type " << int(type);
        return false;
    }
    return commit(group);
}

void AppSettings::updateIsDarkTheme()
{
    const bool dark = isDarkTheme();
    if (dark == m_isDarkTheme)
        return;
    // Updated before the signal, so a slot that causes another update is compared with the new
    // state. Going from Dark to System on a dark desktop never gets here, as the result stays
    // true.
    m_isDarkTheme = dark;
    emit isDarkThemeChanged();
}
