/*
 * Asks the media module, fetched on each call, for a local video's size or a frame of it, and
 * returns an empty result when there is no module.
 */
#include "kschat/video.h"

#include "logging.h"
#include "media/mediamodule.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

namespace ks::chat {

QSize GetLocalVideoSize(const QString &path)
{
    const media::Module *module = media::LoadModule();
    return module ? module->videoSize(path) : QSize();
}

QPixmap CreateLocalVideoPreview(const QString &path, QSize *size)
{
    // Cleared first, so every early return leaves an invalid size, not a stale one.
    if (size)
        *size = QSize();
    // QPixmap needs a QGuiApplication; the cast also gives null when no application object exists.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        qCWarning(lcChatVideo) << "video preview needs the GUI application";
        return QPixmap();
    }
    const media::Module *module = media::LoadModule();
    const QImage image = module ? module->videoFrame(path) : QImage();
    // A null module ends up here too.
    if (image.isNull()) {
        qCWarning(lcChatVideo) << "no video frame in" << path;
        return QPixmap();
    }
    if (size)
        *size = image.size();
    return QPixmap::fromImage(image);
}

} // namespace ks::chat
