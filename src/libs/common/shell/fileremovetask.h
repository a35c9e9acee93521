#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "common/shell/threadedtask.h"

namespace common {

/// One run of the file remover, on a thread of its own. The object stays on the
/// remover's thread; only run() executes on the worker.
class FileRemoveTask : public ThreadedTask
{
    Q_OBJECT

public:
    enum Error {
        NoError = 0,
        TaskNotCreated = 700201,
        Aborted = 700202,
        FolderNotRemoved = 700203,
        FileNotRemoved = 700204,
        NoThread = 700205,
    };

    FileRemoveTask(
        const QStringList &files, const QStringList &directories, QObject *parent = nullptr);
    // Stops the run before the members it reads go away.
    ~FileRemoveTask() override { StopRun(true); }

public slots:
    void Remove() { Start(); }
    void Abort(bool force) { StopRun(force); }
    void Abort() { Abort(true); }

protected:
    void run() override;

private:
    int Scan();
    int ScanFolder(const QString &root);
    int RemoveAll();
    int RemoveFile(const QString &path);
    int RemoveDirectory(const QString &path);

    QStringList m_files;
    QStringList m_directories;
};

} // namespace common
