#include "desktop/sharedmarker.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "desktop/processes.h"

// Named by path, not by a key derived from a file's inode (as System V IPC keys are), so two
// markers can never meet by a collision of their keys; a lock dies with its process, so a
// crashed holder leaves nothing behind.

namespace desktop {

namespace {

/// An open file, closed at the end of its scope. Close-on-exec: a program this process starts
/// must not inherit its markers.
class MarkerFile
{
public:
    explicit MarkerFile(const QString &path)
    {
        if (!path.isEmpty())
            m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC,
                S_IRUSR | S_IWUSR);
        if (m_fd < 0)
            m_error = path.isEmpty() ? QStringLiteral("No private runtime folder")
                                     : QStringLiteral("Cannot open %1: %2")
                                           .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~MarkerFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    MarkerFile(const MarkerFile &) = delete;
    MarkerFile &operator=(const MarkerFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    QString error() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};

int Flock(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

/// Holds the exclusive lock on the semaphore key's file for a scope.
class SemaphoreHold
{
public:
    explicit SemaphoreHold(const QString &key)
        : m_file(SharedMarker::FileFor(key))
    {
        m_acquired = m_file.isOpen() && Flock(m_file.fd(), LOCK_EX) == 0;
    }
    ~SemaphoreHold()
    {
        if (m_acquired)
            Flock(m_file.fd(), LOCK_UN);
    }
    SemaphoreHold(const SemaphoreHold &) = delete;
    SemaphoreHold &operator=(const SemaphoreHold &) = delete;

    bool acquired() const { return m_acquired; }
    QString error() const
    {
        return m_file.isOpen() ? QString::fromLocal8Bit(std::strerror(errno)) : m_file.error();
    }

private:
    MarkerFile m_file;
    bool m_acquired = false;
};

/// Whether an exclusive lock is refused: someone holds a shared one.
bool HeldByOthers(int fd)
{
    if (Flock(fd, LOCK_EX | LOCK_NB) == 0)
        return false;
    return errno == EWOULDBLOCK;
}

} // namespace

SharedMarker::SharedMarker(const QString &semaphoreKey, const QString &segmentKey)
    : m_semaphoreKey(semaphoreKey)
    , m_segmentKey(segmentKey)
{
}

SharedMarker::~SharedMarker()
{
    Release();
}

QString SharedMarker::UserKey(const QString &key)
{
    return key + QLatin1Char('-') + QString::number(Processes::CurrentUserId());
}

QString SharedMarker::FileFor(const QString &key)
{
    // Qt hands out the runtime folder only when it is this user's and owner-only.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._{}-]"));
    QString name = key;
    name.replace(unsafe, QStringLiteral("_"));
    return folder + QStringLiteral("/ks-marker-") + name;
}

SharedMarker::State SharedMarker::Acquire()
{
    Release();
    SemaphoreHold hold(m_semaphoreKey);
    if (!hold.acquired()) {
        m_error = hold.error();
        return State::Failed;
    }
    MarkerFile file(FileFor(m_segmentKey));
    if (!file.isOpen()) {
        m_error = file.error();
        return State::Failed;
    }
    const bool others = HeldByOthers(file.fd());
    // Under the semaphore nobody else tests or takes, so turning the exclusive lock into a
    // shared one (not atomic) cannot be overtaken.
    if (Flock(file.fd(), LOCK_SH | LOCK_NB) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return State::Failed;
    }
    m_fd = file.release();
    return others ? State::HeldElsewhere : State::Created;
}

void SharedMarker::Release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool SharedMarker::IsAttached() const
{
    return m_fd >= 0;
}

bool SharedMarker::IsHeld() const
{
    if (m_fd >= 0)
        return true;
    SemaphoreHold hold(m_semaphoreKey);
    MarkerFile file(FileFor(m_segmentKey));
    if (!file.isOpen())
        return false;
    return HeldByOthers(file.fd());
}

QString SharedMarker::ErrorString() const
{
    return m_error;
}

} // namespace desktop
