#include "phone/tonegen/ringtonepath.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace ks::phone::tonegen {

QString RingtonePath::DefaultRingtone()
{
    return QStringLiteral(":/ringtones/Ringtone Default.wav");
}

QString RingtonePath::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
        QStringLiteral("/ringtones");
}

QString RingtonePath::Resolve(const QString &requested, const QString &folder)
{
    if (requested.isEmpty())
        return {};
    if (requested.startsWith(QLatin1String(":/"))) {
        // Resources are ours; only make sure ".." cannot climb out of them.
        return QDir::cleanPath(requested) == requested ? requested : DefaultRingtone();
    }
    if (folder.isEmpty())
        return DefaultRingtone();
    // Compare resolved paths, so links and ".." cannot point outside the folder.
    const QString base = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(requested).canonicalFilePath();
    if (base.isEmpty() || file.isEmpty() || !file.startsWith(base + QLatin1Char('/')))
        return DefaultRingtone();
    return file;
}

} // namespace ks::phone::tonegen
