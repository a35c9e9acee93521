#include "settings/settings/settingsfile.h"

#include "common/logger/logger.h"

KS_LOG_CATEGORY("settings")

std::unique_ptr<QSettings> openSettingsFile(const QString &path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    // Never fall back to rewriting the file in place.
    settings->setAtomicSyncRequired(true);
    return settings;
}

bool syncSettingsFile(QSettings &settings)
{
    // QSettings keeps the first status it met, so a format problem found while reading
    // would hide a later access error: ask about writability before writing.
    const bool writable = settings.isWritable();
    settings.sync();
    if (writable && settings.status() != QSettings::AccessError)
        return true;
    LOG_ERROR() << "Settings: failed to write " << settings.fileName();
    return false;
}
