/*
 * Produces link preview pictures for chat messages. The response parses the id and starts a
 * request with a time limit; the request first asks the registered models for a ready picture, and
 * otherwise uses the session to check the conversation, find the message and obtain its preview
 * item. The picture is scaled down to the requested size when it comes back. Provider and requests
 * share one list of models.
 */
#include "solvek/ui/messagelinkpreviewprovider.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QRegularExpression>

#include "common/logger/logger.h"
#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/isession.h"
#include "solvek/ui/guirequest.h"
#include "solvek/ui/imageresponse.h"
#include "solvek/ui/previewid.h"
#include "solvek/ui/previewmodels.h"

KS_LOG_CATEGORY("libsolvek.previews")

namespace ks::gui {

namespace {

bool HasLinks(const ks::chat::IMessagePtr &message)
{
    static const QRegularExpression url(
        QStringLiteral(R"((https?://|www\.)\S+)"), QRegularExpression::CaseInsensitiveOption);
    return url.match(message->GetText()).hasMatch();
}

// Runs on the GUI thread, where it walks the registered models. It holds the list by shared
// pointer, so the list stays alive even if the provider goes first.
class LinkPreviewRequest : public GuiRequest
{
public:
    LinkPreviewRequest(IChatSessionSource *source, const PreviewId &id,
        QSharedPointer<MessageLinkPreviewProvider::Models> models)
        : GuiRequest(source)
        , m_id(id)
        , m_models(std::move(models))
    {
    }

protected:
    QString NoSessionText() const override { return Failure(QStringLiteral("No session exist")); }

    // A message list holds the pictures of its rows' previews itself: no session is asked.
    bool RunWithoutSession() override
    {
        for (const QPointer<QAbstractItemModel> &entry : qAsConst(*m_models)) {
            // The cast gives null both for a model that was destroyed and for one without this
            // interface; either way the next model is tried.
            auto *model = dynamic_cast<ks::chat::IPreviewMessageModel *>(entry.data());
            const QImage picture =
                model ? model->FindLinkPicture(m_id.account, m_id.sid, m_id.localId) : QImage();
            if (!picture.isNull()) {
                Resolve(picture);
                return true;
            }
        }
        return false;
    }

    void Run(const ks::chat::ISessionPtr &session) override
    {
        if (!session->GetConversation(m_id.account)) {
            Resolve(QVariant(), Failure(QStringLiteral("No conversation exist")));
            return;
        }
        if (m_models->isEmpty()) {
            Resolve(QVariant(), Failure(QStringLiteral("No model exist")));
            return;
        }
        ks::chat::IMessagePtr message;
        ILinkPreviewModel *found = nullptr;
        for (const QPointer<QAbstractItemModel> &entry : qAsConst(*m_models)) {
            auto *model = dynamic_cast<ILinkPreviewModel *>(entry.data());
            // Testing the cast first also covers destroyed models, so entry is not null when its
            // rows are counted.
            if (!model || entry->rowCount() == 0)
                continue;
            message = model->FindMessage(m_id.sid, m_id.localId);
            if (message) {
                found = model;
                break;
            }
        }
        if (!message) {
            Resolve(QVariant(), Failure(QStringLiteral("No message found")));
            return;
        }
        if (!HasLinks(message)) {
            Resolve(QVariant(),
                Failure(QStringLiteral("Tried to create link preview for message with no link")));
            return;
        }
        m_item = found->ItemForMessage(message);
        if (!m_item)
            return; // stays open until the time-out
        // Connected before the first attempt and before the download is requested, so a change
        // reported during either call is not missed.
        connect(m_item.data(), &ILinkPreviewItem::linkPreviewChanged, this,
            [this]() { TakePicture(); });
        // A picture that is already there resolves the request without asking for a new one.
        if (!TakePicture())
            m_item->RequestLinkPreview();
    }

private:
    // A null picture means the preview is not ready: the request stays open, and the next change
    // signal tries again. Further signals after a success are harmless because Resolve acts once.
    bool TakePicture()
    {
        const QImage image = m_item->GetPreview().toImage();
        if (image.isNull())
            return false;
        Resolve(image);
        return true;
    }

    QString Failure(const QString &reason) const
    {
        return QStringLiteral("Failed to init link preview: ") + m_id.Describe() +
            QLatin1Char(' ') + reason;
    }

    PreviewId m_id;
    QSharedPointer<MessageLinkPreviewProvider::Models> m_models;
    QSharedPointer<ILinkPreviewItem> m_item;
};

// Carries the result from the request to the image engine; the requested size is kept here because
// the request delivers the picture unscaled.
class LinkPreviewResponse : public ImageResponse
{
public:
    LinkPreviewResponse(IChatSessionSource *source, const QString &id, const QSize &requestedSize,
        int timeoutMs, QSharedPointer<MessageLinkPreviewProvider::Models> models)
        : m_size(requestedSize)
    {
        const PreviewId previewId = PreviewId::Parse(id);
        // An id that does not parse finishes with no picture and no error text, and no request is
        // created.
        if (previewId.IsEmpty()) {
            Finish(QImage());
            return;
        }
        auto *request = new LinkPreviewRequest(source, previewId, std::move(models));
        // The limit has to be set before the request is started. It also ends requests whose
        // preview item never delivers a picture.
        request->SetTimeout(
            timeoutMs, QStringLiteral("Link preview request timed out: ") + previewId.Describe());
        StartRequest(request);
    }

protected:
    void OnResolved(const QVariant &result, const QString &error) override
    {
        if (!error.isEmpty()) {
            LOG_WARN() << error;
            Finish(QImage(), error);
            return;
        }
        Finish(Fitted(result.value<QImage>()));
    }

private:
    // Never larger than asked for; a side of 0 leaves that side free.
    QImage Fitted(const QImage &image) const
    {
        // A free side takes the picture's own length. For 400 × 200 and a request of 100 × 0 the
        // bounds are 100 × 200, and keeping the proportions gives 100 × 50. Smaller pictures are
        // returned unchanged, not enlarged.
        const int width = m_size.width() > 0 ? m_size.width() : image.width();
        const int height = m_size.height() > 0 ? m_size.height() : image.height();
        if (image.isNull() || (image.width() <= width && image.height() <= height))
            return image;
        return image.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    QSize m_size;
};

} // namespace

MessageLinkPreviewProvider::MessageLinkPreviewProvider(IChatSessionSource *source, int timeoutMs)
    : m_source(source)
    , m_timeoutMs(timeoutMs)
    , m_models(QSharedPointer<Models>::create())
{
}

// Adds the model without owning it: the QPointer turns null when the model is destroyed, and the
// lookups skip such entries. Requests that are already waiting see the new model too, since they
// share the list.
void MessageLinkPreviewProvider::RegisterModel(const QPointer<QAbstractItemModel> &model)
{
    m_models->append(model);
}

QQuickImageResponse *MessageLinkPreviewProvider::requestImageResponse(
    const QString &id, const QSize &requestedSize)
{
    return new LinkPreviewResponse(m_source, id, requestedSize, m_timeoutMs, m_models);
}

} // namespace ks::gui
