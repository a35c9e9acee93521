#include "common/shell/threadedtask.h"

#include <QtCore/QThread>

#include <new>

#include "common/logger/logger.h"

namespace common {

ThreadedTask::ThreadedTask(
    const char *const *category, const QString &kind, int noThreadCode, QObject *parent)
    : QObject(parent)
    , m_category(category)
    , m_kind(kind)
    , m_noThreadCode(noThreadCode)
{
    m_thread = new (std::nothrow) QThread;
    if (m_thread) {
        connect(m_thread, &QThread::started, this, &ThreadedTask::run, Qt::DirectConnection);
        connect(m_thread, &QThread::finished, this, &QObject::deleteLater, Qt::QueuedConnection);
    }
}

ThreadedTask::~ThreadedTask()
{
    if (m_thread) {
        m_abort = true;
        m_thread->wait();
        delete m_thread;
    }
}

void ThreadedTask::log(int level, const QString &text) const
{
    logger::Message(logger::GetLogger(), m_category, level, __FILE__, Q_FUNC_INFO, __LINE__)
            .stream()
        << text;
}

void ThreadedTask::Start()
{
    if (!m_thread) {
        const QString text = QStringLiteral("Thread variable is NULL!");
        log(logger::Error, text);
        emit failed(m_noThreadCode, text);
        return;
    }
    m_abort = false;
    m_thread->start(QThread::InheritPriority);
}

void ThreadedTask::StopRun(bool force)
{
    if (force)
        m_abort = true;
    if (m_thread && m_thread->isRunning()) {
        log(logger::Debug,
            QStringLiteral("Waiting for the completion of the %1 thread...").arg(m_kind));
        m_thread->wait();
        log(logger::Debug, QStringLiteral("Wait finished!"));
    }
}

bool ThreadedTask::AbortRequested() const
{
    if (!m_abort)
        return false;
    log(logger::Debug, QStringLiteral("user abort detected!"));
    return true;
}

int ThreadedTask::ListTree(const QString &root, QList<FileTree::Entry> &entries,
    bool grantOwnerAccess, int failedCode, int abortedCode) const
{
    FileTree::WalkOptions options;
    options.grantOwnerAccess = grantOwnerAccess;
    options.stop = [this] { return AbortRequested(); };
    switch (FileTree::List(root, entries, options)) {
    case FileTree::Walk::Done:
        return 0;
    case FileTree::Walk::Stopped:
        return abortedCode;
    case FileTree::Walk::Unlistable:
    case FileTree::Walk::Outside:
        break;
    }
    return failedCode;
}

void ThreadedTask::Finish(int code, const QString &failureText, const QString &successText)
{
    if (code != 0) {
        log(logger::Error, failureText);
        emit failed(code, failureText);
    } else {
        log(logger::Info, successText);
        emit succesed();
    }
    // No event loop runs on this thread: quitting now lets it finish right after run().
    QThread::currentThread()->quit();
}

} // namespace common
