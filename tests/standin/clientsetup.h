#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace standin {

/// Points a client's data folder at a running stand-in: the server addresses (the SIP
/// registrar as the outbound proxy, when the stand-in runs one) and the stand-in's
/// authorities in the global settings, and a login cache of one demo person, so the client
/// signs in as that person with the stored tokens when it starts.
class ClientSetup
{
public:
    /// `config` is what the stand-in wrote with --config-out; `person` names a demo person
    /// ("alice", "bob", "carol"), empty for the first.
    explicit ClientSetup(QJsonObject config, const QString &person = QString());

    /// False when the configuration has no such person.
    bool HasPerson() const { return !m_person.isEmpty(); }

    /// Writes "settings/settings.ini", "settings/trusted-ca.pem", "settings/config.yml" (the
    /// stand-in's release channel) and, when signing in,
    /// "cache/logincache.dat" below the data folder. Other keys of an existing settings file
    /// are kept, and so is a login cache that signs somebody in already (the person's own
    /// sign-in). Without signing in, a login cache left from before is removed, so the
    /// client starts on its login form. The login cache is enciphered with the user secret
    /// of the configuration folder in the environment, which must be the client's.
    bool Write(const QString &dataFolder, QString &error, bool signIn = true) const;
    /// The company whose single sign-on the client is set up for (its product id); empty:
    /// none, and none kept from before.
    void SetSsoProduct(const QString &product) { m_ssoProduct = product; }
    /// The person's login name and password.
    QString Login() const;
    QString Password() const;

private:
    bool WriteAuthorities(const QString &file, QString &error) const;
    bool WriteChannel(const QString &file, QString &error) const;
    bool WriteSettings(const QString &file, const QString &authorities, QString &error) const;
    bool WriteLoginCache(const QString &settingsFile, const QString &file, QString &error) const;

    QJsonObject m_config;
    QJsonObject m_operator;
    QJsonObject m_person;
    QString m_ssoProduct;
};

} // namespace standin
