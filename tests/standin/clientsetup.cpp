#include "clientsetup.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QTextStream>

#include "desktop/privatepaths.h"
#include "libks/login/logincache.h"
#include "libks/login/vpbxlogin.h"
#include "settings/settings/settingsfile.h"

namespace standin {

namespace {

QString Value(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

} // namespace

ClientSetup::ClientSetup(QJsonObject config, const QString &person)
    : m_config(std::move(config))
    , m_operator(m_config.value(QStringLiteral("operator")).toObject())
{
    const QJsonArray people = m_config.value(QStringLiteral("accounts")).toArray();
    for (const QJsonValue &value : people) {
        const QJsonObject candidate = value.toObject();
        if (person.isEmpty() || Value(candidate, "person") == person) {
            m_person = candidate;
            break;
        }
    }
}

QString ClientSetup::Login() const
{
    return Value(m_person, "login");
}

QString ClientSetup::Password() const
{
    return Value(m_person, "loginPassword");
}

bool ClientSetup::Write(const QString &dataFolder, QString &error, bool signIn) const
{
    if (m_operator.isEmpty() || Value(m_operator, "auth-api").isEmpty()) {
        error = QStringLiteral("the stand-in's configuration names no operator services");
        return false;
    }
    if (m_person.isEmpty()) {
        error = QStringLiteral("the stand-in's configuration names no such person");
        return false;
    }
    const QDir data(dataFolder);
    for (const char *folder : { "settings", "cache" }) {
        if (!desktop::PrivatePaths::MakeFolder(data.filePath(QLatin1String(folder)))) {
            error = QStringLiteral("cannot create ") + data.filePath(QLatin1String(folder));
            return false;
        }
    }
    const QString authorities = data.filePath(QStringLiteral("settings/trusted-ca.pem"));
    const QString settings = data.filePath(QStringLiteral("settings/settings.ini"));
    const QString cache = data.filePath(QStringLiteral("cache/logincache.dat"));
    const QString channel = data.filePath(QStringLiteral("settings/config.yml"));
    if (!WriteAuthorities(authorities, error) || !WriteSettings(settings, authorities, error) ||
        !WriteChannel(channel, error))
        return false;
    if (signIn ? !WriteLoginCache(settings, cache, error)
               : QFile::exists(cache) && !QFile::remove(cache)) {
        if (error.isEmpty())
            error = QStringLiteral("cannot remove ") + cache;
        return false;
    }
    // What the client writes is the user's alone; so is what is written for it.
    if (!desktop::PrivatePaths::Tighten(dataFolder)) {
        error = QStringLiteral("cannot make private ") + dataFolder;
        return false;
    }
    return true;
}

bool ClientSetup::WriteAuthorities(const QString &file, QString &error) const
{
    // The chat service's authority (with TLS) and the operator services' one.
    QByteArray pem;
    for (const QString &path : { Value(m_config, "ca"), Value(m_operator, "ca") }) {
        if (path.isEmpty())
            continue;
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("cannot read ") + path;
            return false;
        }
        pem += in.readAll();
        if (!pem.endsWith('\n'))
            pem += '\n';
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(pem) != pem.size() || !out.commit()) {
        error = QStringLiteral("cannot write ") + file;
        return false;
    }
    return true;
}

// The client checks the stand-in's own release channel, never the operator's real update
// server from a machine that may not reach it; a stand-in without one leaves the channel empty.
bool ClientSetup::WriteChannel(const QString &file, QString &error) const
{
    QString address = Value(m_operator, "update");
    address.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    address.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    const QByteArray text = "channels:\n"
                            "  current: standin\n"
                            "  custom:\n"
                            "    standin:\n"
                            "      updateUrl: \"" +
        address.toUtf8() + "\"\n";
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        error = QStringLiteral("cannot write ") + file;
        return false;
    }
    return true;
}

bool ClientSetup::WriteSettings(
    const QString &file, const QString &authorities, QString &error) const
{
    // As the client does: a damaged file is kept aside and a fresh one written.
    const QString aside = setDamagedSettingsFileAside(file);
    if (!aside.isEmpty())
        QTextStream(stderr) << "ks-clientsetup: " << file << " was damaged; kept as " << aside
                            << ", writing a fresh one\n";
    QSettings settings(file, QSettings::IniFormat);
    for (const char *key : { "auth-api", "client-api", "wsab-api" })
        settings.setValue(QStringLiteral("VPBX/") + QLatin1String(key), Value(m_operator, key));
    settings.setValue(QStringLiteral("Chat/ws-api"), Value(m_config, "chat"));
    // The web API (features, sign-on) answers at the root of its server; the client reads
    // the API address only together with the files address.
    const QString webApi = Value(m_operator, "web-api");
    settings.setValue(QStringLiteral("Chat/api"), webApi);
    settings.setValue(QStringLiteral("Chat/files-api"), webApi + QStringLiteral("files/"));
    settings.setValue(QStringLiteral("Network/TrustedCaFile"), authorities);
    // The stand-in's provisioning server; the switches on the settings pages stay the user's.
    const QString provisioning = Value(m_operator, "provisioning");
    if (!provisioning.isEmpty())
        settings.setValue(QStringLiteral("Autoprovision/AutoprovisionServerUrl"), provisioning);
    // Crash reports go to the stand-in's crash-report service.
    const QString crashDsn = Value(m_operator, "crash-dsn");
    if (!crashDsn.isEmpty())
        settings.setValue(QStringLiteral("Sentry/DsnCrash"), crashDsn);
    // Analytics go to the stand-in's analytics service.
    const QJsonObject analytics = m_operator.value(QStringLiteral("analytics")).toObject();
    if (!analytics.isEmpty()) {
        settings.setValue(QStringLiteral("Analytics/ServiceApiKey"),
            analytics.value(QStringLiteral("api-key")).toString());
        settings.setValue(QStringLiteral("Analytics/ServiceStartupHost"),
            analytics.value(QStringLiteral("startup-host")).toString());
        settings.setValue(QStringLiteral("Analytics/ServiceStartupKey"),
            analytics.value(QStringLiteral("startup-key")).toString());
        settings.setValue(QStringLiteral("Analytics/ServiceReportPublicKey"),
            analytics.value(QStringLiteral("public-key")).toString());
    }
    // The SIP account registers through the stand-in's registrar on loopback; without one
    // a proxy kept from an earlier run would point at a port nobody serves.
    const QString proxy = Value(m_operator, "sipProxy");
    const int colon = proxy.lastIndexOf(QLatin1Char(':'));
    const bool withProxy = colon > 0;
    settings.setValue(QStringLiteral("Sip/UseOutboundProxy"), withProxy);
    if (withProxy) {
        settings.setValue(QStringLiteral("Sip/OutboundProxyHost"), proxy.left(colon));
        settings.setValue(QStringLiteral("Sip/OutboundProxyPort"), proxy.mid(colon + 1).toInt());
    }
    if (m_ssoProduct.isEmpty())
        settings.remove(QStringLiteral("SSOProductUuid"));
    else
        settings.setValue(QStringLiteral("SSOProductUuid"), m_ssoProduct);
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        error = QStringLiteral("cannot write ") + file;
        return false;
    }
    return true;
}

bool ClientSetup::WriteLoginCache(
    const QString &settingsFile, const QString &file, QString &error) const
{
    // A cache that signs somebody in already is the person's: a sign-in made by hand, or ours
    // from an earlier start with tokens the client has renewed since. The stand-in keeps every
    // person's tokens, so it still signs them in. One that cannot be read (enciphered with
    // another user secret, damaged) or holds nobody (signed out) is written afresh.
    if (QFile::exists(file) && ks::login::LoginCache(settingsFile, file).hasUser())
        return true;
    ks::login::LoginCache cache(settingsFile, file);
    cache.setName(Login());
    cache.setAccount(QStringLiteral("%1@%2")
                         .arg(m_person.value(QStringLiteral("abonentId")).toInt())
                         .arg(ks::login::VpbxLogin::kChatDomain));
    cache.setSip(Value(m_person, "sipId"), Value(m_person, "password"));
    cache.setAuthToken(Value(m_person, "authToken"));
    cache.setRefreshToken(Value(m_person, "refreshToken"));
    if (!cache.hasUser() || !cache.saveInternal(true, true)) {
        error = QStringLiteral("cannot write the login cache ") + file;
        return false;
    }
    return true;
}

} // namespace standin
