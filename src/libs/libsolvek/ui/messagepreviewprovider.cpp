/*
 * Delivers the preview picture of a chat message to QML as an asynchronous image response. Each
 * call builds a PreviewResponse, which parses the id and starts a PreviewRequest; the request
 * finds the message, waits for its preview and resolves with encoded bytes or an error text, and
 * OnResolved turns that into the final image. The provider and its requests share one model list
 * by pointer, so a model registered while a request is pending is still seen if the request runs
 * later.
 */
#include "solvek/ui/messagepreviewprovider.h"

#include <QtCore/QAbstractItemModel>
#include <QtGui/QPainter>

#include "common/logger/logger.h"
#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/isession.h"
#include "kschat/previewmessagemodel.h"
#include "solvek/ui/avatarimages.h"
#include "solvek/ui/guirequest.h"
#include "solvek/ui/imageresponse.h"
#include "solvek/ui/previewid.h"

KS_LOG_CATEGORY("libsolvek.previews")

namespace ks::gui {

namespace {

class PreviewRequest : public GuiRequest
{
public:
    PreviewRequest(IChatSessionSource *source, const PreviewId &id,
        QSharedPointer<MessagePreviewProvider::Models> models)
        : GuiRequest(source)
        , m_id(id)
        , m_models(std::move(models))
    {
    }

protected:
    QString NoSessionText() const override { return QStringLiteral("Chat session is null"); }

    void Run(const ks::chat::ISessionPtr &session) override
    {
        // A null conversation is no error yet: the message stays null and the registered models
        // are searched next.
        const ks::chat::IConversationPtr conversation = session->GetConversation(m_id.account);
        ks::chat::IMessagePtr message;
        if (conversation)
            message = conversation->FindMessage(m_id.sid, m_id.localId);
        // The search ends at the first model that knows the message. A destroyed model leaves a
        // null QPointer, on which dynamic_cast gives null, so its entry is passed over like one
        // that does not implement the interface.
        for (int i = 0; !message && i < m_models->size(); ++i) {
            if (auto *model =
                    dynamic_cast<ks::chat::IPreviewMessageModel *>(m_models->at(i).data()))
                message = model->FindMessage(m_id.sid, m_id.localId);
        }
        if (!message) {
            Resolve(QVariant(), QStringLiteral("Failed to init preview: ") + m_id.Describe());
            return;
        }
        if (!message->IsImage() && !message->IsVideo()) {
            Resolve(QVariant(),
                QStringLiteral("Tried to create preview from not media message: ") +
                    m_id.Describe());
            return;
        }
        // The request holds the message itself, since the slots below read it after Run has
        // returned.
        m_message = message;
        // Both signals are connected before GetPreview is called below, so a signal sent during
        // that call is not missed.
        connect(message.data(), &ks::chat::IMessage::previewReady, this, [this]() {
            QByteArray data;
            m_message->GetPreview(data);
            Resolve(data);
        });
        connect(message.data(), &ks::chat::IMessage::previewFailed, this,
            [this](int code, const QString &text) {
                // OnResolved recognises these failures by the "Error code:" prefix and keeps them
                // out of the warning log, so the two texts must change together.
                Resolve(QVariant(),
                    QStringLiteral("Error code: %1, description: %2").arg(code).arg(text));
            });
        // A preview already at hand resolves the request here. A false result leaves it open until
        // one of the signals or the timeout ends it.
        QByteArray data;
        if (message->GetPreview(data))
            Resolve(data);
    }

private:
    PreviewId m_id;
    QSharedPointer<MessagePreviewProvider::Models> m_models;
    ks::chat::IMessagePtr m_message;
};

// The picture shown for a preview that arrived but cannot be decoded.
QImage FallbackPicture(const QSize &requested)
{
    // Without a usable requested size the picture is 240x240, with an 80 pixel icon at (80, 80). A
    // request of 300x90 gives a 30 pixel icon at (135, 30). If either side is under 3 pixels, edge
    // is 0 and just the fill is drawn.
    const QSize size = requested.isValid() && !requested.isEmpty() ? requested : QSize(240, 240);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x96, 0x9d, 0xa3, 0x40));
    const int edge = qMin(size.width(), size.height()) / 3;
    if (edge > 0) {
        QPainter painter(&image);
        painter.drawImage(QRect((size.width() - edge) / 2, (size.height() - edge) / 2, edge, edge),
            avatarimages::RenderSvg(
                QStringLiteral(":/preview/unavailable.svg"), QSize(edge, edge)));
    }
    return image;
}

class PreviewResponse : public ImageResponse
{
public:
    PreviewResponse(IChatSessionSource *source, const QString &id, const QSize &requestedSize,
        int timeoutMs, QSharedPointer<MessagePreviewProvider::Models> models)
        : m_size(requestedSize)
    {
        const PreviewId previewId = PreviewId::Parse(id);
        // An id with nothing to look up ends with a null image and no error text, and no request
        // is started.
        if (previewId.IsEmpty()) {
            Finish(QImage());
            return;
        }
        auto *request = new PreviewRequest(source, previewId, std::move(models));
        request->SetTimeout(
            timeoutMs, QStringLiteral("Preview request timed out: ") + previewId.Describe());
        StartRequest(request);
    }

protected:
    void OnResolved(const QVariant &result, const QString &error) override
    {
        if (!error.isEmpty()) {
            if (!error.startsWith(QLatin1String("Error code:")))
                LOG_WARN() << error;
            Finish(QImage(), error);
            return;
        }
        const QImage image = avatarimages::DecodeFitted(result.toByteArray(), m_size);
        // Bytes that arrived but do not decode still finish without an error text, so QML gets the
        // fallback picture instead of a failure.
        Finish(image.isNull() ? FallbackPicture(m_size) : image);
    }

private:
    QSize m_size;
};

} // namespace

MessagePreviewProvider::MessagePreviewProvider(IChatSessionSource *source, int timeoutMs)
    : m_source(source)
    , m_timeoutMs(timeoutMs)
    , m_models(QSharedPointer<Models>::create())
{
}

void MessagePreviewProvider::RegisterModel(QAbstractItemModel *model)
{
    m_models->append(QPointer<QAbstractItemModel>(model));
}

QQuickImageResponse *MessagePreviewProvider::requestImageResponse(
    const QString &id, const QSize &requestedSize)
{
    // Qt may call this outside the GUI thread, so just the shared pointer is copied here and the
    // list itself is not read. The caller takes ownership of the response.
    return new PreviewResponse(m_source, id, requestedSize, m_timeoutMs, m_models);
}

} // namespace ks::gui
