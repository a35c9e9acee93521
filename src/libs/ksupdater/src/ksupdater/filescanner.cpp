#include "ksupdater/filescanner.h"

#include <new>

#include "common/logger/logger.h"
#include "ksupdater/filescantask.h"

KS_LOG_CATEGORY("ksupdater.filescan")

namespace updater {

FileScanner::FileScanner() = default;

FileScanner::FileScanner(const QString &path)
    : m_path(path)
{
}

FileScanner::~FileScanner()
{
    Abort(true);
}

void FileScanner::SetPath(const QString &path)
{
    m_path = path;
}

QString FileScanner::Path() const
{
    return m_path;
}

const FileList &FileScanner::Files() const
{
    return m_files;
}

bool FileScanner::Scan()
{
    LOG_DEBUG() << "Scan";
    RegisterFileListType();
    if (m_task) {
        m_task->disconnect(this);
        Abort(true);
    }
    m_files.clear();

    // A child, so that a task whose deferred deletion never ran still goes with us.
    auto *task = new (std::nothrow) FileScanTask(m_path, this);
    if (!task) {
        const QString text = QStringLiteral("Failed to create scan task!");
        LOG_CRIT() << text;
        emit failed(TaskNotCreated, text);
        return false;
    }
    // Reports of a replaced scan may already be queued: only the current run's count.
    const quint64 run = ++m_run;
    connect(
        task, &FileScanTask::succesed, this,
        [this, run](const FileList &files) {
            if (run == m_run)
                OnSuccessed(files);
        },
        Qt::QueuedConnection);
    connect(
        task, &FileScanTask::failed, this,
        [this, run](int errorCode, const QString &errorText) {
            if (run == m_run)
                emit failed(errorCode, errorText);
        },
        Qt::QueuedConnection);
    m_task = task;
    task->Scan();
    return true;
}

void FileScanner::Abort(bool force)
{
    if (!m_task)
        return;
    FileScanTask *task = m_task;
    m_task = nullptr;
    task->Abort(force);
    task->deleteLater();
}

void FileScanner::OnSuccessed(const FileList &files)
{
    LOG_DEBUG() << "Scan finished. Found " << files.size() << " files.";
    m_files = files;
    emit succesed();
}

} // namespace updater
