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

    /// Searches the page after the continuation id; false when it cannot start.
    virtual bool Search(const CallsFilter &filter, const QString &continuation, int amount) = 0;
    /// Calls found by the current search; -1 before any answer.
    virtual int GetFoundCount() const = 0;

signals:
    void found(const ks::chat::CallsFilter &filter, const ks::chat::IMessagePtrList &messages);
    void notFound(const ks::chat::CallsFilter &filter, int error, const QString &text);
    void searchStarted();
    void searchFinished();
};

} // namespace ks::chat
