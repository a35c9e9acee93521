#pragma once

// Helpers shared by the file command, copier and remover tests.

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QMutex>
#include <QtCore/QProcess>
#include <QtCore/QSemaphore>
#include <QtCore/QStorageInfo>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtTest/QTest>

#include <atomic>
#include <functional>

#include "common/logger/logger.h"

namespace filetest {

/// Everything a copier or remover reported, checked to arrive on the test's own thread.
template<typename Task>
struct Outcome
{
    QList<QPair<int, int>> progress;
    int succeeded = 0;
    QList<QPair<int, QString>> failures;
    bool offThread = false;

    void watch(Task &task)
    {
        QThread *owner = QThread::currentThread();
        QObject::connect(&task, &Task::progress, &task, [this, owner](int c, int t) {
            offThread |= QThread::currentThread() != owner;
            progress.append({ c, t });
        });
        QObject::connect(&task, &Task::succesed, &task, [this, owner] {
            offThread |= QThread::currentThread() != owner;
            ++succeeded;
        });
        QObject::connect(&task, &Task::failed, &task, [this, owner](int code, const QString &text) {
            offThread |= QThread::currentThread() != owner;
            failures.append({ code, text });
        });
    }
    int reports() const { return succeeded + int(failures.size()); }
};

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(content) == content.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

/// Every entry below root (links not followed), each described by kind and
/// content: files by size and hash, links by their target relative to root when
/// it lies inside, else by the absolute target.
inline QMap<QString, QString> listTree(const QString &root)
{
    QMap<QString, QString> tree;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = base.relativeFilePath(path);
        if (info.isSymLink()) {
            const QString target = info.symLinkTarget();
            const QString inside = base.relativeFilePath(target);
            tree[relative] = inside.startsWith(QLatin1String(".."))
                ? QStringLiteral("link-abs:") + target
                : QStringLiteral("link:") + inside;
        } else if (info.isDir()) {
            tree[relative] = QStringLiteral("dir");
        } else if (!info.isFile()) {
            tree[relative] = QStringLiteral("special"); // reading a FIFO would block
        } else {
            const QByteArray content = readFile(path);
            tree[relative] =
                QStringLiteral("file:%1:%2")
                    .arg(content.size())
                    .arg(QString::fromLatin1(
                        QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex()));
        }
    }
    return tree;
}

/// Gives the owner full access to every folder below root again, so a
/// temporary folder can be cleaned up after a test made parts read-only.
inline void unlockTree(const QString &root)
{
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (QFileInfo(root).isDir() && !QFileInfo(root).isSymLink())
        QFile::setPermissions(root, QFile::permissions(root) | all);
    QDirIterator it(
        root, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!QFileInfo(path).isSymLink())
            QFile::setPermissions(path, QFile::permissions(path) | all);
    }
}

/// A temporary folder for a test program, emptied before each test function, and the
/// paths inside it.
class Scratch
{
public:
    QString root() const { return m_dir.path(); }
    QString path(const QString &relative) const
    {
        return m_dir.path() + QLatin1Char('/') + relative;
    }
    /// Empties the folder, what a test made read-only and paths too long to name included.
    bool resetScratch()
    {
        QProcess::execute(QStringLiteral("rm"), { QStringLiteral("-rf"), m_dir.path() });
        return m_dir.isValid() && QDir().mkpath(m_dir.path());
    }

    ~Scratch() { resetScratch(); }

private:
    QTemporaryDir m_dir;
};

/// Whether the task started and then made its one report within a minute.
template<typename Task>
bool reported(bool started, const Outcome<Task> &outcome)
{
    return started && QTest::qWaitFor([&] { return outcome.reports() > 0; }, 60000);
}

/// A sample tree: dotfiles, a file and a folder whose names begin with dots,
/// nested folders, an empty folder, a larger binary file and four links: one
/// inside the tree, one back to the root (a cycle), one to `outside`, one broken.
/// With readOnly, also a read-only folder holding a read-only file.
inline bool buildTree(const QString &root, const QString &outside, bool readOnly)
{
    QByteArray binary(300 * 1024, Qt::Uninitialized);
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((qint64(i) * 7919) % 251);
    bool ok = writeFile(root + QStringLiteral("/a.txt"), "alpha") &&
        writeFile(root + QStringLiteral("/.hidden"), "secret") &&
        writeFile(root + QStringLiteral("/.hdir/inner"), "inner") &&
        writeFile(root + QStringLiteral("/sub/deep/x.bin"), binary) &&
        writeFile(root + QStringLiteral("/sub/..dots"), "dots") &&
        QDir().mkpath(root + QStringLiteral("/empty")) &&
        QFile::link(QStringLiteral("../a.txt"), root + QStringLiteral("/sub/toA")) &&
        QFile::link(QStringLiteral(".."), root + QStringLiteral("/sub/loop")) &&
        QFile::link(outside, root + QStringLiteral("/ext")) &&
        QFile::link(QStringLiteral("missing-target"), root + QStringLiteral("/broken"));
    if (ok && readOnly) {
        const QString folder = root + QStringLiteral("/ro");
        ok = writeFile(folder + QStringLiteral("/locked.txt"), "locked") &&
            QFile::setPermissions(folder + QStringLiteral("/locked.txt"),
                QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther) &&
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    return ok;
}

/// Whether the two folders are on different mounts (rename cannot cross them).
inline bool onDifferentMounts(const QString &first, const QString &second)
{
    const QStorageInfo a(first);
    const QStorageInfo b(second);
    return a.isValid() && b.isValid() && a.rootPath() != b.rootPath();
}

/// Folders nested below base until their path is longer than the system takes (4096
/// bytes): a path nobody can name, the superuser included. Made step by step from the
/// current folder; returns the deepest path, or nothing when it could not be made.
inline QString makeUnnamablePath(const QString &base)
{
    const QString saved = QDir::currentPath();
    const QString name(200, QLatin1Char('d'));
    QString path = base;
    bool made = QDir().mkpath(base) && QDir::setCurrent(base);
    while (made && path.size() <= 4200) {
        made = QDir().mkdir(name) && QDir::setCurrent(name);
        path += QLatin1Char('/') + name;
    }
    QDir::setCurrent(saved);
    return made ? path : QString();
}

/// Logger that keeps every record and lets a test act on records as they are
/// written, on whichever thread writes them.
class HookLogger final : public common::logger::ILogger
{
public:
    struct Record
    {
        int level;
        QString category;
        QString text;
    };

    HookLogger()
        : m_previous(common::logger::SetLogger(this))
    {
    }
    ~HookLogger() override { common::logger::SetLogger(m_previous); }

    /// Set before the work starts; called for every record.
    std::function<void(const QString &text)> hook;

    QList<Record> records() const
    {
        QMutexLocker lock(&m_mutex);
        return m_records;
    }
    QStringList texts(const QString &category = QString(), int level = -1) const
    {
        QStringList found;
        for (const Record &record : records()) {
            if ((category.isEmpty() || record.category == category) &&
                (level < 0 || record.level == level))
                found.append(record.text);
        }
        return found;
    }
    bool contains(const QString &fragment) const
    {
        for (const Record &record : records()) {
            if (record.text.contains(fragment))
                return true;
        }
        return false;
    }

    void Log(const common::logger::IMessage *message) override
    {
        const char *const *category = message->Category();
        const Record record { message->Level(),
            category && *category ? QString::fromUtf8(*category) : QString(), *message->Text() };
        {
            QMutexLocker lock(&m_mutex);
            m_records.append(record);
        }
        if (hook)
            hook(record.text);
    }
    int Level() const override { return common::logger::Debug; }
    void SetLevel(int) override { }
    bool SourceLocation() const override { return false; }
    void SetSourceLocation(bool) override { }
    bool Configure(int, int, int, const QString &, const QString &, const QString &,
        const QString &, const QString &, quint64, int) override
    {
        return true;
    }
    bool ConfigureFromFile(const QString &) override { return false; }
    void Release() override { }
    void EnableFileAppenders(bool) override { }

private:
    mutable QMutex m_mutex;
    QList<Record> m_records;
    common::logger::ILogger *m_previous;
};

/// Holds a worker inside the record of a finished entry (the n-th one) until the
/// owner's thread has asked it to stop (recognised by the owner's "Waiting for" record).
struct Gate
{
    QSemaphore reached;
    QSemaphore resume;
    std::atomic_int remaining { 1 };

    void install(HookLogger &logger, const QString &entryDone, int occurrence = 1)
    {
        remaining = occurrence;
        logger.hook = [this, entryDone](const QString &text) {
            if (text.startsWith(entryDone) && remaining.fetch_sub(1) == 1) {
                reached.release();
                resume.acquire();
            } else if (text.startsWith(QLatin1String("Waiting for the completion"))) {
                resume.release();
            }
        };
    }
    bool waitReached() { return reached.tryAcquire(1, 60000); }
};

} // namespace filetest
