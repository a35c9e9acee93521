/*
 * Answers every image request with the picture last given to SetImage, whatever the id or size,
 * and with a null image before the first one. The mutex is needed because Qt may request images
 * outside the GUI thread.
 */
#include "solvek/ui/pasteimageprovider.h"

#include <QtCore/QMutexLocker>

#include "solvek/ui/imageresponse.h"

namespace ks::gui {

namespace {

class PasteImageResponse : public ImageResponse
{
public:
    explicit PasteImageResponse(const QImage &image) { Finish(image); }

protected:
    void OnResolved(const QVariant &, const QString &) override { }
};

} // namespace

void PasteImageProvider::SetImage(const QImage &image)
{
    QMutexLocker lock(&m_mutex);
    m_image = image;
}

QQuickImageResponse *PasteImageProvider::requestImageResponse(const QString &, const QSize &)
{
    // Copying a QImage shares its pixels, so the lock is held briefly and the response is built
    // after its release.
    QImage copy;
    {
        QMutexLocker lock(&m_mutex);
        copy = m_image;
    }
    return new PasteImageResponse(copy);
}

} // namespace ks::gui
