/*
 * Takes in message files and hands them out again. Chunk collects an upload in memory under an id
 * tied to its account, Commit writes the bytes to disk and records name, type, size and owner, and
 * Get and Preview read the stored file back after MayRead has allowed it. The upload tables and
 * the file table in call.state.messaging link these steps. HandleFileRequest returns false for
 * other method names.
 */
#include "service/messageservice.h"

#include "impl/messagejson.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QSaveFile>
#include <QtCore/QUuid>
#include <QtGui/QImage>

namespace ks::chat::messaging {

namespace {

// Bounds the memory one upload can take: 64 full chunks of 1 MiB fill it exactly, and a further
// non-empty chunk is refused.
const qint64 kMaxFileBytes = 64LL * 1024 * 1024;
const qint64 kMaxChunkBytes = 1024 * 1024;
const int kPreviewSide = 240;

ServiceReply NoFile()
{
    return Fail(ErrorNotFound, QStringLiteral("no such file"));
}

// The uploader, or a member of a chat where a message carries the file.
bool MayRead(const ServiceState &state, const QString &account, qint64 id)
{
    // The lookup gives a default record for an unknown id, so Get and Preview check that the file
    // exists before calling this.
    if (state.messaging.files.value(id).owner == account)
        return true;
    for (const ServiceConversation &conversation : state.messaging.conversations) {
        // A public conversation counts for every account, member or not. Access thus comes from
        // the messages: while one with this file stays in a readable conversation, the file can be
        // read.
        if (!IsMember(state, conversation.account, account) && !conversation.isPublic)
            continue;
        for (const ServiceMessage &message : conversation.messages) {
            const QJsonObject payload = message.json.value(QStringLiteral("payload")).toObject();
            if (impl::json::Int64(payload.value(QStringLiteral("fileId"))) == id)
                return true;
        }
    }
    return false;
}

ServiceReply Chunk(ServiceCall &call)
{
    QString upload = call.params.value(QStringLiteral("upload")).toString();
    const QByteArray data =
        QByteArray::fromBase64(call.params.value(QStringLiteral("data")).toString().toLatin1());
    if (data.size() > kMaxChunkBytes)
        return Fail(ErrorBadRequest, QStringLiteral("chunk too large"));
    ServiceMessaging &messaging = call.state.messaging;
    // The first chunk comes without an id and receives one in the reply, which later chunks must
    // send. An id that is unknown or belongs to another account is answered as missing.
    if (upload.isEmpty()) {
        upload = QUuid::createUuid().toString(QUuid::Id128);
        messaging.uploadOwners.insert(upload, call.account);
    } else if (messaging.uploadOwners.value(upload) != call.account) {
        return Fail(ErrorNotFound, QStringLiteral("no such upload"));
    }
    QByteArray &bytes = messaging.uploads[upload];
    // Checked before appending, so a refused chunk leaves the bytes received so far as they were.
    // The received total in the reply lets the sender follow its progress.
    if (bytes.size() + data.size() > kMaxFileBytes)
        return Fail(ErrorBadRequest, QStringLiteral("file too large"));
    bytes.append(data);
    return Ok(QJsonObject { { QStringLiteral("upload"), upload },
        { QStringLiteral("received"), double(bytes.size()) } });
}

ServiceReply Commit(ServiceCall &call)
{
    const QString upload = call.params.value(QStringLiteral("upload")).toString();
    ServiceMessaging &messaging = call.state.messaging;
    if (messaging.uploadOwners.value(upload) != call.account || !messaging.uploads.contains(upload))
        return Fail(ErrorNotFound, QStringLiteral("no such upload"));
    // The upload leaves both tables before the disk write. Its id is used up even if storing
    // fails, and the client then has to send the data again.
    const QByteArray bytes = messaging.uploads.take(upload);
    messaging.uploadOwners.remove(upload);
    const qint64 id = call.state.NewId().toLongLong();
    QSaveFile file(messaging.FilePath(id));
    // QSaveFile puts the file in place only on commit, so a failed write leaves no partial file,
    // and the record below is added only for a stored one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Fail(ErrorUnavailable, QStringLiteral("file not stored"));
    ServiceFile record;
    // Only the last element of the name is kept; it is shown, never used as a path.
    record.name = call.params.value(QStringLiteral("name"))
                      .toString()
                      .section(QLatin1Char('/'), -1)
                      .section(QLatin1Char('\\'), -1);
    record.mime = call.params.value(QStringLiteral("mime")).toString();
    record.size = bytes.size();
    record.owner = call.account;
    messaging.files.insert(id, record);
    QJsonObject answer { { QStringLiteral("fileId"), double(id) },
        { QStringLiteral("size"), double(record.size) }, { QStringLiteral("name"), record.name } };
    // The content decides, not the mime the client sent: only bytes that Qt can decode as an image
    // get a width, a height and the preview flag.
    const QImage image = QImage::fromData(bytes);
    if (!image.isNull()) {
        answer.insert(QStringLiteral("width"), image.width());
        answer.insert(QStringLiteral("height"), image.height());
        answer.insert(QStringLiteral("preview"), true);
    }
    return Ok(answer);
}

// Returns empty bytes when the file can't be opened; in Preview these fail to decode and end as no
// preview.
QByteArray ReadFile(ServiceState &state, qint64 id)
{
    QFile file(state.messaging.FilePath(id));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

ServiceReply Get(ServiceCall &call)
{
    const qint64 id = impl::json::Int64(call.params.value(QStringLiteral("fileId")));
    if (!call.state.messaging.files.contains(id) || !MayRead(call.state, call.account, id))
        return NoFile();
    const QByteArray bytes = ReadFile(call.state, id);
    const qint64 offset = impl::json::Int64(call.params.value(QStringLiteral("offset")));
    // The size is clamped, not refused: 0 becomes 1 and 5 MiB becomes 1 MiB. A client should
    // advance by the bytes it received until it reaches total.
    const qint64 size = qBound<qint64>(
        1, impl::json::Int64(call.params.value(QStringLiteral("size"))), kMaxChunkBytes);
    // An offset equal to the length is valid and returns empty data, so reading on at the end of
    // the file isn't an error.
    if (offset < 0 || offset > bytes.size())
        return Fail(ErrorBadRequest, QStringLiteral("bad offset"));
    return Ok(QJsonObject {
        { QStringLiteral("data"), QString::fromLatin1(bytes.mid(offset, size).toBase64()) },
        { QStringLiteral("total"), double(bytes.size()) } });
}

ServiceReply Preview(ServiceCall &call)
{
    const qint64 id = impl::json::Int64(call.params.value(QStringLiteral("fileId")));
    if (!call.state.messaging.files.contains(id) || !MayRead(call.state, call.account, id))
        return NoFile();
    const QImage image = QImage::fromData(ReadFile(call.state, id));
    if (image.isNull())
        return Fail(ErrorNotFound, QStringLiteral("no preview"));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Fits the image into a 240 by 240 square without distorting it: 1200 by 600 becomes 240 by
    // 120. Smaller images are scaled up to the same bound. The PNG is made anew for each request.
    image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .save(&buffer, "PNG");
    return Ok(QJsonObject { { QStringLiteral("data"), QString::fromLatin1(data.toBase64()) } });
}

} // namespace

bool HandleFileRequest(const QString &method, ServiceCall &call, ServiceReply &reply)
{
    if (method == QLatin1String("files.chunk"))
        reply = Chunk(call);
    else if (method == QLatin1String("files.commit"))
        reply = Commit(call);
    else if (method == QLatin1String("files.get"))
        reply = Get(call);
    else if (method == QLatin1String("files.preview"))
        reply = Preview(call);
    else
        return false;
    return true;
}

} // namespace ks::chat::messaging
