#include "impl/filetransfer.h"

#include "impl/conversationlist.h"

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

FileTransfer *FileTransfer::Upload(ConversationList *list, const QByteArray &data,
    const QString &name, const QString &mime, QObject *parent)
{
    auto *transfer = new FileTransfer(list, parent);
    transfer->m_data = data;
    transfer->m_total = data.size();
    transfer->m_name = name;
    transfer->m_mime = mime;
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
    Finish(false, 0, QStringLiteral("cancelled"),
        QJsonObject { { QStringLiteral("cancelled"), true } });
}

void FileTransfer::SendChunk()
{
    if (!m_running)
        return;
    if (!m_list)
        return Finish(false, ErrorUnavailable, QStringLiteral("session gone"), {});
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
            m_done += size;
            emit progress(m_done, m_total);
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
            { QStringLiteral("offset"), double(m_data.size()) },
            { QStringLiteral("size"), double(kChunkBytes) } },
        this, [this](const ServiceReply &reply) {
            if (!m_running)
                return;
            if (!reply.ok())
                return Finish(false, reply.error, reply.text, {});
            const QJsonObject answer = reply.data.toObject();
            const QByteArray chunk =
                QByteArray::fromBase64(answer.value(QStringLiteral("data")).toString().toLatin1());
            m_total = qint64(answer.value(QStringLiteral("total")).toDouble());
            m_data.append(chunk);
            m_done = m_data.size();
            emit progress(m_done, m_total);
            if (m_data.size() > m_total || (chunk.isEmpty() && m_data.size() < m_total))
                return Finish(false, ErrorUnavailable, QStringLiteral("broken download"), {});
            if (m_data.size() < m_total)
                return FetchChunk();
            QDir().mkpath(QFileInfo(m_target).absolutePath());
            QSaveFile file(m_target);
            if (!file.open(QIODevice::WriteOnly) || file.write(m_data) != m_data.size() ||
                !file.commit())
                return Finish(false, ErrorUnavailable, QStringLiteral("file not written"), {});
            Finish(true, 0, QString(), QJsonObject { { QStringLiteral("path"), m_target } });
        });
}

void FileTransfer::Finish(bool ok, int error, const QString &text, const QJsonObject &result)
{
    m_running = false;
    m_data.clear();
    emit finished(ok, result.value(QStringLiteral("cancelled")).toBool(), error, text, result);
    deleteLater();
}

} // namespace ks::chat::impl
