#include "settings/settings/settingsfile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "common/logger/logger.h"
#include "desktop/privatepaths.h"

KS_LOG_CATEGORY("settings")

std::unique_ptr<QSettings> openSettingsFile(const QString &path)
{
    // The user's alone; a file an older version left readable to others is narrowed.
    desktop::PrivatePaths::KeepFile(path);
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Never fall back to rewriting the file in place.
    settings->setAtomicSyncRequired(true);
    return settings;
}

bool syncSettingsFile(QSettings &settings)
{
    // QSettings keeps the first status it met, so a format problem found while reading
    // would hide a later access error: ask about writability before writing.
    // Before asking: the question makes missing folders, with the usual modes.
    const QString path = settings.fileName();
    desktop::PrivatePaths::MakeFolder(QFileInfo(path).path());
    const bool writable = settings.isWritable();
    if (writable && !QFileInfo::exists(path)) {
        // The file written in its place takes this one's mode: owner-only from the first write.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    settings.sync();
    desktop::PrivatePaths::KeepFile(path);
    if (writable && settings.status() != QSettings::AccessError)
        return true;
    LOG_ERROR() << "Settings: failed to write " << settings.fileName();
    return false;
}
