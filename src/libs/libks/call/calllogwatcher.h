#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/call/indexedcalls.h"
#include "libks/libks_export.h"

class QTimer;

namespace ks::gui::calllog {

/// True when the list holds the call: the same object, or the same message.
LIBKS_EXPORT bool ContainsCall(
    const ks::chat::IMessagePtrList &list, const ks::chat::IMessagePtr &call);
/// The first entry that is the call itself, else the first that is the same message; -1.
LIBKS_EXPORT int IndexOfCall(
    const ks::chat::IMessagePtrList &list, const ks::chat::IMessagePtr &call);
/// The calls of a, in a's order and each once, that b does not hold.
LIBKS_EXPORT ks::chat::IMessagePtrList SubtractCalls(
    const ks::chat::IMessagePtrList &a, const ks::chat::IMessagePtrList &b);
/// Inserts the call after every leading entry that goes before it (newest first).
LIBKS_EXPORT void InsertCallSorted(
    const ks::chat::IMessagePtr &call, ks::chat::IMessagePtrList &list);
/// The entries of the history to show, in its order: null entries and calls that the PBX
/// marked with the call id -1 in their switch events are left out.
LIBKS_EXPORT ks::chat::IMessagePtrList CollectCalls(const ks::chat::IRecentCallsPtr &callLog);

/// The client's newest-first copy of the chat library's call history. Changes are booked and
/// announced in one batch per kind 100 ms after the last of a burst; insertions and updates
/// are also passed on at once through eventReceived.
class LIBKS_EXPORT CallLogWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int kBatchDelayMs = 100;

    explicit CallLogWatcher(const ks::chat::IRecentCallsPtr &callLog, QObject *parent = nullptr);
    ~CallLogWatcher() override;

    void SetCallLog(const ks::chat::IRecentCallsPtr &callLog);
    /// Books the difference between the ordered list and `calls`: calls in both are
    /// announced as updated (as the new objects), the others as removed or added.
    void SetCalls(const ks::chat::IMessagePtrList &calls);
    ks::chat::IMessagePtrList GetCalls() const { return m_calls; }

signals:
    void callsAdded(const ks::chat::IMessagePtrList &calls);
    void callsRemoved(const ks::chat::IMessagePtrList &calls);
    void callsUpdated(const ks::chat::IMessagePtrList &calls);
    void eventReceived(int row, const ks::chat::IMessagePtr &call);
    void loadingFinished();
    void loadingFailed();

public slots:
    bool IsHaveMoreCalls() const;
    bool LoadMore();
    /// Applies the booked changes to the ordered list and announces them.
    void Sync();
    void OnCallChanged(const ks::chat::IMessagePtr &call);
    bool ReplaceIfContains(ks::chat::IMessagePtrList &list, const ks::chat::IMessagePtr &call);
    bool RemoveIfContains(ks::chat::IMessagePtrList &list, const ks::chat::IMessagePtr &call);

private slots:
    void OnCallAdded(int row, const ks::chat::IMessagePtr &call);
    void OnCallRemoved(int row, const ks::chat::IMessagePtr &call);
    void OnCallUpdated(int row, const ks::chat::IMessagePtr &call);
    /// Books only the difference between the ordered list and the history.
    void UpdateCalls();
    void ResetCalls();
    void StopUpdatingTimer();
    void RestartUpdatingTimer();

private:
    void BookAdded(const ks::chat::IMessagePtr &call);
    void BookRemoved(const ks::chat::IMessagePtr &call);
    void BookUpdated(const ks::chat::IMessagePtr &call);
    const IndexedCalls &CallsIndex() const;
    void DropFromCalls(const IndexedCalls &gone);

    ks::chat::IRecentCallsPtr m_callLog;
    ks::chat::IMessagePtrList m_calls;
    // Built on demand for membership tests of the ordered list; dropped when it changes.
    mutable QSharedPointer<IndexedCalls> m_callsIndex;
    IndexedCalls m_added;
    IndexedCalls m_removed;
    IndexedCalls m_updated;
    QPointer<QTimer> m_updatingTimer;
};

using CallLogWatcherPtr = QSharedPointer<CallLogWatcher>;

} // namespace ks::gui::calllog
