#include "common/shell/filecopier.h"

#include <QtCore/QDir>

#include <new>

#include "common/logger/logger.h"
#include "common/shell/filecopytask.h"

KS_LOG_CATEGORY("common.filecopy")

namespace common {

FileCopier::FileCopier(QObject *parent)
    : QObject(parent)
{
}

FileCopier::~FileCopier()
{
    // Tasks are children, so even one whose deferred deletion never ran goes with us.
    Abort(true);
}

bool FileCopier::Copy()
{
    LOG_DEBUG() << "Copy";
    if (m_task)
        m_task->disconnect(this);
    ++m_run;
    Abort(true);

    auto *task = new (std::nothrow) FileCopyTask(m_files, m_directories, m_symlinks, this);
    if (!task) {
        const QString text = QStringLiteral("Failed to create copy task!");
        LOG_CRIT() << text;
        emit failed(FileCopyTask::TaskNotCreated, text);
        return false;
    }
    const quint64 run = m_run;
    connect(
        task, &FileCopyTask::progress, this,
        [this, run](int current, int total) {
            if (run == m_run)
                emit progress(current, total);
        },
        Qt::QueuedConnection);
    connect(
        task, &FileCopyTask::succesed, this,
        [this, run] {
            if (run == m_run)
                emit succesed();
        },
        Qt::QueuedConnection);
    connect(
        task, &FileCopyTask::failed, this,
        [this, run](int errorCode, const QString &errorText) {
            if (run == m_run)
                emit failed(errorCode, errorText);
        },
        Qt::QueuedConnection);
    m_task = task;
    task->Copy();
    return true;
}

void FileCopier::Abort(bool force)
{
    if (!m_task)
        return;
    FileCopyTask *task = m_task;
    m_task = nullptr;
    task->Abort(force);
    task->deleteLater();
}

void FileCopier::AddSymlink(const QString &fileSourcePath, const QString &fileDestPath)
{
    m_symlinks.append(
        { QDir::toNativeSeparators(fileSourcePath), QDir::toNativeSeparators(fileDestPath) });
}

void FileCopier::AddFile(const QString &fileSourcePath, const QString &fileDestPath)
{
    m_files.append(
        { QDir::toNativeSeparators(fileSourcePath), QDir::toNativeSeparators(fileDestPath) });
}

void FileCopier::AddDirectory(const QString &dirSourcePath, const QString &dirDestPath)
{
    m_directories.append(
        { QDir::toNativeSeparators(dirSourcePath), QDir::toNativeSeparators(dirDestPath) });
}

} // namespace common
