#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <atomic>

#include "ksupdater/file.h"

class QThread;

namespace updater {

/// One scan of a folder tree on a thread of its own. The object stays on its creator's
/// thread; only run() executes on the worker, which deletes the task once it has finished.
class FileScanTask : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReadFailed = 600302;
    static constexpr int Aborted = 600303;
    static constexpr int NoThread = 600304;

    explicit FileScanTask(const QString &path, QObject *parent = nullptr);
    ~FileScanTask() override;

signals:
    void succesed(const updater::FileList &files);
    void failed(int errorCode, const QString &errorText);

public slots:
    void Scan();
    /// With force the scan stops at the next entry; either way waits for the thread.
    void Abort(bool force = true);

private slots:
    void run();

private:
    int ScanPath(const QString &folder, const QString &prefix, FileList &files) const;
    int ReadFile(const QString &path, const QString &name, FileList &files) const;
    static File LinkRecord(const QString &path, const QString &name);

    const QString m_path;
    std::atomic_bool m_abort { false };
    QThread *m_thread;
};

} // namespace updater
