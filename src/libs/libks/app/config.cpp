/*
 * Stores user data as encrypted name-and-value pairs in two INI files, for a separate program to
 * read. Every setter ends in one call of Write: the SIP user, the authorisation data and the call
 * info go to the owner-only watchdog file, the e-mail and the full name to the profile's file. The
 * short keys are shared with the reader and mean something only together with their file, as "d0"
 * is the SIP user in one and the e-mail in the other. The object holds just the settings folder,
 * so the setters depend on no order.
 */
#include "libks/app/config.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>

#include <initializer_list>
#include <utility>

#include "common/tools/aes.h"

namespace ks::app {

namespace {

const QString DataGroup = QStringLiteral("Data");

using Entry = std::pair<const char *, std::pair<const char *, QString>>;

void MakeOwnerOnly(const QString &path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

// Writes key = encryptPair(name, value) for each entry. An owner-only file is made so
// before anything goes into it, and kept so after QSettings has replaced it.
void Write(const QString &path, bool ownerOnly, std::initializer_list<Entry> entries)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (ownerOnly) {
        QFile file(path);
        // Opening for writing empties a file, so only a missing one is opened here; an existing
        // file keeps the entries of other setters.
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.close();
        MakeOwnerOnly(path);
    }
    {
        // The inner block matters: QSettings writes the file when it is destroyed, and the
        // permissions must be set after that. Only the given keys change.
        QSettings settings(path, QSettings::IniFormat);
        settings.beginGroup(DataGroup);
        for (const Entry &entry : entries)
            settings.setValue(QLatin1String(entry.first),
                tools::cipher::AES::encryptPair(
                    QLatin1String(entry.second.first), entry.second.second));
        settings.endGroup();
    }
    if (ownerOnly)
        MakeOwnerOnly(path);
}

QString ProfileFile(const QString &userDataPath)
{
    return QDir(userDataPath).filePath(QStringLiteral("settings.ini"));
}

} // namespace

Config::Config(const QString &settingsFolder, QObject *parent)
    : QObject(parent)
    , m_settingsFolder(settingsFolder)
{
}

QString Config::WatchdogFilePath() const
{
    return QDir(m_settingsFolder).filePath(QStringLiteral("watchdog.ini"));
}

QString Config::BasicAuthorization(const QString &user, const QString &password)
{
    // User "a" with password "b" gives "a:b" and then "YTpi". Filling both places in one call
    // keeps a "%2" inside the user name from being replaced.
    const QByteArray credentials = QStringLiteral("%1:%2").arg(user, password).toUtf8();
    return tools::cipher::AES::encrypt(
        QStringLiteral("Basic %1").arg(QString::fromLatin1(credentials.toBase64())));
}

void Config::SetUserStatus(const QString &user, int status)
{
    // Zero or a negative status leaves the user recorded last in place.
    if (status > 0)
        Write(WatchdogFilePath(), true, { { "d0", { "sip_user_id", user } } });
}

void Config::SetUserEMail(const QString &userDataPath, const QString &email)
{
    Write(ProfileFile(userDataPath), false, { { "d0", { "email", email } } });
}

void Config::SetUserAuth(
    const QString &auth, const QString &productId, const QString &abonentId, const QString &userId)
{
    Write(WatchdogFilePath(), true,
        { { "d4", { "auth", auth } }, { "d5", { "product_id", productId } },
            { "d7", { "abonent_id", abonentId } }, { "d8", { "user_id", userId } } });
}

void Config::SetUserName(const QString &userDataPath, const QString &name)
{
    Write(ProfileFile(userDataPath), false, { { "d1", { "fio", name } } });
}

void Config::SetCallInfo(const QString &callInfo)
{
    Write(WatchdogFilePath(), true, { { "d9", { "call_info", callInfo } } });
}

} // namespace ks::app
