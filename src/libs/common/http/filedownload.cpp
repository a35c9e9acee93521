/*
 * Downloads a URL into a ".part" file beside the target, checks size and MD5, and renames it into
 * place. Start() opens the part file and sends the request; progress and reply signals lead to
 * WriteReceived(), which judges the answer once per try and then appends data. The request's end
 * leads to checking and renaming, and failures go through Retry(), which waits on a timer and
 * calls Start() again. Between tries, m_resumeOffset and m_validator carry what is needed to
 * continue a partial file, while m_tryOffset holds where the current try began.
 */
#include "common/http/filedownload.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtNetwork/QNetworkReply>

#include <atomic>
#include <filesystem>

#include "common/http/ihttprequest.h"
#include "common/logger/logger.h"

KS_LOG_CATEGORY("common.download");

namespace common::http {

namespace {

constexpr int DefaultTimeout = 30;
constexpr int RetryDelayMs = 5000;
// What the network layer may read ahead of the file: a large or endless body costs a bounded
// buffer, never its own size.
constexpr qint64 ReadAheadBytes = 512 * 1024;

const QString NoRequestText = QStringLiteral("Can't start download: request doesn't exist!");
const QString RequestFailedText = QStringLiteral("Can't start download: request failed!");
const QString PrepareFailedText = QStringLiteral("Can't prepare file!");
const QString WriteFailedText = QStringLiteral("Can't write file!");
const QString VerificationFailedText = QStringLiteral("Download verification failed!");

// Codes the download itself passes to failed(); errors reported by the request are forwarded with
// their own numbers. PrepareFailed also covers failed writes and the final rename.
enum ErrorCode {
    NoRequest = 900100,
    RequestFailed = 900101,
    PrepareFailed = 900102,
    VerificationFailed = 900103,
};

quint64 NextId()
{
    // Atomic, so downloads created on different threads still get distinct ids.
    static std::atomic<quint64> next { 100000 };
    return next++;
}

/// Streams the file through the digest rather than reading a package into memory at once.
QString Md5Of(QFile &file)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

/// Network-layer failures (connection, time-out, closed connection) rather than an answer.
bool IsTransportFailure(int error)
{
    // Both bounds are exclusive: TimeoutError (4) counts as a transport failure, while
    // ProxyConnectionRefusedError (101) and ContentNotFoundError (203) do not. Only a transport
    // failure lets OnRequestError() keep the partial file.
    return error > QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
}

/// The first byte position of a "Content-Range: bytes first-last/total" header, or -1.
qint64 RangeStart(const QNetworkReply *reply)
{
    const QByteArray range = reply->rawHeader("Content-Range").trimmed();
    if (!range.startsWith("bytes "))
        return -1;
    bool ok = false;
    const qint64 first = range.mid(6).split('-').first().toLongLong(&ok);
    return ok ? first : -1;
}

/// A strong validator of the reply's entity for "If-Range": its ETag, else Last-Modified.
QByteArray ValidatorOf(const QNetworkReply *reply)
{
    const QByteArray tag = reply->rawHeader("ETag");
    // A weak tag ("W/...") promises equivalent content, not identical bytes, so it cannot vouch
    // for appending to a partial file. The result is empty when neither header is present.
    if (!tag.isEmpty() && !tag.startsWith("W/"))
        return tag;
    return reply->rawHeader("Last-Modified");
}

} // namespace

IFileDownload::IFileDownload(QObject *parent)
    : QObject(parent)
{
}

IFileDownload::~IFileDownload() = default;

IFileDownload *CreateFileDownload(QNetworkAccessManager *manager, QObject *parent)
{
    // With a null parent the caller owns the object; otherwise the parent deletes it.
    auto *download = new FileDownload(manager);
    download->setParent(parent);
    return download;
}

FileDownload::FileDownload(QNetworkAccessManager *manager, QObject *parent)
    : IFileDownload(parent)
    , m_id(NextId())
{
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(RetryDelayMs);
    // A retry is simply another Start(), which picks up the offset kept by CloseFile().
    connect(&m_retryTimer, &QTimer::timeout, this, &FileDownload::Start);
    CreateRequest(manager);
}

FileDownload::~FileDownload()
{
    // A download given up half-way leaves nothing behind (a finished one has no part file).
    m_file.reset();
    // The file is closed first because Windows does not delete an open file. Without a path there
    // is no part file to remove.
    if (!m_filePath.isEmpty())
        QFile::remove(PartPath());
}

void FileDownload::CreateRequest(QNetworkAccessManager *manager)
{
    // The one request object serves every try. If it could not be created, m_request stays null,
    // which the methods below check before using it.
    m_request = CreateHttpRequest(manager, this);
    if (!m_request) {
        LOG_CRIT() << LogPrefix() << "Failed to create HTTP request!";
        return;
    }
    m_request->SetTimeout(DefaultTimeout);
    // The file must hold the bytes as published, so its size and MD5 can match.
    m_request->SetRawHeader(QStringLiteral("Accept-Encoding"), QStringLiteral("identity"));
    connect(m_request, &IHttpRequest::replyFinished, this, &FileDownload::OnReplyFinished);
    connect(m_request, &IHttpRequest::requestError, this, &FileDownload::OnRequestError);
    connect(m_request, &IHttpRequest::requestFinished, this, &FileDownload::OnRequestFinished);
    connect(m_request, &IHttpRequest::downloadProgress, this, &FileDownload::OnDownloadProgress);
}

const quint64 &FileDownload::Id() const
{
    return m_id;
}

void FileDownload::SetUrl(const QUrl &url)
{
    if (!m_request) {
        LOG_CRIT() << LogPrefix() << "Can't set URL - request doesn't exist!";
        return;
    }
    m_request->SetUrl(url);
}

QUrl FileDownload::Url() const
{
    return m_request ? m_request->GetUrl() : QUrl();
}

void FileDownload::SetFilePath(const QString &path)
{
    m_filePath = path;
}

QString FileDownload::FilePath() const
{
    return m_filePath;
}

void FileDownload::SetSize(qint64 size)
{
    m_size = size;
}

qint64 FileDownload::Size() const
{
    return m_size;
}

void FileDownload::SetMD5(const QString &md5)
{
    m_md5 = md5;
}

QString FileDownload::MD5() const
{
    return m_md5;
}

void FileDownload::SetAttemptCount(quint32 count)
{
    m_attemptCount = count;
}

quint32 FileDownload::AttemptCount() const
{
    return m_attemptCount;
}

void FileDownload::SetTimeout(int seconds)
{
    if (!m_request) {
        LOG_CRIT() << LogPrefix() << "Can't set timeout - request doesn't exist!";
        return;
    }
    m_request->SetTimeout(seconds);
}

int FileDownload::Timeout() const
{
    return m_request ? m_request->GetTimeout() : DefaultTimeout;
}

bool FileDownload::isRunning() const
{
    // The retry timer is not consulted, so a pending retry does not count as running.
    return m_request && m_request->isRunning();
}

bool FileDownload::IgnoreSSLErrors() const
{
    return m_request && m_request->IgnoreSSLErrors();
}

void FileDownload::SetIgnoreSSLErrors(bool ignore)
{
    if (!m_request) {
        LOG_CRIT() << LogPrefix() << "Can't set ignoring SSL errors - request doesn't exist!";
        return;
    }
    m_request->SetIgnoreSSLErrors(ignore);
}

QFileDevice::Permissions FileDownload::Permissions() const
{
    return m_permissions;
}

void FileDownload::SetPermissions(QFileDevice::Permissions permissions)
{
    m_permissions = permissions;
}

void FileDownload::SetRetryDelay(int milliseconds)
{
    m_retryTimer.setInterval(milliseconds);
}

bool FileDownload::Start()
{
    LOG_DEBUG() << LogPrefix() << "Trying to start download...";
    if (!m_request) {
        LOG_CRIT() << LogPrefix() << NoRequestText;
        emit failed(NoRequest, NoRequestText);
        return false;
    }
    // Checked before PrepareFile(), which would otherwise close the file the running try is still
    // writing.
    if (m_request->isRunning()) {
        LOG_CRIT() << LogPrefix() << "Can't start download: request already started!";
        return false;
    }
    m_retryTimer.stop(); // a start by the owner replaces a pending retry
    if (!PrepareFile(m_filePath)) {
        emit failed(PrepareFailed, PrepareFailedText);
        return false;
    }
    // The validator makes a server that changed the file since send all of it again.
    const bool resuming = m_tryOffset > 0;
    // Both headers are set anew for every try because the request object is reused. With 4096
    // bytes kept, Range becomes "bytes=4096-". If-Range stays empty when only an MD5 vouches for
    // the partial file.
    m_request->SetRawHeader(QStringLiteral("Range"),
        resuming ? QStringLiteral("bytes=%1-").arg(m_tryOffset) : QString());
    m_request->SetRawHeader(
        QStringLiteral("If-Range"), resuming ? QString::fromLatin1(m_validator) : QString());
    if (!m_request->Get()) {
        LOG_CRIT() << LogPrefix() << RequestFailedText;
        // Nothing has been received yet, so the bytes of an earlier try stay usable for the next
        // start.
        CloseFile(true);
        emit failed(RequestFailed, RequestFailedText);
        return false;
    }
    // The limit can only be set once Get() has created the reply. WriteReceived() must keep
    // draining this buffer, since a full one holds up the transfer.
    if (QNetworkReply *reply = m_request->Reply())
        reply->setReadBufferSize(ReadAheadBytes);
    return true;
}

void FileDownload::Abort()
{
    if (!m_request) {
        LOG_CRIT() << LogPrefix() << "Can't abort request - request doesn't exist!";
        return;
    }
    // Bytes already accepted stay in the part file, so a later Start() can continue from them;
    // they are removed when the object is destroyed.
    m_request->Abort();
    m_retryTimer.stop();
    CloseFile(m_body == Body::Write);
}

QString FileDownload::PartPath() const
{
    return QFileInfo(m_filePath).absoluteFilePath() + QLatin1String(".part");
}

QString FileDownload::LogPrefix() const
{
    return QStringLiteral("[%1, %2]: ").arg(m_id).arg(m_attemptNumber);
}

bool FileDownload::PrepareFile(const QString &path)
{
    if (m_file) {
        LOG_DEBUG() << LogPrefix() << "closing previously open file '" << m_file->fileName()
                    << "'.";
        // Closing also records the resume offset that is compared with the file size further down.
        CloseFile(m_body == Body::Write);
    }
    if (path.isEmpty()) {
        LOG_CRIT() << LogPrefix() << "Failed to open file ''!";
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        LOG_CRIT() << LogPrefix() << "Failed to create directory '" << folder << "'!";
        return false;
    }

    auto file = std::make_unique<QFile>(PartPath());
    // Resume only onto exactly what the last try left.
    const bool resume = m_resumeOffset > 0 && file->size() == m_resumeOffset;
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (resume ? QIODevice::Append : QIODevice::Truncate);
    if (!file->open(mode)) {
        LOG_CRIT() << LogPrefix() << "Failed to open file '" << file->fileName() << "'!";
        LOG_ERROR() << LogPrefix() << "I/O error: '" << file->errorString() << "'.";
        return false;
    }
    // The requested permissions are added to those the file already has. Failure is only logged,
    // as the content is unaffected.
    if (!file->setPermissions(file->permissions() | m_permissions)) {
        LOG_ERROR() << LogPrefix() << "Failed to set permissions to file '" << file->fileName()
                    << "'!";
        LOG_ERROR() << LogPrefix() << "I/O error: '" << file->errorString() << "'.";
    }
    // The resume offset is used up here and set again only by CloseFile(). The validator belongs
    // to the old bytes, so it is cleared when they are discarded.
    m_tryOffset = resume ? m_resumeOffset : 0;
    if (!resume)
        m_validator.clear();
    m_resumeOffset = 0;
    m_body = Body::Undecided;
    m_file = std::move(file);
    return true;
}

FileDownload::Body FileDownload::DecideBody(QNetworkReply *reply)
{
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status code, the arrival of data is the only sign of an answer; until then the
    // decision stays open and is taken again on the next call.
    if (!statusAttribute.isValid()) // no answer yet, or a scheme without status codes
        return reply->bytesAvailable() > 0 ? Body::Write : Body::Undecided;
    const int status = statusAttribute.toInt();
    // A partial answer is usable only if it begins where the file ends. With 400 bytes kept,
    // "bytes 400-999/1000" is written, while a range starting at 0 is ignored, as appending it
    // would corrupt the file.
    if (status == 206)
        return m_tryOffset > 0 && RangeStart(reply) == m_tryOffset ? Body::Write : Body::Ignore;
    if (status >= 200 && status < 300) {
        m_validator = ValidatorOf(reply);
        if (m_tryOffset > 0) {
            LOG_DEBUG() << LogPrefix() << "server sends the whole file again.";
            // The file was opened for appending, so after the truncation writes begin at position
            // 0. Resetting m_tryOffset keeps the size check and progress figures in step.
            m_file->resize(0);
            m_tryOffset = 0;
        }
        return Body::Write;
    }
    return Body::Ignore; // an error page is the request's to report
}

// Returns false only when it has stopped the try, for too much data or a failed write; the caller
// must then report no progress. A missing file or reply, or an ignored body, returns true.
bool FileDownload::WriteReceived()
{
    if (!m_file) {
        LOG_CRIT() << LogPrefix() << "missing file to write!";
        return true;
    }
    QNetworkReply *reply = m_request ? m_request->Reply() : nullptr;
    if (!reply) {
        LOG_CRIT() << LogPrefix() << "can't access to reply!";
        return true;
    }
    // Decided once per try; PrepareFile() sets it back to Undecided.
    if (m_body == Body::Undecided)
        m_body = DecideBody(reply);
    if (m_body != Body::Write)
        return true;
    // Must come before readAll(), so that bytes beyond the declared size never reach the file.
    if (Oversized(reply)) {
        RefuseOversized();
        return false;
    }

    const QByteArray data = reply->readAll();
    if (data.isEmpty())
        return true;
    const qint64 written = m_file->write(data);
    LOG_DEBUG() << LogPrefix() << "readed from device " << data.size() << ", written " << written
                << " bytes.";
    if (written == data.size())
        return true;

    LOG_ERROR() << LogPrefix() << "I/O error: '" << m_file->errorString() << "'.";
    m_request->Abort();
    // After a failed write the file's content is uncertain, so the next try starts from zero.
    CloseFile(false);
    Retry(PrepareFailed, WriteFailedText);
    return false;
}

bool FileDownload::Oversized(QNetworkReply *reply) const
{
    // Refused as it comes, by what the server announces or holds ready, before it is read.
    if (m_size < 0)
        return false;
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // Content-Length covers only this reply's body, so the resumed part is added. For a declared
    // size of 1000 with 400 bytes kept, 600 announced bytes pass and 601 are refused.
    if (announced.isValid() && m_tryOffset + announced.toLongLong() > m_size)
        return true;
    // Catches replies that announce no length: bytes already in the file plus those waiting in the
    // buffer must not exceed the declared size.
    return m_file->size() + reply->bytesAvailable() > m_size;
}

void FileDownload::RefuseOversized()
{
    LOG_ERROR() << LogPrefix() << "more than the declared " << m_size
                << " bytes, download stopped.";
    // Not a passing fault: no other try.
    m_request->Abort();
    // Stopping the timer after the abort also cancels a retry started by a signal raised during
    // the abort.
    m_retryTimer.stop();
    CloseFile(false);
    QFile::remove(PartPath());
    emit failed(VerificationFailed, VerificationFailedText);
}

void FileDownload::CloseFile(bool keepForResume)
{
    // Returning early leaves m_resumeOffset alone, so an abort while a retry is pending keeps the
    // offset recorded earlier.
    if (!m_file)
        return;
    // The size must be read before the reset destroys the file object.
    const qint64 size = m_file->size();
    m_file.reset();
    // Resume only when the server can tell us the file is unchanged, or the MD5 will.
    const bool verifiable = !m_validator.isEmpty() || !m_md5.isEmpty();
    m_resumeOffset = keepForResume && verifiable && size > 0 ? size : 0;
}

void FileDownload::OnReplyFinished()
{
    // What arrived after the last progress report.
    if (m_file)
        WriteReceived();
}

void FileDownload::OnDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    LOG_DEBUG() << LogPrefix() << "download progress: bytesReceived=" << bytesReceived
                << ", bytesTotal=" << bytesTotal << ".";
    // Writing comes first because it may set m_tryOffset to 0 when the server sends the whole file
    // again.
    if (!WriteReceived())
        return;
    // A resumed reply counts only its own bytes: with 400 kept, 100 of 600 is reported as 500 of
    // 1000. A negative total means an unknown length and is passed on unchanged.
    emit progress(
        m_tryOffset + bytesReceived, bytesTotal < 0 ? bytesTotal : m_tryOffset + bytesTotal);
}

void FileDownload::OnRequestError(int error, const QString &errorDesc)
{
    LOG_ERROR() << LogPrefix() << "Failed with error " << error << ", (" << errorDesc << ").";
    // The partial file is kept only if the connection broke while a usable body was being written.
    CloseFile(IsTransportFailure(error) && m_body == Body::Write);
    Retry(error, errorDesc);
}

void FileDownload::OnRequestFinished(const QString &)
{
    // An undecided body counts as accepted, so a reply without data is judged by CheckDownload()
    // alone.
    const bool accepted = m_body != Body::Ignore;
    // Closing flushes the data before the part file is reopened for checking. Nothing is kept for
    // resuming, because bytes that fail the check must be fetched again.
    CloseFile(false);
    if (!accepted || !CheckDownload()) {
        Retry(VerificationFailed, VerificationFailedText);
        return;
    }
    if (!CommitFile()) {
        Retry(PrepareFailed, WriteFailedText);
        return;
    }
    emit complete();
}

bool FileDownload::CheckDownload()
{
    QFile file(PartPath());
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR() << LogPrefix() << "Checking download failed to open file '" << file.fileName()
                    << "'.";
        return false;
    }
    // A negative size or an empty MD5 turns that check off. The size is compared first, as it
    // needs no reading of the file.
    if (m_size >= 0 && file.size() != m_size) {
        LOG_ERROR() << LogPrefix() << "Checking download failed by size! Expected " << m_size
                    << " bytes, downloaded " << file.size() << " bytes.";
        return false;
    }
    if (!m_md5.isEmpty()) {
        const QString actual = Md5Of(file);
        if (actual.compare(m_md5, Qt::CaseInsensitive) != 0) {
            LOG_ERROR() << LogPrefix() << "Checking download failed by checksum! Expected '"
                        << m_md5 << "', downloaded '" << actual << "'.";
            return false;
        }
    }
    return true;
}

bool FileDownload::CommitFile()
{
    // rename() replaces the target in one step; the old file stays until then.
    std::error_code error;
    // Both paths lie in the same directory, so the rename need not copy data across file systems.
    // The error_code overload reports failure without throwing.
    std::filesystem::rename(QFileInfo(PartPath()).filesystemAbsoluteFilePath(),
        QFileInfo(m_filePath).filesystemAbsoluteFilePath(), error);
    if (error) {
        LOG_ERROR() << LogPrefix() << "Failed to move the download into '" << m_filePath
                    << "': " << QString::fromStdString(error.message());
        return false;
    }
    return true;
}

void FileDownload::Retry(int error, const QString &text)
{
    // With a count of 3, a failure on attempt 2 schedules attempt 3, and a failure on attempt 3 is
    // final. Only the final failure emits failed().
    if (m_attemptNumber < m_attemptCount) {
        LOG_DEBUG() << LogPrefix() << "Retrying download...";
        ++m_attemptNumber;
        m_retryTimer.start();
        return;
    }
    LOG_ERROR() << LogPrefix() << "Downloading failed. No more tries.";
    // The offset is cleared along with the part file, so a later Start() begins from zero.
    m_resumeOffset = 0;
    QFile::remove(PartPath());
    emit failed(error, text);
}

} // namespace common::http
