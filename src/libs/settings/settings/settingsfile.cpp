#include "settings/settings/settingsfile.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QStringDecoder>

#include "common/logger/logger.h"
#include "desktop/privatepaths.h"

KS_LOG_CATEGORY("settings.core")

namespace {

QMutex g_setAsideMutex;
QHash<QString, QString> g_setAside; // path -> where its damaged copy went

bool isSettingsLine(QStringView line)
{
    line = line.trimmed();
    return line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') ||
        (line.startsWith(u'[') && line.endsWith(u']')) || line.contains(u'=');
}

} // namespace

bool isDamagedSettingsFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return true;
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(bytes);
    if (decode.hasError())
        return true;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (!isSettingsLine(line))
            return true;
    }
    return false;
}

QString setDamagedSettingsFileAside(const QString &path)
{
    if (!isDamagedSettingsFile(path))
        return {};
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, aside)) {
        LOG_ERROR() << "Settings: " << path << " is damaged and cannot be moved aside";
        return {};
    }
    LOG_WARN() << "Settings: " << path << " is damaged; kept as " << aside
               << ", starting from a fresh file";
    const QMutexLocker lock(&g_setAsideMutex);
    g_setAside.insert(path, aside);
    return aside;
}

QString takeSetAsideSettingsFile(const QString &path)
{
    const QMutexLocker lock(&g_setAsideMutex);
    return g_setAside.take(path);
}

std::unique_ptr<QSettings> openSettingsFile(const QString &path)
{
    // Read as empty, a damaged file would be written over and lost.
    setDamagedSettingsFileAside(path);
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
    bool placeholder = false;
    if (writable && !QFileInfo::exists(path)) {
        // The file written in its place takes this one's mode: owner-only from the first write.
        QFile file(path);
        placeholder = file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (placeholder)
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    settings.sync();
    desktop::PrivatePaths::KeepFile(path);
    if (writable && settings.status() != QSettings::AccessError)
        return true;
    // An empty file left by a first write that failed (a full disk) would read as a file
    // whose every setting was taken away.
    if (placeholder && QFileInfo(path).size() == 0)
        QFile::remove(path);
    LOG_ERROR() << "Settings: failed to write " << settings.fileName();
    return false;
}
