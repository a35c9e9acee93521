#include "api/filedownloads.h"

#include "api/clientcore.h"
#include "api/convert.h"
#include "logging.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace ks::chat::api {

namespace {

constexpr qint64 kChunk = 64 * 1024;
constexpr int kWriteFailed = 500;

} // namespace

FileDownloads::FileDownloads(ClientCore &core)
    : m_core(core)
{
}

FileDownloads::~FileDownloads()
{
    CancelAll();
}

QString FileDownloads::PathFor(const QString &folder, std::int64_t fileId)
{
    const QByteArray key = "file:" + QByteArray::number(qint64(fileId));
    return QDir(folder).filePath(QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(40)));
}

File FileDownloads::Describe(std::int64_t fileId, std::int64_t size) const
{
    File file;
    file.id = fileId;
    file.size = size;
    file.expectedSize = size;
    if (const auto download = m_active.value(fileId)) {
        file.local.path = Utf8(download->path);
        file.local.isDownloadingActive = true;
        file.local.downloadedSize = download->received;
        return file;
    }
    // A completed file counts while it is where it was written (the caller may move it).
    const QString path = m_completed.value(fileId);
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        file.local.path = Utf8(path);
        file.local.isDownloadingCompleted = true;
        file.local.downloadedSize = QFileInfo(path).size();
    }
    return file;
}

void FileDownloads::Start(std::int64_t fileId, const Reply &reply)
{
    if (const auto download = m_active.value(fileId)) {
        reply(std::make_shared<File>(Describe(fileId, download->size)));
        return;
    }
    const QString done = m_completed.value(fileId);
    if (!done.isEmpty() && QFileInfo(done).isFile()) {
        const File file = Describe(fileId, QFileInfo(done).size());
        reply(std::make_shared<File>(file));
        PublishFile(file);
        return;
    }
    m_core.Call(QStringLiteral("downloads.get"),
        QJsonObject { { QStringLiteral("id"), qint64(fileId) } },
        [this, fileId, reply](const ServiceReply &answer) { Open(fileId, answer, reply); });
}

void FileDownloads::Open(std::int64_t fileId, const ServiceReply &answer, const Reply &reply)
{
    if (m_active.contains(fileId)) { // a second request raced the first one
        reply(std::make_shared<File>(Describe(fileId, m_active.value(fileId)->size)));
        return;
    }
    if (!answer.ok()) {
        reply(MakeError(answer.error, answer.text));
        PublishFile(Describe(fileId, 0)); // the download is over before it began
        return;
    }
    auto download = std::make_shared<Download>();
    download->size = qint64(answer.data.toObject().value(QStringLiteral("size")).toDouble());
    download->serial = ++m_lastSerial;
    const QString folder = m_core.DownloadFolder();
    download->path = PathFor(folder, fileId);
    download->file = std::make_unique<QSaveFile>(download->path);
    if (download->size < 0 || !QDir().mkpath(folder) ||
        !download->file->open(QIODevice::WriteOnly)) {
        qCCritical(lcChatClient) << "cannot write download of file" << qint64(fileId) << "into"
                                 << folder << download->file->errorString();
        reply(MakeError(kWriteFailed, QStringLiteral("the file cannot be written")));
        PublishFile(Describe(fileId, download->size));
        return;
    }
    m_active.insert(fileId, download);
    reply(std::make_shared<File>(Describe(fileId, download->size)));
    if (download->size == 0)
        Complete(fileId);
    else
        RequestChunk(fileId);
}

void FileDownloads::RequestChunk(std::int64_t fileId)
{
    const auto download = m_active.value(fileId);
    const quint64 serial = download->serial;
    const QJsonObject params { { QStringLiteral("id"), qint64(fileId) },
        { QStringLiteral("offset"), qint64(download->received) },
        { QStringLiteral("limit"), qMin(kChunk, qint64(download->size - download->received)) } };
    m_core.Call(QStringLiteral("downloads.chunk"), params,
        [this, fileId, serial](const ServiceReply &answer) { OnChunk(fileId, serial, answer); });
}

void FileDownloads::OnChunk(std::int64_t fileId, quint64 serial, const ServiceReply &answer)
{
    const auto download = m_active.value(fileId);
    if (!download || download->serial != serial)
        return; // cancelled meanwhile
    if (!answer.ok()) {
        Fail(fileId, answer.text);
        return;
    }
    const QByteArray data = QByteArray::fromBase64(
        answer.data.toObject().value(QStringLiteral("data")).toString().toLatin1());
    const qint64 left = download->size - download->received;
    if (data.isEmpty() || data.size() > left) {
        Fail(fileId, QStringLiteral("the service sent a bad part"));
        return;
    }
    if (download->file->write(data) != data.size()) {
        Fail(fileId, download->file->errorString());
        return;
    }
    download->received += data.size();
    if (download->received == download->size) {
        Complete(fileId);
        return;
    }
    PublishFile(Describe(fileId, download->size));
    RequestChunk(fileId);
}

void FileDownloads::Complete(std::int64_t fileId)
{
    const auto download = m_active.take(fileId);
    if (!download->file->commit()) {
        qCCritical(lcChatClient) << "download of file" << qint64(fileId)
                                 << "not saved:" << download->file->errorString();
        PublishFile(Describe(fileId, download->size));
        return;
    }
    m_completed.insert(fileId, download->path);
    PublishFile(Describe(fileId, download->size));
}

void FileDownloads::Fail(std::int64_t fileId, const QString &why)
{
    const auto download = m_active.take(fileId);
    qCWarning(lcChatClient) << "download of file" << qint64(fileId) << "failed:" << why;
    download->file->cancelWriting(); // nothing half-written stays behind
    PublishFile(Describe(fileId, download->size));
}

void FileDownloads::Cancel(std::int64_t fileId, const Reply &reply)
{
    if (const auto download = m_active.take(fileId))
        download->file->cancelWriting();
    reply(std::make_shared<Ok>());
}

void FileDownloads::CancelAll()
{
    for (const auto &download : std::as_const(m_active))
        download->file->cancelWriting();
    m_active.clear();
}

void FileDownloads::PublishFile(const File &file)
{
    auto update = std::make_shared<UpdateFile>();
    update->file = file;
    m_core.Publish(update);
}

} // namespace ks::chat::api
