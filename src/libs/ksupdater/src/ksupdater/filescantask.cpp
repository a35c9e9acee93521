#include "ksupdater/filescantask.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <openssl/evp.h>

#include <filesystem>
#include <memory>
#include <new>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("ksupdater.filescan")

namespace updater {

namespace {

constexpr qint64 kReadChunk = 1 << 20;

QString Md5Hex(const QByteArray &data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.constData(), size_t(data.size()), digest, &length, EVP_md5(), nullptr);
    return QString::fromLatin1(
        QByteArray::fromRawData(reinterpret_cast<const char *>(digest), int(length)).toHex());
}

struct DigestDeleter
{
    void operator()(EVP_MD_CTX *context) const { EVP_MD_CTX_free(context); }
};

/// The link's target exactly as stored, not resolved against anything.
QString RawLinkTarget(const QString &path)
{
    std::error_code error;
    const std::filesystem::path target =
        std::filesystem::read_symlink(QFile::encodeName(path).toStdString(), error);
    return error ? QString() : QFile::decodeName(QByteArray::fromStdString(target.native()));
}

} // namespace

FileScanTask::FileScanTask(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_thread(new (std::nothrow) QThread)
{
    if (!m_thread)
        return;
    m_thread->setObjectName(QStringLiteral("filescan"));
    connect(m_thread, &QThread::started, this, &FileScanTask::run, Qt::DirectConnection);
    connect(m_thread, &QThread::finished, this, &QObject::deleteLater, Qt::QueuedConnection);
}

FileScanTask::~FileScanTask()
{
    Abort(true);
    delete m_thread;
}

void FileScanTask::Scan()
{
    m_abort = false;
    if (!m_thread) {
        const QString text = QStringLiteral("Thread variable is NULL!");
        LOG_ERROR() << text;
        emit failed(NoThread, text);
        return;
    }
    m_thread->start(QThread::InheritPriority);
}

void FileScanTask::Abort(bool force)
{
    if (force)
        m_abort = true;
    if (m_thread && m_thread->isRunning()) {
        LOG_DEBUG() << "Waiting for the completion of the scanning thread...";
        m_thread->wait();
        LOG_DEBUG() << "Wait finished!";
    }
}

void FileScanTask::run()
{
    LOG_INFO() << QStringLiteral("Start scanning path '%1'...").arg(m_path);
    QElapsedTimer timer;
    timer.start();
    FileList files;
    const int code = ScanPath(m_path, QString(), files);
    if (code == 0) {
        LOG_INFO() << QStringLiteral("Scanning path '%1' finished in %2 msec, found %3 files.")
                          .arg(m_path)
                          .arg(timer.elapsed())
                          .arg(files.size());
        emit succesed(files);
    } else {
        const QString text =
            QStringLiteral("Scanning path '%1' failed with error '%2'!").arg(m_path).arg(code);
        LOG_ERROR() << text;
        emit failed(code, text);
    }
    QThread::currentThread()->quit();
}

int FileScanTask::ScanPath(const QString &folder, const QString &prefix, FileList &files) const
{
    if (!QFileInfo::exists(folder)) {
        LOG_WARN() << QStringLiteral("Path '%1' doesn't exists!").arg(folder);
        return 0;
    }
    // Dotfiles are part of a package like any other file.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
        QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        if (m_abort) {
            LOG_DEBUG() << "user abort detected!";
            return Aborted;
        }
        const QString name = prefix + entry.fileName();
        if (entry.isSymLink()) {
            files.append(LinkRecord(entry.filePath(), name));
        } else if (entry.isDir()) {
            const int code = ScanPath(entry.filePath(), name + QLatin1Char('/'), files);
            if (code != 0)
                return code;
        } else if (!entry.isFile()) {
            // Reading a FIFO or a device may never end; no package holds one.
            LOG_WARN() << QStringLiteral("Skipping special file '%1'").arg(entry.filePath());
        } else {
            const int code = ReadFile(entry.filePath(), name, files);
            if (code != 0)
                return code;
        }
    }
    return 0;
}

int FileScanTask::ReadFile(const QString &path, const QString &name, FileList &files) const
{
    QFile file(path);
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> context(EVP_MD_CTX_new());
    if (!context || !EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) ||
        !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        LOG_ERROR() << "Can't open file '" << path << "': " << file.errorString();
        return ReadFailed;
    }
    // Streamed in large pieces: packages hold files of hundreds of megabytes.
    QByteArray buffer(kReadChunk, Qt::Uninitialized);
    quint64 size = 0;
    for (;;) {
        const qint64 read = file.read(buffer.data(), kReadChunk);
        if (read < 0) {
            LOG_ERROR() << "Can't read file '" << path << "': " << file.errorString();
            return ReadFailed;
        }
        if (read == 0)
            break;
        EVP_DigestUpdate(context.get(), buffer.constData(), size_t(read));
        size += quint64(read);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest, &length);
    const QString md5 = QString::fromLatin1(
        QByteArray::fromRawData(reinterpret_cast<const char *>(digest), int(length)).toHex());
    files.append(File(name, md5, size, QString(), QString()));
    return 0;
}

File FileScanTask::LinkRecord(const QString &path, const QString &name)
{
    const QString target = RawLinkTarget(path);
    const File record(name, Md5Hex(target.toUtf8()), quint64(target.size()), QString(), target);
    LOG_DEBUG() << "Found symlink '" << name << "' --> '" << target << "'.";
    return record;
}

} // namespace updater
