/*
 * Moves a file to or from the service in chunks, with one request outstanding at a time: each
 * reply handler starts the next step. An upload repeats SendChunk until the data is used up and
 * then commits it under its name; a download alternates FetchChunk and OnChunk until the size
 * announced by the first answer is reached. m_done is both the progress and the next offset.
 * Success, failure and cancellation all end in Finish, which clears m_running, and replies that
 * arrive after that are ignored.
 */
#include "impl/filetransfer.h"

#include "impl/conversationlist.h"
#include "logging.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>

namespace ks::chat::impl {

FileTransfer::FileTransfer(ConversationList *list, QObject *parent)
    : QObject(parent)
    , m_list(list)
{
}

FileTransfer::~FileTransfer() = default;

FileTransfer *FileTransfer::Upload(ConversationList *list, const QByteArray &data,
    const QString &name, const QString &mime, QObject *parent)
{
    auto *transfer = new FileTransfer(list, parent);
    transfer->m_data = data;
    transfer->m_total = data.size();
    transfer->m_name = name;
    transfer->m_mime = mime;
    // Starting from the event loop gives the caller time to connect to the signals before anything
    // is sent.
    QTimer::singleShot(0, transfer, &FileTransfer::SendChunk);
    return transfer;
}

FileTransfer *FileTransfer::Download(
    ConversationList *list, qint64 fileId, const QString &target, QObject *parent)
{
    auto *transfer = new FileTransfer(list, parent);
    transfer->m_upload = false;
    transfer->m_fileId = fileId;
    transfer->m_target = target;
    QTimer::singleShot(0, transfer, &FileTransfer::FetchChunk);
    return transfer;
}

void FileTransfer::Cancel()
{
    if (!m_running)
        return;
    // Finish takes the signal's cancelled flag from this result object, so the key must stay the
    // same in both places.
    Finish(false, 0, QStringLiteral("cancelled"),
        QJsonObject { { QStringLiteral("cancelled"), true } });
}

void FileTransfer::SendChunk()
{
    if (!m_running)
        return;
    if (!m_list)
        return Finish(false, ErrorUnavailable, QStringLiteral("session gone"), {});
    // Empty data still sends one empty chunk, because the commit needs the upload id that only a
    // chunk's reply provides.
    if (m_done >= m_data.size() && !m_uploadId.isEmpty()) {
        m_list->Send(QStringLiteral("files.commit"),
            QJsonObject { { QStringLiteral("upload"), m_uploadId },
                { QStringLiteral("name"), m_name }, { QStringLiteral("mime"), m_mime } },
            this, [this](const ServiceReply &reply) {
                if (m_running)
                    Finish(reply.ok(), reply.error, reply.text, reply.data.toObject());
            });
        return;
    }
    // 614400 bytes go out as 262144, 262144 and 90112. The first request carries an empty upload
    // id, and the reply supplies the one used from then on.
    const QByteArray chunk = m_data.mid(m_done, kChunkBytes);
    m_list->Send(QStringLiteral("files.chunk"),
        QJsonObject { { QStringLiteral("upload"), m_uploadId },
            { QStringLiteral("data"), QString::fromLatin1(chunk.toBase64()) } },
        this, [this, size = chunk.size()](const ServiceReply &reply) {
            if (!m_running)
                return;
            if (!reply.ok())
                return Finish(false, reply.error, reply.text, {});
            m_uploadId = reply.data.toObject().value(QStringLiteral("upload")).toString();
            // Counted only after the service has accepted the chunk, so progress never runs ahead
            // of it.
            m_done += size;
            emit progress(m_done, m_total);
            // A progress handler may have cancelled the transfer; the m_running test at the top of
            // SendChunk stops it then.
            SendChunk();
        });
}

void FileTransfer::FetchChunk()
{
    if (!m_running)
        return;
    if (!m_list)
        return Finish(false, ErrorUnavailable, QStringLiteral("session gone"), {});
    m_list->Send(QStringLiteral("files.get"),
        QJsonObject { { QStringLiteral("fileId"), double(m_fileId) },
            { QStringLiteral("offset"), double(m_done) },
            { QStringLiteral("size"), double(kChunkBytes) } },
        this, [this](const ServiceReply &reply) {
            if (m_running)
                OnChunk(reply);
        });
}

void FileTransfer::OnChunk(const ServiceReply &reply)
{
    if (!reply.ok())
        return Finish(false, reply.error, reply.text, {});
    const QJsonObject answer = reply.data.toObject();
    const QByteArray chunk =
        QByteArray::fromBase64(answer.value(QStringLiteral("data")).toString().toLatin1());
    const qint64 total = qint64(answer.value(QStringLiteral("total")).toDouble());
    // A null m_file marks the first answer, and the size is checked before any folder or file is
    // created.
    if (!m_file) {
        // The first answer fixes the size; a later one that differs is a broken download.
        if (total < 0 || total > kMaxDownloadBytes) {
            qCWarning(lcChatFiles) << "download of file" << m_fileId << "refused: size" << total;
            return Finish(false, ErrorBadRequest, QStringLiteral("file too large"), {});
        }
        m_total = total;
        QDir().mkpath(QFileInfo(m_target).absolutePath());
        m_file = std::make_unique<QSaveFile>(m_target);
        if (!m_file->open(QIODevice::WriteOnly))
            return Finish(false, ErrorUnavailable, QStringLiteral("file not written"), {});
    } else if (total != m_total) {
        return Finish(false, ErrorUnavailable, QStringLiteral("broken download"), {});
    }
    // Refuses more bytes than announced, and an empty chunk before the end, which would otherwise
    // have the same offset requested again and again. A zero-byte file passes: 0 + 0 is not above
    // 0 and nothing is left to fetch.
    if (m_done + chunk.size() > m_total || (chunk.isEmpty() && m_done < m_total))
        return Finish(false, ErrorUnavailable, QStringLiteral("broken download"), {});
    if (m_file->write(chunk) != chunk.size())
        return Finish(false, ErrorUnavailable, QStringLiteral("file not written"), {});
    m_done += chunk.size();
    emit progress(m_done, m_total);
    // Finish has already reset m_file in that case, so going on to commit would use a null
    // pointer.
    if (!m_running) // a progress handler cancelled it
        return;
    if (m_done < m_total)
        return FetchChunk();
    if (!m_file->commit())
        return Finish(false, ErrorUnavailable, QStringLiteral("file not written"), {});
    m_file.reset();
    Finish(true, 0, QString(), QJsonObject { { QStringLiteral("path"), m_target } });
}

void FileTransfer::Finish(bool ok, int error, const QString &text, const QJsonObject &result)
{
    // Cleared before the signal goes out, so a handler that calls Cancel cannot cause a second
    // finished.
    m_running = false;
    m_data.clear();
    m_file.reset(); // an unfinished download leaves nothing behind
    emit finished(ok, result.value(QStringLiteral("cancelled")).toBool(), error, text, result);
    // Deletion is deferred because Finish runs inside this object's own methods and reply
    // handlers.
    deleteLater();
}

} // namespace ks::chat::impl
