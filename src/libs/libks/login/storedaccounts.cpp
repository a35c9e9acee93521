/*
 * Moves the user list and, if automatic login is on, the first account from an old accounts file
 * into the login cache, then deletes that file. An existing cache file wins: the old file is then
 * deleted unread.
 */
#include "libks/login/storedaccounts.h"

#include <QtCore/QFile>

#include "libks/login/logincache.h"
#include "libks/login/settings.h"

namespace ks::login {

QString migrateStoredAccounts(
    const QString &oldFilePath, const QString &cacheFilePath, const QString &settingsFilePath)
{
    if (oldFilePath.isEmpty() || !QFile::exists(oldFilePath))
        return QString();
    if (QFile::exists(cacheFilePath)) {
        QFile::remove(oldFilePath);
        return QString();
    }

    const Settings old(oldFilePath, settingsFilePath);
    LoginCache cache(settingsFilePath, cacheFilePath);
    QString password;
    if (old.autoLogin() && !old.accounts().isEmpty()) {
        const StoredAccount &account = old.accounts().first();
        const QString sipId = Settings::defaultSipId(account);
        cache.setSip(sipId, Settings::authDataMap(account).value(sipId));
        cache.setAccount(account.attribute(QStringLiteral("account")).toString());
        password = account.password;
        // A provider SIP id is not taken as the login name; without a name the check below finds
        // the data incomplete and no password is returned.
        if (!Settings::isProviderSipId(account.id))
            cache.setName(account.id);
    }
    QStringList users = old.logins();
    users.removeIf([](const QString &id) { return Settings::isProviderSipId(id); });
    cache.setUsers(users);

    const bool complete = !cache.sipId().isEmpty() && !cache.sipPassword().isEmpty() &&
        !cache.account().isEmpty() && !cache.name().isEmpty() && !password.isEmpty();
    cache.saveInternal(true, complete);
    // Comes after the save, so an interruption before it leaves the old data in place.
    QFile::remove(oldFilePath);
    return complete ? password : QString();
}

} // namespace ks::login
