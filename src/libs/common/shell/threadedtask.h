#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <atomic>

#include "common/shell/filetree.h"

class QThread;

namespace common {

/// One run of a background file operation on a thread of its own, without an
/// event loop. The object stays on its owner's thread; only run() executes on the
/// worker. It deletes itself once the thread has finished.
class ThreadedTask : public QObject
{
    Q_OBJECT

public:
    ~ThreadedTask() override;

signals:
    void progress(int current, int total);
    void succesed();
    void failed(int errorCode, const QString &errorText);

protected:
    /// `category` is the address of the derived file's log category, `kind` names
    /// the operation in log lines ("copier", "remover").
    ThreadedTask(
        const char *const *category, const QString &kind, int noThreadCode, QObject *parent);

    void Start();
    void StopRun(bool force);
    bool AbortRequested() const;
    /// Lists the tree below root (FileTree::List), stopping when an abort is asked for;
    /// 0 when done, else abortedCode or failedCode.
    int ListTree(const QString &root, QList<FileTree::Entry> &entries, bool grantOwnerAccess,
        int failedCode, int abortedCode) const;
    /// Reports the outcome and lets the thread finish.
    void Finish(int code, const QString &failureText, const QString &successText);

    virtual void run() = 0;

private:
    void log(int level, const QString &text) const;

    const char *const *m_category;
    QString m_kind;
    int m_noThreadCode;
    std::atomic_bool m_abort { false };
    QThread *m_thread = nullptr;
};

} // namespace common
