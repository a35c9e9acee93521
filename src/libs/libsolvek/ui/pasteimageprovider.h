#pragma once

#include <QtCore/QMutex>
#include <QtGui/QImage>
#include <QtQuick/QQuickAsyncImageProvider>

namespace ks::gui {

/// "image://pasteImage/id": the image the user is about to paste (the id is ignored).
class PasteImageProvider : public QQuickAsyncImageProvider
{
public:
    /// Replaces the held image; GUI thread.
    void SetImage(const QImage &image);

    QQuickImageResponse *requestImageResponse(
        const QString &id, const QSize &requestedSize) override;

private:
    QMutex m_mutex;
    QImage m_image;
};

} // namespace ks::gui
