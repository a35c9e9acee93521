#include "api/filedownloads.h"

#include "api/clientcore.h"
#include "api/convert.h"
#include "logging.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

namespace ks::chat::api {

namespace {

constexpr qint64 kChunk = 64 * 1024;
constexpr int kWriteFailed = 500;
constexpr int kMaxNameLength = 120;

QString SafeName(const QString &name, std::int64_t fileId)
{
    QString safe = name.mid(
        int(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1));
    safe.removeIf([](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
    while (!safe.isEmpty() && (safe.front() == QLatin1Char('.') || safe.front().isSpace()))
        safe.remove(0, 1);
    safe = safe.trimmed();
    if (safe.size() > kMaxNameLength) { // keep the suffix, which says what opens the file
        const QString suffix = QFileInfo(safe).suffix().left(16);
        safe = safe.left(kMaxNameLength - suffix.size() - 1) + QLatin1Char('.') + suffix;
    }
    if (safe.isEmpty())
        safe = QStringLiteral("file-") + QString::number(qint64(fileId));
    return safe;
}

} // namespace

FileDownloads::FileDownloads(ClientCore &core)
    : m_core(core)
{
}

FileDownloads::~FileDownloads()
{
    CancelAll();
}

QString FileDownloads::PathFor(
    const QString &folder, std::int64_t fileId, const QString &name, const QSet<QString> &busy)
{
    const QDir dir(folder);
    const QString safe = SafeName(name, fileId);
    QString path = dir.filePath(safe);
    // "report (2).pdf": the number goes before the last suffix.
    const int dot = int(safe.lastIndexOf(QLatin1Char('.')));
    const QString base = dot > 0 ? safe.left(dot) : safe;
    const QString suffix = dot > 0 ? safe.mid(dot) : QString();
    for (int n = 2; QFileInfo::exists(path) || busy.contains(path); ++n)
        path = dir.filePath(base + QStringLiteral(" (%1)").arg(n) + suffix);
    return path;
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
    QSet<QString> busy;
    for (const auto &other : std::as_const(m_active))
        busy.insert(other->path);
    download->path = PathFor(
        folder, fileId, answer.data.toObject().value(QStringLiteral("name")).toString(), busy);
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
