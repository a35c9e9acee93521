#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "libks/libks_export.h"

namespace ks::login {

/// What signs the same user in again at the next start: login name, account, chosen SIP
/// identity, tokens and the recent login names, kept enciphered in "logincache.dat"; and the
/// server addresses of settings.ini.
class LIBKS_EXPORT LoginCache
{
public:
    /// Files larger than this are not ours: they are deleted unread.
    static constexpr qint64 kMaxFileSize = 0x100000;
    static constexpr int kMaxUsers = 10;

    LoginCache(const QString &settingsFilePath, const QString &cacheFilePath);

    /// Tokens, account and SIP identity are all there: a token login can run.
    bool hasUser() const;
    /// Account, SIP identity and login name are all there.
    bool hasCredentials() const;

    /// Writes the file; the user's values go in only with saveCurrent and a complete user.
    bool save(bool saveCurrent) { return saveInternal(saveCurrent, false); }
    bool saveInternal(bool saveCurrent, bool forceCurrent);

    void setAccount(const QString &account);
    /// A new token of a complete user rewrites the file at once (with the user's values only
    /// while "remember me" is on).
    void setAuthToken(const QString &token);
    void setRefreshToken(const QString &token);
    /// Both or nothing.
    void setSip(const QString &sipId, const QString &sipPassword);
    void setName(const QString &name);
    void setUsers(const QStringList &users) { m_users = users; }
    /// Off: token renewals no longer put the user's values into the file.
    void setRemember(bool on) { m_remember = on; }
    /// Moves the login name to the front of the recent names, then clears the user's values.
    void forgetCurrentUser();

    QString filePath() const { return m_filePath; }
    QString name() const { return m_name; }
    QString sipId() const { return m_sipId; }
    QString sipPassword() const { return m_sipPassword; }
    QString account() const { return m_account; }
    QString authToken() const { return m_authToken; }
    QString refreshToken() const { return m_refreshToken; }
    QStringList users() const { return m_users; }

    QString chatApiUrl() const { return m_chatApiUrl; }
    QString chatFilesApiUrl() const { return m_chatFilesApiUrl; }
    QString chatVcsApiUrl() const { return m_chatVcsApiUrl; }
    QString chatWebUrl() const { return m_chatWebUrl; }
    QString vpbxAuthApiUrl() const { return m_vpbxAuthApiUrl; }
    QString vpbxClientApiUrl() const { return m_vpbxClientApiUrl; }
    QString vpbxWsabApiUrl() const { return m_vpbxWsabApiUrl; }

private:
    void load();
    void parse(const QByteArray &json);
    void readServerUrls(const QString &settingsFilePath);

    QString m_filePath;
    QString m_name;
    QString m_sipId;
    QString m_sipPassword;
    QString m_account;
    QString m_authToken;
    QString m_refreshToken;
    QStringList m_users;
    bool m_remember = true;

    QString m_chatApiUrl;
    QString m_chatFilesApiUrl;
    QString m_chatVcsApiUrl;
    QString m_chatWebUrl;
    QString m_vpbxAuthApiUrl;
    QString m_vpbxClientApiUrl;
    QString m_vpbxWsabApiUrl;
};

} // namespace ks::login
