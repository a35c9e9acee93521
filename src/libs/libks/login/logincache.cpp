#include "libks/login/logincache.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>

#include <common/tools/aes.h>
#include <desktop/privatepaths.h>

#include "common/logger/logger.h"

namespace ks::login {

namespace {
const QString kUsers = QStringLiteral("users");
const QString kCurrent = QStringLiteral("current");
const QString kName = QStringLiteral("name");
const QString kSipId = QStringLiteral("sip_id");
const QString kSipPassword = QStringLiteral("sip_password");
const QString kAccount = QStringLiteral("account");
const QString kAuthToken = QStringLiteral("auth_token");
const QString kRefreshToken = QStringLiteral("refresh_token");
} // namespace

LoginCache::LoginCache(const QString &settingsFilePath, const QString &cacheFilePath)
    : m_filePath(cacheFilePath)
{
    load();
    readServerUrls(settingsFilePath);
}

bool LoginCache::hasUser() const
{
    return !m_authToken.isEmpty() && !m_refreshToken.isEmpty() && !m_account.isEmpty() &&
        !m_sipId.isEmpty() && !m_sipPassword.isEmpty();
}

bool LoginCache::hasCredentials() const
{
    return !m_account.isEmpty() && !m_sipId.isEmpty() && !m_sipPassword.isEmpty() &&
        !m_name.isEmpty();
}

void LoginCache::load()
{
    // A file an older version left readable to others is narrowed to its owner.
    desktop::PrivatePaths::KeepFile(m_filePath);
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (file.size() > kMaxFileSize) {
        file.close();
        file.remove();
        return;
    }
    const QByteArray cipher = QByteArray::fromBase64(file.readAll());
    QByteArray plain;
    tools::cipher::AES::decrypt(cipher, plain);
    while (!plain.isEmpty() && plain.endsWith('\0'))
        plain.chop(1);
    if (plain.isEmpty())
        return;
    parse(plain);
    LOGM_DEBUG() << "load from login cache: hasUser=" << int(hasUser());
}

void LoginCache::parse(const QByteArray &json)
{
    m_users.clear();
    m_name.clear();
    m_sipId.clear();
    m_sipPassword.clear();
    m_account.clear();
    m_authToken.clear();
    m_refreshToken.clear();

    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonArray users = root.value(kUsers).toArray();
    for (const QJsonValue &user : users)
        m_users.append(user.toString());
    const QJsonObject current = root.value(kCurrent).toObject();
    if (current.isEmpty())
        return;
    m_account = current.value(kAccount).toString();
    m_authToken = current.value(kAuthToken).toString();
    m_refreshToken = current.value(kRefreshToken).toString();
    m_sipId = current.value(kSipId).toString();
    m_sipPassword = current.value(kSipPassword).toString();
    m_name = current.value(kName).toString();
}

void LoginCache::readServerUrls(const QString &settingsFilePath)
{
    if (settingsFilePath.isEmpty() || !QFileInfo::exists(settingsFilePath))
        return;
    const QSettings settings(settingsFilePath, QSettings::IniFormat);
    const auto value = [&settings](const char *key) {
        return settings.value(QLatin1String(key)).toString();
    };
    const QString api = value("Chat/api");
    const QString filesApi = value("Chat/files-api");
    if (!api.isEmpty() && !filesApi.isEmpty()) {
        m_chatApiUrl = api;
        m_chatFilesApiUrl = filesApi;
    }
    m_chatVcsApiUrl = value("Chat/vcs-api");
    m_chatWebUrl = value("Chat/ksweb-url");
    m_vpbxAuthApiUrl = value("VPBX/auth-api");
    m_vpbxClientApiUrl = value("VPBX/client-api");
    m_vpbxWsabApiUrl = value("VPBX/wsab-api");
}

bool LoginCache::saveInternal(bool saveCurrent, bool forceCurrent)
{
    QJsonArray users;
    if (!m_name.isEmpty())
        users.append(m_name);
    for (const QString &user : m_users) {
        if (users.size() >= kMaxUsers)
            break;
        if (!users.contains(user))
            users.append(user);
    }
    QJsonObject root { { kUsers, users } };
    if (forceCurrent || (saveCurrent && hasUser())) {
        root.insert(kCurrent,
            QJsonObject { { kAccount, m_account }, { kAuthToken, m_authToken }, { kName, m_name },
                { kRefreshToken, m_refreshToken }, { kSipId, m_sipId },
                { kSipPassword, m_sipPassword } });
    }

    QByteArray cipher;
    tools::cipher::AES::encrypt(QJsonDocument(root).toJson(QJsonDocument::Indented), cipher);
    if (cipher.isEmpty()) {
        // Without the machine key nothing secret may reach the disk.
        LOGM_WARN() << "login cache not saved: no key";
        return false;
    }
    desktop::PrivatePaths::MakeFolder(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        return false;
    LOGM_DEBUG() << "save to login cache: hasUser=" << int(hasUser());
    file.write(cipher.toBase64());
    return file.commit();
}

void LoginCache::setAccount(const QString &account)
{
    if (!account.isEmpty())
        m_account = account;
}

void LoginCache::setAuthToken(const QString &token)
{
    if (token.isEmpty())
        return;
    m_authToken = token;
    if (hasUser())
        save(m_remember);
}

void LoginCache::setRefreshToken(const QString &token)
{
    if (token.isEmpty())
        return;
    m_refreshToken = token;
    if (hasUser())
        save(m_remember);
}

void LoginCache::setSip(const QString &sipId, const QString &sipPassword)
{
    if (sipId.isEmpty() || sipPassword.isEmpty())
        return;
    m_sipId = sipId;
    m_sipPassword = sipPassword;
}

void LoginCache::setName(const QString &name)
{
    if (!name.isEmpty())
        m_name = name;
}

void LoginCache::forgetCurrentUser()
{
    if (hasUser() && !m_name.isEmpty()) {
        m_users.removeAll(m_name);
        if (m_users.size() < kMaxUsers)
            m_users.prepend(m_name);
    }
    m_name.clear();
    m_sipId.clear();
    m_sipPassword.clear();
    m_account.clear();
    m_authToken.clear();
    m_refreshToken.clear();
}

} // namespace ks::login
