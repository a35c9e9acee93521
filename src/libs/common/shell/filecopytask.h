#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>

class QThread;

namespace common {

/// One run of the file copier, on a thread of its own. The object stays on the
/// copier's thread; only run() executes on the worker.
class FileCopyTask : public QObject
{
    Q_OBJECT

public:
    using PathPair = QPair<QString, QString>;
    using PathPairs = QList<PathPair>;

    enum Error {
        NoError = 0,
        TaskNotCreated = 700101,
        SourceFolderMissing = 700102,
        SourceFileMissing = 700103,
        DestinationFolderNotCreated = 700104,
        Aborted = 700105,
        DestinationNotRemoved = 700106,
        CopyFailed = 700107,
        NoThread = 700108,
    };

    FileCopyTask(const PathPairs &files, const PathPairs &directories, const PathPairs &symlinks,
        QObject *parent = nullptr);
    ~FileCopyTask() override;

signals:
    void progress(int current, int total);
    void succesed();
    void failed(int errorCode, const QString &errorText);

public slots:
    void Copy();
    void Abort(bool force);
    void Abort() { Abort(true); }

private slots:
    void run();

private:
    struct Link
    {
        PathPair pair;
        QString sourceRoot; // the scanned folder it came from, empty for a queued link
    };

    bool AbortRequested() const;
    int Scan();
    int ScanPath(const QString &root, const QString &path, QStringList &files, QStringList &links);
    int CopyAll();
    int BeforeCopy(const QString &source, const QString &destination);
    int CopyFile(const QString &source, const QString &destination);
    int CopySymlink(const QString &source, const QString &destination, const QString &sourceRoot);

    PathPairs m_files;
    PathPairs m_directories;
    QList<Link> m_symlinks;
    std::atomic_bool m_abort { false };
    QThread *m_thread = nullptr;
};

} // namespace common
