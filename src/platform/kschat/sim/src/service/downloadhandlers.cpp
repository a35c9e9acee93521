/*
 * Serves downloads in steps: a record and its kind lead to a file id, the id to the file's size
 * and name, and then the content is read in base64 parts. AddFile supplies the content by writing
 * bytes to a temporary folder and entering them in the files table, which GetFile, Chunk and
 * RecordFile look up. HandleDownloadRequest picks the handler by method name and returns false for
 * a name it doesn't know, leaving the reply untouched.
 */
#include "service/servicehandlers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

namespace ks::chat {

namespace {

constexpr qint64 kMaxChunk = 1024 * 1024;
constexpr int kProcessingFailed = 500;
constexpr int kGone = 410;

QJsonObject FileJson(qint64 id, const ServiceDownloadFile &file)
{
    QJsonObject json { { QStringLiteral("id"), id }, { QStringLiteral("size"), file.size } };
    if (!file.name.isEmpty())
        json.insert(QStringLiteral("name"), file.name);
    return json;
}

qint64 FileId(const ServiceCall &call)
{
    // JSON numbers are doubles, which hold whole ids exactly up to 2^53. A missing id reads as 0,
    // the value AddFile returns on failure.
    return qint64(call.params.value(QStringLiteral("id")).toDouble());
}

ServiceReply RecordFile(ServiceCall &call)
{
    const QString record = call.params.value(QStringLiteral("record")).toString();
    // The kind is part of the key, so one record can have a separate entry per kind. A missing
    // kind becomes -1.
    const int kind = call.params.value(QStringLiteral("kind")).toInt(-1);
    const auto it = call.state.client.records.constFind(qMakePair(record, kind));
    if (record.isEmpty() || it == call.state.client.records.constEnd())
        return Fail(ErrorNotFound, QStringLiteral("no such record"));
    switch (test::RecordState(it->state)) {
    case test::RecordState::NotRequested:
    case test::RecordState::Processing:
        return Ok(QJsonObject { { QStringLiteral("state"), it->state } });
    case test::RecordState::Ready: {
        // A file id absent from the table yields a default entry with an empty path, which the
        // next test turns into not found.
        const ServiceDownloadFile file = call.state.client.files.value(it->fileId);
        if (file.path.isEmpty())
            return Fail(ErrorNotFound, QStringLiteral("no such file"));
        return Ok(QJsonObject { { QStringLiteral("file"), FileJson(it->fileId, file) } });
    }
    case test::RecordState::Failed:
        return Fail(kProcessingFailed, QStringLiteral("processing failed"));
    case test::RecordState::Expired:
        break;
    }
    // Reached by Expired and by any stored number that matches no case.
    return Fail(kGone, QStringLiteral("record expired"));
}

ServiceReply GetFile(ServiceCall &call)
{
    const qint64 id = FileId(call);
    const auto it = call.state.client.files.constFind(id);
    if (it == call.state.client.files.constEnd())
        return Fail(ErrorNotFound, QStringLiteral("no such file"));
    return Ok(FileJson(id, *it));
}

// A part of a file; the path comes from the service's own table, never from the request.
ServiceReply Chunk(ServiceCall &call)
{
    const auto it = call.state.client.files.constFind(FileId(call));
    if (it == call.state.client.files.constEnd())
        return Fail(ErrorNotFound, QStringLiteral("no such file"));
    const qint64 offset = qint64(call.params.value(QStringLiteral("offset")).toDouble(-1));
    const qint64 limit = qint64(call.params.value(QStringLiteral("limit")).toDouble(0));
    // An offset equal to the size is allowed and gives an empty part. For a 10-byte file, offset 8
    // with limit 4 returns 2 bytes.
    if (offset < 0 || offset > it->size || limit < 1 || limit > kMaxChunk)
        return Fail(ErrorBadRequest, QStringLiteral("bad range"));
    // Simulates a broken transfer. Only the start of the part is compared: with failFrom 1000, a
    // part from 0 with limit 2000 still succeeds, while one from 1000 fails.
    if (it->failFrom >= 0 && offset >= it->failFrom)
        return Fail(ErrorUnavailable, QStringLiteral("transfer interrupted"));
    QFile file(it->path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return Fail(ErrorUnavailable, QStringLiteral("file cannot be read"));
    const QByteArray data = file.read(limit);
    // A file on disk shorter than its table entry would give a short read; it's reported as an
    // error, not passed on as a valid part.
    if (data.size() != qMin(limit, it->size - offset))
        return Fail(ErrorUnavailable, QStringLiteral("file cannot be read"));
    return Ok(QJsonObject { { QStringLiteral("data"), QString::fromLatin1(data.toBase64()) },
        { QStringLiteral("size"), it->size } });
}

} // namespace

qint64 ServiceClientState::AddFile(const QByteArray &data, const QString &name)
{
    // The folder is created on first use and held by a shared pointer; QTemporaryDir deletes it
    // with its files when the last owner goes.
    if (!filesFolder)
        filesFolder = std::make_shared<QTemporaryDir>();
    if (!filesFolder->isValid())
        return 0;
    // The id is taken before writing, so a failed write uses up a number but leaves no table
    // entry.
    const qint64 id = ++lastFileId;
    const QString path = QDir(filesFolder->path()).filePath(QString::number(id));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return 0;
    // The -1 switches off the simulated interruption, since Chunk tests failFrom only when it
    // isn't negative.
    files.insert(id, ServiceDownloadFile { path, data.size(), -1, name });
    return id;
}

bool HandleDownloadRequest(const QString &method, ServiceCall &call, ServiceReply &reply)
{
    if (method == QLatin1String("records.file"))
        reply = RecordFile(call);
    else if (method == QLatin1String("downloads.get"))
        reply = GetFile(call);
    else if (method == QLatin1String("downloads.chunk"))
        reply = Chunk(call);
    else
        return false;
    return true;
}

} // namespace ks::chat
