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
    virtual quint32 GetMissedCount() const = 0;
    virtual void ResetMissedCount() = 0;
    virtual bool RemoveCall(const IMessagePtr &call) = 0;
    /// Deletes the whole history; cleanCallsHistoryFinished follows once.
    virtual void CleanCallsHistory() = 0;

signals:
    void afterInsert(const int row, const ks::chat::IMessagePtr &message);
    void afterRemove(const int row, const ks::chat::IMessagePtr &message);
    void callUpdated(const int row, const ks::chat::IMessagePtr &message);
    void afterReset();
    void changed();
    void loadingFinished();
    void loadingFailed();
    void missedCountChanged(quint32 count);
    void cleanCallsHistoryFinished();
};

} // namespace ks::chat
