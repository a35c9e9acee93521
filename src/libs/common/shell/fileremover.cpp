#include "common/shell/fileremover.h"

#include <QtCore/QDir>

#include <new>

#include "common/logger/logger.h"
#include "common/shell/fileremovetask.h"

KS_LOG_CATEGORY("common.fileremove")

namespace common {

FileRemover::FileRemover(QObject *parent)
    : QObject(parent)
{
}

FileRemover::~FileRemover()
{
    // Tasks are children, so even one whose deferred deletion never ran goes with us.
    Abort(true);
}

bool FileRemover::Remove()
{
    LOG_DEBUG() << "Remove";
    if (m_task)
        m_task->disconnect(this);
    ++m_run;
    Abort(true);

    auto *task = new (std::nothrow) FileRemoveTask(m_files, m_directories, this);
    if (!task) {
        const QString text = QStringLiteral("Failed to create remove task!");
        LOG_CRIT() << text;
        emit failed(FileRemoveTask::TaskNotCreated, text);
        return false;
    }
    const quint64 run = m_run;
    connect(
        task, &FileRemoveTask::progress, this,
        [this, run](int current, int total) {
            if (run == m_run)
                emit progress(current, total);
        },
        Qt::QueuedConnection);
    connect(
        task, &FileRemoveTask::succesed, this,
        [this, run] {
            if (run == m_run)
                emit succesed();
        },
        Qt::QueuedConnection);
    connect(
        task, &FileRemoveTask::failed, this,
        [this, run](int errorCode, const QString &errorText) {
            if (run == m_run)
                emit failed(errorCode, errorText);
        },
        Qt::QueuedConnection);
    m_task = task;
    task->Remove();
    return true;
}

void FileRemover::Abort(bool force)
{
    if (!m_task)
        return;
    FileRemoveTask *task = m_task;
    m_task = nullptr;
    task->Abort(force);
    task->deleteLater();
}

void FileRemover::AddFile(const QString &filePath)
{
    m_files.append(QDir::toNativeSeparators(filePath));
}

void FileRemover::AddDirectory(const QString &dirPath)
{
    m_directories.append(QDir::toNativeSeparators(dirPath));
}

} // namespace common
