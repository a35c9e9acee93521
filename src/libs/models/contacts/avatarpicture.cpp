/*
 * Each request is counted on the object's own thread, worked through by make() on the global
 * thread pool, and answered by a queued call that lowers the count and emits the result. make()
 * uses only its arguments, so requests can overlap and finish in a different order. It returns
 * either a path or an error text, and the empty error is what marks success.
 */
#include "models/contacts/avatarpicture.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>
#include <QtCore/QThreadPool>
#include <QtGui/QImageReader>

#include <algorithm>
#include <cmath>

namespace Models {

AvatarPicture::AvatarPicture(QObject *parent)
    : QObject(parent)
    , m_folder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
          QStringLiteral("/avatars"))
{
}

QRect AvatarPicture::cropRect(const QSize &size, qreal zoom, qreal centerX, qreal centerY)
{
    // An empty size would make the upper bound below negative, which std::clamp does not allow.
    if (size.isEmpty())
        return {};
    const qreal scale = std::isfinite(zoom) ? std::max<qreal>(zoom, 1.0) : 1.0;
    // For 2048x1536 at zoom 2 the side is 768; centre 0.5 puts x at 1024 - 384 = 640, while centre
    // 0.1 gives -179, clamped to 0.
    const int side = std::max(1, int(std::min(size.width(), size.height()) / scale));
    const auto place = [side](qreal fraction, int length) {
        const qreal at = std::isfinite(fraction) ? std::clamp<qreal>(fraction, 0, 1) : 0.5;
        return std::clamp(int(std::lround(at * length - side / 2.0)), 0, length - side);
    };
    return { place(centerX, size.width()), place(centerY, size.height()), side, side };
}

AvatarPicture::Result AvatarPicture::make(
    const QString &file, const QString &folder, qreal zoom, qreal centerX, qreal centerY)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile())
        return { {}, tr("Файл изображения не найден.") };
    if (info.size() > kMaxFileBytes)
        return { {}, tr("Файл слишком большой: выберите изображение до 30 МБ.") };
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return { {}, tr("Не удалось прочитать изображение: выберите файл PNG, JPEG или BMP.") };
    // Widened before multiplying: 50000 x 50000 would overflow an int and could slip past the
    // limit.
    if (qint64(size.width()) * size.height() > kMaxSourcePixels)
        return { {}, tr("Изображение слишком большое.") };
    // Decoded at a bounded size: a photo of many megapixels costs no more than it shows.
    if (std::max(size.width(), size.height()) > kDecodeSide)
        reader.setScaledSize(size.scaled(kDecodeSide, kDecodeSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return { {}, tr("Не удалось прочитать изображение: выберите файл PNG, JPEG или BMP.") };
    // Uses the decoded image's size, not the reader's: scaling and the automatic rotation may have
    // changed it.
    const QRect crop = cropRect(image.size(), zoom, centerX, centerY);
    QImage avatar = image.copy(crop);
    // Only shrinks; a smaller crop keeps its own size.
    if (avatar.width() > kSide)
        avatar = avatar.scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!QDir().mkpath(folder))
        return { {}, tr("Не удалось сохранить изображение.") };
    // A fresh name each time: a picture in use is never overwritten, and no name is guessed.
    QTemporaryFile out(folder + QStringLiteral("/avatar-XXXXXX.png"));
    // The file must outlive this object, so the failure branch has to remove it by hand.
    out.setAutoRemove(false);
    if (!out.open() || !avatar.save(&out, "PNG") || !out.flush()) {
        out.remove();
        return { {}, tr("Не удалось сохранить изображение.") };
    }
    return { out.fileName(), {} };
}

void AvatarPicture::prepare(const QUrl &source, qreal zoom, qreal centerX, qreal centerY)
{
    // A URL that is not local becomes an empty path, which make() refuses, so the caller still
    // gets failed().
    const QString file = source.isLocalFile() ? source.toLocalFile() : QString();
    const QString folder = m_folder;
    if (++m_pending == 1)
        emit busyChanged();
    QPointer<AvatarPicture> self(this);
    QThreadPool::globalInstance()->start([self, file, folder, zoom, centerX, centerY] {
        const Result result = make(file, folder, zoom, centerX, centerY);
        QMetaObject::invokeMethod(
            self,
            [self, result] {
                if (!self)
                    return;
                // Lowered before the result is emitted, so after the last request a handler
                // already sees busy() as false.
                if (--self->m_pending == 0)
                    emit self->busyChanged();
                if (result.error.isEmpty())
                    emit self->prepared(QUrl::fromLocalFile(result.path));
                else
                    emit self->failed(result.error);
            },
            Qt::QueuedConnection);
    });
}

} // namespace Models
