#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtQuick/QQuickImageProvider>

namespace ks::gui {

class GuiRequest;

/// Base of the asynchronous image responses: holds the result, finishes once, and owns the
/// request object that does the chat-library work on the GUI thread.
class ImageResponse : public QQuickImageResponse
{
    Q_OBJECT

public:
    ImageResponse() = default;
    ~ImageResponse() override;

    QQuickTextureFactory *textureFactory() const override;
    QString errorString() const override { return m_error; }
    /// The engine no longer wants the picture (its item went away): finish at once, so that
    /// the engine deletes the response; the request's late outcome is dropped.
    void cancel() override;

    QImage image() const { return m_image; }
    /// The result is set (finished may have been sent before anyone connected).
    bool IsFinished() const { return m_finished; }

protected:
    /// Sets the result and emits finished; later calls do nothing.
    void Finish(const QImage &image, const QString &error = QString());

    /// Moves the request to the GUI thread, connects its outcome to OnResolved and starts
    /// it there. The response deletes it.
    void StartRequest(GuiRequest *request);

    /// The request's outcome, on the response's thread.
    virtual void OnResolved(const QVariant &result, const QString &error) = 0;

private:
    QImage m_image;
    QString m_error;
    bool m_finished = false;
    GuiRequest *m_request = nullptr;
};

} // namespace ks::gui
