#pragma once

#include "kschat/imessage.h"
#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QObject>

namespace ks::chat {

/// The user's call history, newest first, loaded page by page.
class KSCHAT_EXPORT IRecentCalls : public QObject
{
    Q_OBJECT

public:
    ~IRecentCalls() override = default;

    virtual int GetCount() const = 0;
    virtual IMessagePtr GetAt(int index) const = 0;
    virtual bool HasMore() const = 0;
    /// Loads the next page; -1 takes the library's page size. False when it cannot start.
    virtual bool LoadMore(int amount = -1) = 0;
    /// Missed calls not seen yet.
    virtual quint32 GetMissedCount() const = 0;
    /// Marks the missed calls shown as seen (told to the service, or at the next sign-in).
    virtual void ResetMissedCount() = 0;
    /// Removes the call from the service's history; false when offline or not listed.
    virtual bool RemoveCall(const IMessagePtr &call) = 0;
    /// Deletes the whole history; cleanCallsHistoryFinished follows once.
    virtual void CleanCallsHistory() = 0;

signals:
    /// A row came in, by a page or live (a new call lands at its place, normally row 0).
    void afterInsert(const int row, const ks::chat::IMessagePtr &message);
    void afterRemove(const int row, const ks::chat::IMessagePtr &message);
    /// The same message changed in place; a later message of the call that lands elsewhere
    /// comes as afterRemove and afterInsert.
    void callUpdated(const int row, const ks::chat::IMessagePtr &message);
    /// The list was replaced as a whole (store, sign-in, clean, another account).
    void afterReset();
    /// HasMore changed after a page.
    void changed();
    void loadingFinished();
    void loadingFailed();
    void missedCountChanged(quint32 count);
    /// `cleaned` is false when the service refused or was not reached.
    void cleanCallsHistoryFinished(bool cleaned);
};

} // namespace ks::chat
