/*
 * Links an image response to the request working for it on the GUI thread and stores the first
 * result it is given.
 */
#include "solvek/ui/imageresponse.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include "solvek/ui/guirequest.h"

namespace ks::gui {

ImageResponse::~ImageResponse()
{
    // The request lives on the GUI thread, so its deletion is left to that thread's event loop.
    if (m_request)
        m_request->deleteLater();
}

QQuickTextureFactory *ImageResponse::textureFactory() const
{
    return QQuickTextureFactory::textureFactoryForImage(m_image);
}

void ImageResponse::cancel()
{
    Finish(QImage(), QStringLiteral("Cancelled"));
}

void ImageResponse::Finish(const QImage &image, const QString &error)
{
    if (m_finished)
        return;
    m_finished = true;
    m_image = image;
    m_error = error;
    emit finished();
}

void ImageResponse::StartRequest(GuiRequest *request)
{
    m_request = request;
    if (QCoreApplication *app = QCoreApplication::instance())
        request->moveToThread(app->thread());
    connect(request, &GuiRequest::resolved, this, &ImageResponse::OnResolved);
    // Queued so that Start runs on the request's own thread and not inside this call, which
    // derived constructors make.
    QMetaObject::invokeMethod(request, &GuiRequest::Start, Qt::QueuedConnection);
}

} // namespace ks::gui
