#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace standin {

/// Points a client's data folder at a running stand-in: the server addresses (the SIP
/// registrar as the outbound proxy, when the stand-in runs one) and the stand-in's
/// authorities in the global settings, and a login cache of the operator's demo account, so
/// the client signs in with the stored tokens when it starts.
class ClientSetup
{
public:
    /// `config` is what the stand-in wrote with --config-out.
    explicit ClientSetup(QJsonObject config);

    /// Writes "settings/settings.ini", "settings/trusted-ca.pem" and "cache/logincache.dat"
    /// below the data folder. Other keys of an existing settings file are kept.
    bool Write(const QString &dataFolder, QString &error) const;
    /// The demo account's login name.
    QString Login() const;

private:
    bool WriteAuthorities(const QString &file, QString &error) const;
    bool WriteSettings(const QString &file, const QString &authorities, QString &error) const;
    bool WriteLoginCache(const QString &settingsFile, const QString &file, QString &error) const;

    QJsonObject m_config;
    QJsonObject m_operator;
};

} // namespace standin
