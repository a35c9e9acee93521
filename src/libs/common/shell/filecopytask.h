#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "common/shell/threadedtask.h"

namespace common {

/// One run of the file copier, on a thread of its own. The object stays on the
/// copier's thread; only run() executes on the worker.
class FileCopyTask : public ThreadedTask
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
    // Stops the run before the members it reads go away.
    ~FileCopyTask() override { StopRun(true); }

public slots:
    void Copy() { Start(); }
    void Abort(bool force) { StopRun(force); }
    void Abort() { Abort(true); }

protected:
    void run() override;

private:
    struct Link
    {
        PathPair pair;
        QString sourceRoot; // the scanned folder it came from, empty for a queued link
    };

    int Scan();
    int ScanFolder(const QString &source, const QString &destination);
    int CopyAll();
    int BeforeCopy(const QString &source, const QString &destination);
    int CopyFile(const QString &source, const QString &destination);
    int CopySymlink(const QString &source, const QString &destination, const QString &sourceRoot);

    PathPairs m_files;
    PathPairs m_directories;
    QList<Link> m_symlinks;
};

} // namespace common
