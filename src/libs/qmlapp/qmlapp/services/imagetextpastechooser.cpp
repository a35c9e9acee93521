/*
 * Holds a pasted text and picture until the user decides which of them to send. offer takes the
 * clipboard content and resets the choice; send then passes on either the picture, saved as a
 * temporary PNG, or the texts as separate messages. Both ways go through the functions in the
 * sender, which come from the constructor or from attachContext. The picture also goes to the
 * engine's image provider when there is one.
 */
#include "qmlapp/services/imagetextpastechooser.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "libks/gui/history/base/controllers/messageeditorexecutor.h"
#include "qmlapp/heldcontext.h"
#include "solvek/ui/pasteimageprovider.h"

namespace QmlApp {

ImageTextPasteChooser::ImageTextPasteChooser(QObject *parent)
    : QObject(parent)
{
}

// Marked as resolved from the start: the given provider is kept, even a null one, and the engine
// is not asked.
ImageTextPasteChooser::ImageTextPasteChooser(
    Sender sender, ks::gui::PasteImageProvider *provider, QObject *parent)
    : QObject(parent)
    , m_provider(provider)
    , m_sender(std::move(sender))
    , m_resolved(true)
{
}

ImageTextPasteChooser::~ImageTextPasteChooser() = default;

bool ImageTextPasteChooser::hasTextAndImage(const QMimeData *data)
{
    // hasImage tells only that a picture is on offer; the null check also refuses one that does
    // not convert to a QImage.
    return data && data->hasText() && data->hasImage() && !data->hasUrls() &&
        !qvariant_cast<QImage>(data->imageData()).isNull();
}

bool ImageTextPasteChooser::offer(
    const QMimeData *content, const ks::chat::IConversationPtr &conversation)
{
    if (!hasTextAndImage(content))
        return false;
    // Keeps the comment and choice of an earlier paste from carrying over to this one.
    reset();
    setMimeData(content);
    setConversation(conversation);
    return true;
}

void ImageTextPasteChooser::reset()
{
    setSendByPicture(true);
    setComment(QString());
}

void ImageTextPasteChooser::setMimeData(const QMimeData *data)
{
    if (!data)
        return;
    ResolveFromEngine();
    const QImage image = qvariant_cast<QImage>(data->imageData());
    if (image != m_image) {
        m_image = image;
        // The provider gets the picture before the signal, so whoever reacts to imageChanged finds
        // the new one there.
        if (m_provider)
            m_provider->SetImage(m_image);
        emit imageChanged();
    }
    const QString text = data->text();
    if (text != m_text) {
        m_text = text;
        emit textChanged();
    }
}

void ImageTextPasteChooser::setConversation(const ks::chat::IConversationPtr &conversation)
{
    m_conversation = conversation;
}

void ImageTextPasteChooser::setSendByPicture(bool on)
{
    if (m_sendByPicture == on)
        return;
    m_sendByPicture = on;
    emit sendByPictureChanged();
}

void ImageTextPasteChooser::setComment(const QString &comment)
{
    if (m_comment == comment)
        return;
    m_comment = comment;
    emit commentChanged();
}

void ImageTextPasteChooser::send()
{
    ResolveFromEngine();
    // The pasted text is not sent along with the picture; only the comment is.
    if (m_sendByPicture) {
        SendPicture();
        return;
    }
    if (!m_sender.sendMessage)
        return;
    // The comment first, then the pasted text; a blank one is no message.
    for (const QString &text : { m_comment, m_text })
        if (!text.trimmed().isEmpty())
            m_sender.sendMessage(m_conversation, text);
}

void ImageTextPasteChooser::SendPicture()
{
    if (m_image.isNull() || !m_sender.sendFiles)
        return;
    // The chat uploads from the file later: it stays (a child of this object) until then.
    auto *file = new ks::gui::history::TemporaryImageFile(QStringLiteral("png"), this);
    if (!file->Open() || !m_image.save(&file->File(), "PNG")) {
        delete file;
        return;
    }
    // Closed before the size check and the hand-over, which both go by the file's path.
    file->close();
    // The limit is inclusive: a file of exactly 2147483648 bytes (2 GiB) is sent.
    if (QFileInfo(file->fileName()).size() > kMaxPictureBytes) {
        delete file;
        return;
    }
    m_sender.sendFiles(m_conversation, { QUrl::fromLocalFile(file->fileName()) }, m_comment);
}

void ImageTextPasteChooser::ResolveFromEngine()
{
    if (m_resolved)
        return;
    // Without an engine the object stays unresolved, and the next call tries again.
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return;
    m_resolved = true;
    m_provider = dynamic_cast<ks::gui::PasteImageProvider *>(
        engine->imageProvider(QStringLiteral("pasteImage")));
}

void ImageTextPasteChooser::attachContext(const ClientContext *context)
{
    // The functions keep their own copy of the held context and ask for the controller at each
    // send, so the current one is used. With none, nothing is sent.
    const HeldContext client(context);
    const auto controller = [client] {
        return qobject_cast<ks::gui::history::BaseConversationsManager *>(client->conversations());
    };
    m_sender.sendFiles = [controller](const ks::chat::IConversationPtr &conversation,
                             const QList<QUrl> &files, const QString &comment) {
        if (auto *manager = controller())
            manager->SendFiles(conversation, files, comment);
    };
    m_sender.sendMessage = [controller](const ks::chat::IConversationPtr &conversation,
                               const QString &text) {
        if (auto *manager = controller())
            manager->SendMessage(conversation, text);
    };
}

} // namespace QmlApp
