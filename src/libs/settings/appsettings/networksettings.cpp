/*
 * Stores the proxy settings, keeping the user name and password as encrypted name and value pairs
 * and the other keys as plain values. The setters encrypt before setValue() and the getters
 * decrypt on every read. proxySettings() collects all six values through those getters.
 */
#include "settings/appsettings/networksettings.h"

#include "common/tools/aes.h"

namespace {

const QString kProxyEnabled = QStringLiteral("ProxyEnabled");
const QString kProxyHost = QStringLiteral("ProxyHost");
const QString kProxyPort = QStringLiteral("ProxyPort");
const QString kAuthentication = QStringLiteral("Authentication");
const QString kProxyUser = QStringLiteral("ProxyUser");
const QString kProxyPassword = QStringLiteral("ProxyPassword");

// Names of the stored pairs "name=value".
const QString kLoginName = QStringLiteral("Login");
// The same name has to go to encryptPair() on writing and to decryptPair() on reading.
const QString kPasswordName = QStringLiteral("Password");

QString decryptedPair(const QString &name, const QString &stored)
{
    QString plain = tools::cipher::AES::decryptPair(name, stored);
    // QString keeps embedded null characters, so any left in the decrypted text would count in its
    // length and make comparisons with the same visible text fail.
    plain.remove(QChar(u'\0'));
    return plain;
}

} // namespace

NetworkSettings::NetworkSettings(QObject *parent)
    : SettingsSection(parent)
{
    // What is stored is the encrypted text, so the public signals are emitted with the getters'
    // decrypted results instead.
    connect(this, &NetworkSettings::proxyUserStored, this,
        [this] { emit proxyUserChanged(proxyUser()); });
    connect(this, &NetworkSettings::proxyPasswordStored, this,
        [this] { emit passwordChanged(proxyPassword()); });
}

bool NetworkSettings::proxyEnabled() const
{
    return value(kProxyEnabled, false).toBool();
}

QString NetworkSettings::proxyHost() const
{
    return value(kProxyHost, QString()).toString();
}

int NetworkSettings::proxyPort() const
{
    // -1 lies outside the range of port numbers and so marks a port that was never saved.
    return value(kProxyPort, -1).toInt();
}

bool NetworkSettings::authentication() const
{
    return value(kAuthentication, false).toBool();
}

QString NetworkSettings::proxyUser() const
{
    return decryptedPair(kLoginName, value(kProxyUser, QString()).toString());
}

QString NetworkSettings::proxyPassword() const
{
    return decryptedPair(kPasswordName, value(kProxyPassword, QString()).toString());
}

void NetworkSettings::setEnableProxy(bool useProxy)
{
    setValue(kProxyEnabled, useProxy);
}

void NetworkSettings::setProxyHost(const QString &proxyHost)
{
    setValue(kProxyHost, proxyHost);
}

void NetworkSettings::setProxyPort(int proxyPort)
{
    setValue(kProxyPort, proxyPort);
}

void NetworkSettings::setAuthentication(bool authentication)
{
    setValue(kAuthentication, authentication);
}

void NetworkSettings::setProxyUser(const QString &login)
{
    // Encrypted before it reaches setValue(), so the settings store is handed no plain text.
    setValue(kProxyUser, tools::cipher::AES::encryptPair(kLoginName, login));
}

void NetworkSettings::setProxyPassword(const QString &password)
{
    setValue(kProxyPassword, tools::cipher::AES::encryptPair(kPasswordName, password));
}

ProxySettings NetworkSettings::proxySettings() const
{
    // A snapshot that later setter calls do not alter. The user and password are filled in,
    // decrypted, even when authentication is off, so the receiver has to check the flags. With
    // nothing saved, enabled and authentication are false and the port is -1.
    ProxySettings proxy;
    proxy.enabled = proxyEnabled();
    proxy.host = proxyHost();
    proxy.port = proxyPort();
    proxy.authentication = authentication();
    proxy.user = proxyUser();
    proxy.password = proxyPassword();
    return proxy;
}
