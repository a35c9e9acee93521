/*
 * Hands out one random secret per user, kept in a file that all the user's programs share. Get
 * tries to read the file and creates it when it is missing; losing the creation to another process
 * leads back to reading. The helpers report through Outcome, where Missing means "try again" and
 * Failed comes with an error text. The file is checked through its open descriptor before its
 * content is used.
 */
#include "desktop/usersecret.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

namespace {

// Missing is not an error and leaves the error text unset; Failed ends Get at once.
enum class Outcome { Done, Missing, Failed };

QString systemError(const QString &what, const QString &path, int error)
{
    return QStringLiteral("%1 '%2': %3").arg(what, path, QString::fromLocal8Bit(strerror(error)));
}

// Closes the descriptor on every way out of a function. Copying is disabled because two owners
// would close the same number twice.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Gives up ownership: the destructor then sees -1 and does not close again.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

Outcome readSecret(const QString &path, QByteArray &secret, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link. The checks
    // below use the descriptor, so they concern the very file that is read, even if the path is
    // replaced meanwhile.
    Descriptor fd(::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT)
            return Outcome::Missing;
        *error = systemError(QStringLiteral("Cannot open the user secret"), path, errno);
        return Outcome::Failed;
    }
    struct stat info;
    if (::fstat(fd.get(), &info) != 0) {
        *error = systemError(QStringLiteral("Cannot inspect the user secret"), path, errno);
        return Outcome::Failed;
    }
    // A file planted by someone else would hand them the key.
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        *error =
            QStringLiteral("The user secret '%1' is not a regular file of this user").arg(path);
        return Outcome::Failed;
    }
    // Any permission bit for group or others is taken away: 0644 & 077 is 044, so the mode becomes
    // 0600, while 0600 & 077 is 0 and nothing changes.
    if ((info.st_mode & 077) != 0 && ::fchmod(fd.get(), S_IRUSR | S_IWUSR) != 0) {
        *error = systemError(QStringLiteral("Cannot restrict the user secret"), path, errno);
        return Outcome::Failed;
    }

    // One byte more than needed, so that a file that is too long shows: 40 bytes on disk fill 33
    // here and fail the size check, as a short file of 20 does.
    QByteArray buffer(UserSecret::Size + 1, '\0');
    qsizetype filled = 0;
    while (filled < buffer.size()) {
        const ssize_t got = ::read(fd.get(), buffer.data() + filled, buffer.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = systemError(QStringLiteral("Cannot read the user secret"), path, errno);
            return Outcome::Failed;
        }
        if (got == 0)
            break;
        filled += got;
    }
    if (filled != UserSecret::Size) {
        *error = QStringLiteral("The user secret '%1' is damaged").arg(path);
        return Outcome::Failed;
    }
    buffer.truncate(UserSecret::Size);
    secret = buffer;
    return Outcome::Done;
}

bool writeAll(int fd, const QByteArray &data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t put = ::write(fd, data.constData() + written, data.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a failure, since repeating it might never end.
        if (put <= 0)
            return false;
        written += put;
    }
    // The data must reach the disk before createSecret links the file under its final name.
    return ::fsync(fd) == 0;
}

bool makeFolder(const QString &folder, QString *error)
{
    QFileInfo info(folder);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("Cannot create the folder '%1'").arg(info.absolutePath());
        return false;
    }
    // Only the last folder gets mode 0700; its parents come from mkpath above. EEXIST is accepted
    // because an earlier run or another process may have made it, and its mode is then left as it
    // is.
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST) {
        *error = systemError(QStringLiteral("Cannot create the folder"), folder, errno);
        return false;
    }
    return true;
}

// Writes a fresh secret to a private temporary file and links it into place: the link fails
// when another process got there first, so every process ends up with one and the same secret,
// and nobody ever sees a partly written file.
Outcome createSecret(const QString &path, QByteArray &secret, QString *error)
{
    if (!makeFolder(QFileInfo(path).path(), error))
        return Outcome::Failed;

    // Placed beside the final path because a hard link cannot cross file systems. mkostemp
    // overwrites the X's in this array, which then holds the real name for the link and unlink
    // calls.
    QByteArray temporary = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        *error = systemError(QStringLiteral("Cannot create the user secret"), path, errno);
        return Outcome::Failed;
    }

    QByteArray fresh(UserSecret::Size, '\0');
    // Filled as 32 / 4 = 8 words of 32 bits from the system's random source.
    QRandomGenerator::system()->fillRange(
        reinterpret_cast<quint32 *>(fresh.data()), UserSecret::Size / int(sizeof(quint32)));
    const bool written = ::fchmod(fd.get(), S_IRUSR | S_IWUSR) == 0 && writeAll(fd.get(), fresh);
    // Saved now because the close that follows may change errno.
    const int writeError = errno;
    ::close(fd.release());

    Outcome outcome = Outcome::Failed;
    if (!written) {
        *error = systemError(QStringLiteral("Cannot write the user secret"), path, writeError);
    } else if (::link(temporary.constData(), QFile::encodeName(path).constData()) == 0) {
        secret = fresh;
        outcome = Outcome::Done;
    } else if (errno == EEXIST) {
        outcome = Outcome::Missing; // lost the race: read the winner's secret
    } else {
        *error = systemError(QStringLiteral("Cannot store the user secret"), path, errno);
    }
    ::unlink(temporary.constData());
    // On success, secret shares these bytes through Qt's implicit sharing; fill detaches first, so
    // the caller's copy is not zeroed.
    fresh.fill('\0');
    return outcome;
}

} // namespace

QString UserSecret::FilePath()
{
    // The generic location does not depend on the application's name, so different programs arrive
    // at the same file.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return {};
    return config + QStringLiteral("/kavro-solvek/user-secret");
}

QByteArray UserSecret::Get(QString *error)
{
    QString ignored;
    QString &reason = error ? *error : ignored;
    const QString path = FilePath();
    if (path.isEmpty()) {
        reason = QStringLiteral("There is no configuration folder for the user secret");
        return {};
    }

    QByteArray secret;
    // A lost race takes two rounds: the first finds no file and fails to link with EEXIST, the
    // second reads the other process's file. The limit ends the loop if the file is removed again
    // and again. On success the error text is not touched, so callers must test the returned
    // array.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Outcome outcome = readSecret(path, secret, &reason);
        if (outcome == Outcome::Missing)
            outcome = createSecret(path, secret, &reason);
        if (outcome == Outcome::Done)
            return secret;
        if (outcome == Outcome::Failed)
            return {};
    }
    reason = QStringLiteral("The user secret '%1' keeps disappearing").arg(path);
    return {};
}

} // namespace desktop
