#pragma once

#include "kschat/callsfilter.h"
#include "kschat/imessage.h"
#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QObject>

namespace ks::chat {

/// A search of the call history on the service.
class KSCHAT_EXPORT ICallsSearchQuery : public QObject
{
    Q_OBJECT

public:
    ~ICallsSearchQuery() override = default;

    /// Searches the page after the continuation id (empty: from the newest call); amount -1
    /// takes the library's page size. False when it cannot start (offline, bad amount).
    virtual bool Search(const CallsFilter &filter, const QString &continuation, int amount) = 0;
    /// Calls found so far for the current filter; -1 before its first answer.
    virtual int GetFoundCount() const = 0;

    /// notFound's error when the search ran and found nothing (more).
    static constexpr int kNothingFound = 2;

signals:
    /// Every started search ends with found or notFound, then searchFinished.
    void found(const ks::chat::CallsFilter &filter, const ks::chat::IMessagePtrList &messages);
    void notFound(const ks::chat::CallsFilter &filter, int error, const QString &text);
    void searchStarted(const ks::chat::CallsFilter &filter);
    void searchFinished(const ks::chat::CallsFilter &filter);
};

} // namespace ks::chat
