// Attachments of a conversation: uploads, downloads, previews, shared files and links.

#include "impl/conversation.h"
#include "impl/avatarupload.h"
#include "impl/conversationlist.h"
#include "impl/downloadname.h"
#include "impl/filetransfer.h"
#include "impl/messagejson.h"
#include "impl/sessioncore.h"
#include "kschat/payloads.h"
#include "logging.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QMimeDatabase>
#include <QtGui/QImageReader>

namespace ks::chat::impl {

namespace {

// Carries a conversation's attachments in both directions. Outgoing files, voice messages and
// faxes meet in SendFile, which puts a message into the conversation, uploads the bytes and, once
// the service has answered with a file id, hands the request to Transmit. Downloads and previews
// start from the file id in a message's payload and report through the message's own signals.
// Running transfers are kept in m_transfers under the message's key, and m_pending holds the
// request a resend starts from. Answers arrive later, so the transfer and preview callbacks check
// through a QPointer that the message still exists.
const qint64 kMaxAttachmentBytes = 64LL * 1024 * 1024;

// Goes by the MIME prefix: image/png gives an image, video/mp4 a video, and anything else, such as
// audio/mpeg or application/pdf, a plain file. Voice messages and faxes do not pass here; their
// senders name the type themselves.
int TypeForMime(const QString &mime)
{
    if (mime.startsWith(QLatin1String("image/")))
        return json::TypeImage;
    if (mime.startsWith(QLatin1String("video/")))
        return json::TypeVideo;
    return json::TypeFile;
}

} // namespace

Conversation::Conversation(ConversationList *list, const QJsonObject &json)
    : ConversationActions(list, json)
{
}

// All paths are checked before the first upload starts, so one refused file means that none is
// sent. True says that the files passed this check, not that they were delivered.
bool Conversation::SendFiles(const QList<QUrl> &files, const FileMessageMetadata &metadata)
{
    QStringList paths;
    for (const QUrl &url : files) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
        const QFileInfo info(path);
        // An empty file is refused like an unreadable one; a file of exactly 67108864 bytes still
        // passes. A URL that is not local has become an empty path by now and is refused here too.
        if (path.isEmpty() || !info.isFile() || !info.isReadable() || info.size() <= 0 ||
            info.size() > kMaxAttachmentBytes) {
            qCWarning(lcChatFiles) << "file refused:" << info.fileName();
            return false;
        }
        paths.append(path);
    }
    if (paths.isEmpty() || m_removed)
        return false;
    const QMimeDatabase mimes;
    for (int i = 0; i < paths.size(); ++i) {
        const QString mime = mimes.mimeTypeForFile(paths.at(i)).name();
        // The comment goes with the last file, the quote with the first.
        FileMessageMetadata own;
        // With three files the first carries the quote, the second neither, the third the comment
        // with its mentions and attributes. A single file is first and last at once and carries
        // both.
        if (i == paths.size() - 1) {
            own.comment = metadata.comment;
            own.mentions = metadata.mentions;
            own.textAttributes = metadata.textAttributes;
        }
        if (i == 0)
            own.reply = metadata.reply;
        SendFile(paths.at(i), TypeForMime(mime), QJsonObject(), own.comment, own);
    }
    return true;
}

IMessagePtr Conversation::SendVoice(const QString &path, int durationMs)
{
    // The duration travels inside extra's payload, where SendFile adds the name, size and MIME
    // type beside it. A negative duration becomes 0.
    if (!SendFile(path, json::TypeVoice,
            QJsonObject { { QStringLiteral("payload"),
                QJsonObject { { QStringLiteral("duration"), qMax(0, durationMs) } } } },
            QString(), FileMessageMetadata()))
        return {};
    return m_messages.isEmpty() ? IMessagePtr() : IMessagePtr(m_last);
}

IMessagePtr Conversation::SendFax(
    const QString &path, const QString &number, const QDateTime &sendTime)
{
    // Without a number the fax goes to the conversation's own; with neither there is no recipient,
    // and no message is made.
    const QString to = number.isEmpty() ? GetNumber() : number;
    if (to.isEmpty())
        return {};
    QJsonObject payload { { QStringLiteral("number"), to } };
    // An invalid time leaves the key out, so the request then names no time at all.
    if (sendTime.isValid())
        payload.insert(QStringLiteral("sendTime"), double(sendTime.toMSecsSinceEpoch()));
    if (!SendFile(path, json::TypeFax, QJsonObject { { QStringLiteral("payload"), payload } },
            QString(), FileMessageMetadata()))
        return {};
    return m_last;
}

// Makes the message (or takes the failed one back), uploads the file, then sends the
// message with the service's file id.
bool Conversation::SendFile(const QString &path, int type, const QJsonObject &extra,
    const QString &comment, const FileMessageMetadata &metadata)
{
    QFile file(path);
    // The whole file is read into memory below, so this limit also bounds what one upload holds.
    // It is checked again after SendFiles because the file may have changed, and voice, fax and
    // resend come here directly.
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > kMaxAttachmentBytes)
        return false;
    const QByteArray data = file.readAll();
    const QString name = QFileInfo(path).fileName();
    const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
    QJsonObject params = extra;
    MessageRef message;
    // A local id in extra marks a resend: ResendMessage passes the pending request, which contains
    // it, and the message is looked up instead of being made a second time.
    const QString localId = extra.value(QStringLiteral("localId")).toString();
    if (!localId.isEmpty())
        message = m_index.value(localId).toStrongRef();
    if (!message) {
        QJsonObject payload = extra.value(QStringLiteral("payload")).toObject();
        payload.insert(QStringLiteral("name"), name);
        payload.insert(QStringLiteral("size"), double(data.size()));
        payload.insert(QStringLiteral("mime"), mime);
        // An invalid size, as for a file the reader does not know, leaves width and height out of
        // the payload.
        const QSize size = QImageReader(path).size();
        if (type == json::TypeImage && size.isValid()) {
            payload.insert(QStringLiteral("width"), size.width());
            payload.insert(QStringLiteral("height"), size.height());
        }
        QJsonObject json = NewOutgoing(type, comment);
        json.insert(QStringLiteral("payload"), payload);
        json.insert(QStringLiteral("local"), QJsonObject { { QStringLiteral("filePath"), path } });
        // The upload flag marks a request that has no file id yet. SendWaiting and
        // WaitsBehindAnother pass over it, and ResendMessage brings it back here instead of
        // transmitting it.
        params =
            QJsonObject { { QStringLiteral("type"), type }, { QStringLiteral("text"), comment },
                { QStringLiteral("payload"), payload }, { QStringLiteral("upload"), true },
                { QStringLiteral("localId"), json.value(QStringLiteral("localId")) },
                { QStringLiteral("mentions"), json::MentionsToJson(metadata.mentions) },
                { QStringLiteral("attributes"), json::AttributesToJson(metadata.textAttributes) } };
        if (metadata.reply && !metadata.reply->GetSid().isEmpty())
            params.insert(QStringLiteral("reply"), metadata.reply->GetSid());
        // Empty params make StartSending show and store the message without transmitting it. It
        // also files those empty params in m_pending, so the real request has to be inserted after
        // this call.
        message = StartSending(json, QJsonObject());
        m_pending.insert(message->GetLocalId(), params);
    }
    QPointer<Message> guard(message.data());
    FileTransfer *upload = FileTransfer::Upload(m_list, data, name, mime, this);
    m_transfers.insert(message->Key(), upload);
    connect(upload, &FileTransfer::progress, this, [guard](qint64 sent, qint64 total) {
        if (guard)
            guard->SetUploadProgress(sent, total);
    });
    connect(upload, &FileTransfer::finished, this,
        [this, guard, params](
            bool ok, bool cancelled, int error, const QString &text, const QJsonObject &result) {
            // A cancelled upload must not mark the message as failed. CancelSendMessage takes the
            // transfer out of the map and removes the message itself.
            if (!guard || cancelled)
                return;
            m_transfers.remove(guard->Key());
            if (!ok) {
                qCWarning(lcChatFiles) << "file not uploaded:" << error << text;
                // The request in m_pending still has its upload flag, so a resend reads and
                // uploads the file again.
                guard->SetStatus(json::StatusFailed);
                NoteChanged(*guard);
                return;
            }
            QJsonObject request = params;
            // Without the flag this is an ordinary request, which can wait its turn behind others
            // and go again at the next sign-in.
            request.remove(QStringLiteral("upload"));
            QJsonObject payload = request.value(QStringLiteral("payload")).toObject();
            // Values from the service replace those measured here; a key it does not return keeps
            // its local value.
            for (const char *key : { "fileId", "width", "height", "preview" }) {
                if (result.contains(QLatin1String(key)))
                    payload.insert(QLatin1String(key), result.value(QLatin1String(key)));
            }
            request.insert(QStringLiteral("payload"), payload);
            // A resend after this point sends the message without uploading again.
            m_pending.insert(guard->GetLocalId(), request);
            Transmit(m_index.value(guard->Key()).toStrongRef(), request);
        });
    return true;
}

// Takes a file name first, then downloads to it, and gives the name back when the transfer ends.
// True means that the download has started; its outcome arrives as downloadComplete or
// downloadFailed on the message.
bool Conversation::DownloadAttachment(Message &message, const QString &folder)
{
    const auto file = qSharedPointerObjectCast<IFilePayload>(message.GetPayload());
    if (!file || file->GetFileId() <= 0 || message.GetSid().isEmpty() || !m_list)
        return false;
    const QString base = folder.isEmpty() ? m_list->DownloadFolder() : folder;
    // Under the sender's name, beside what is there: never over another file.
    const QString target = m_list->Downloads().Take(
        base, DownloadNames::SafeName(file->GetFileName(), message.GetType() == json::TypeVoice));
    if (target.isEmpty()) {
        qCWarning(lcChatFiles) << "no free name for the download in" << base;
        return false;
    }
    QPointer<Message> guard(&message);
    FileTransfer *download = FileTransfer::Download(m_list, file->GetFileId(), target, this);
    m_transfers.insert(message.Key(), download);
    message.SetDownloadState(true, false, 0, file->GetSize());
    connect(download, &FileTransfer::progress, this, [guard](qint64 received, qint64 total) {
        if (!guard)
            return;
        guard->SetDownloadState(true, false, received, total);
        emit guard->downloadProgress(received, total);
    });
    connect(download, &FileTransfer::finished, this,
        [this, guard, list = QPointer<ConversationList>(m_list), target](
            bool ok, bool cancelled, int error, const QString &text, const QJsonObject &result) {
            // Written or not, the name is the folder's to give now.
            if (list)
                list->Downloads().Release(target);
            // Checked after the release, because a message that has gone in the meantime must not
            // keep the name taken.
            if (!guard)
                return;
            m_transfers.remove(guard->Key());
            // A cancelled download ends as neither running nor failed, and the counts reached so
            // far stay as they were.
            guard->SetDownloadState(
                false, !ok && !cancelled, guard->GetDownloadProgress(), guard->GetDownloadTotal());
            if (!ok) {
                emit guard->downloadFailed(error, text);
                return;
            }
            guard->SetFilePath(result.value(QStringLiteral("path")).toString());
            // Stored before the signal, so that a listener finds the path both set and handed to
            // the store.
            Store(*guard);
            emit guard->downloadComplete();
        });
    return true;
}

bool Conversation::CancelAttachmentDownload(Message &message)
{
    FileTransfer *transfer = m_transfers.value(message.Key());
    if (!transfer)
        return false;
    // For a download the map entry is left to its finished callback, which removes it.
    transfer->Cancel();
    return true;
}

bool Conversation::FetchPreview(Message &message)
{
    const auto file = qSharedPointerObjectCast<IFilePayload>(message.GetPayload());
    if (!file || file->GetFileId() <= 0)
        return false;
    QPointer<Message> guard(&message);
    Send(QStringLiteral("files.preview"),
        QJsonObject { { QStringLiteral("fileId"), double(file->GetFileId()) } },
        [guard](const ServiceReply &reply) {
            if (!guard)
                return;
            const QByteArray data = QByteArray::fromBase64(
                reply.data.toObject().value(QStringLiteral("data")).toString().toLatin1());
            // Two cases share this branch: a refused request passes on its own code and text,
            // while a good answer without data is reported as ErrorNotFound.
            if (!reply.ok() || data.isEmpty()) {
                emit guard->previewFailed(reply.ok() ? ErrorNotFound : reply.error,
                    reply.ok() ? QStringLiteral("no preview") : reply.text);
                return;
            }
            guard->SetPreviewData(data);
            emit guard->previewReady();
        });
    return true;
}

void Conversation::AddFoundShared(const IMessagePtrList &messages, bool links)
{
    IMessagePtrList &list = links ? m_sharedLinks : m_sharedFiles;
    for (const IMessagePtr &message : messages) {
        // Compares the pointers, so a message object found twice is listed once and keeps its
        // first place.
        if (message && !list.contains(message))
            list.append(message);
    }
}

void Conversation::ResetShared(bool links)
{
    (links ? m_sharedLinks : m_sharedFiles).clear();
}

bool Conversation::RequestSharedPage(bool links, const SID &fromSid, int count)
{
    // One page at a time for each kind: slot 0 is for files and slot 1 for links, so a running
    // request for files does not hold back one for links.
    if (m_sharedBusy[links ? 1 : 0] || count <= 0)
        return false;
    m_sharedBusy[links ? 1 : 0] = true;
    QJsonObject params { { QStringLiteral("links"), links }, { QStringLiteral("count"), count } };
    if (!fromSid.isEmpty())
        params.insert(QStringLiteral("before"), fromSid);
    Send(QStringLiteral("messages.shared"), params, [this, links](const ServiceReply &reply) {
        // Cleared before any signal and on failure too, so that a listener can ask for the next
        // page, or try again, from within its slot.
        m_sharedBusy[links ? 1 : 0] = false;
        if (!reply.ok()) {
            if (links)
                emit linksReceiveFailed(reply.error, reply.text);
            else
                emit filesReceiveFailed(reply.error, reply.text);
            return;
        }
        IMessagePtrList found;
        for (const QJsonValue &value :
            reply.data.toObject().value(QStringLiteral("messages")).toArray()) {
            if (const MessageRef message = Adopt(value.toObject()))
                found.append(message);
        }
        AddFoundShared(found, links);
        if (links)
            emit linksReceived();
        else
            emit filesReceived();
    });
    return true;
}

bool Conversation::UploadAvatar(const QString &path)
{
    SessionCore *core = m_list ? m_list->Core() : nullptr;
    if (!core || (m_avatarUpload && m_avatarUpload->IsRunning()))
        return false;
    // Reached with no upload or with one that has ended. The QPointer is null if the old object is
    // already gone, and deleting null does nothing.
    delete m_avatarUpload;
    m_avatarUpload = new AvatarUpload(core, QStringLiteral("chats.avatar.commit"),
        QJsonObject { { QStringLiteral("chat"), m_account } }, this);
    connect(m_avatarUpload, &AvatarUpload::finished, this, [this](bool ok, const QJsonValue &data) {
        if (!ok) {
            qCWarning(lcChatFiles) << "chat picture not stored:" << m_account;
            return;
        }
        Apply(data.toObject());
        emit avatarUploaded();
    });
    // Started after the connection is made, so that a result that comes at once is not missed.
    if (!m_avatarUpload->Start(path)) {
        qCWarning(lcChatFiles) << "chat picture not sent:" << m_account;
        return false;
    }
    return true;
}

} // namespace ks::chat::impl
