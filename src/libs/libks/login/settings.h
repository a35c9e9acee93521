#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <utility>

#include "libks/libks_export.h"

class QDomElement;

namespace ks::login {

/// One account the earlier client generation remembered.
struct LIBKS_EXPORT StoredAccount
{
    QString id;
    QString password;
    QString hash;
    QMap<QString, QVariant> attributes;
    QList<std::pair<QString, QString>> authDataList;

    QVariant attribute(const QString &key) const { return attributes.value(key); }
    bool hasAttribute(const QString &key) const { return attributes.contains(key); }
};

/// The reader of the earlier generation's enciphered accounts file ("sipcache.dat").
class LIBKS_EXPORT Settings
{
public:
    /// The SIP domain of the operator's own identities, which are no login names.
    static QString providerSipDomain();
    /// Files this large or larger are not read.
    static constexpr qint64 kMaxFileSize = 0x100000;

    Settings(const QString &filePath, const QString &settingsFilePath);
    virtual ~Settings();

    bool autoLogin() const { return m_autoLogin; }
    const QList<StoredAccount> &accounts() const { return m_accounts; }
    /// The ids of the first 10 accounts.
    QStringList logins() const;

    static QString defaultSipId(const StoredAccount &account);
    static QMap<QString, QString> authDataMap(const StoredAccount &account);
    static bool isProviderSipId(const QString &id);

private:
    void load();
    void readAccount(const QDomElement &item);

    QString m_filePath;
    QList<StoredAccount> m_accounts;
    bool m_autoLogin = false;
};

} // namespace ks::login
