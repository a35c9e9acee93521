#pragma once

#include "kschat/imessage.h"
#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QObject>

namespace ks::chat {

/// The call history with given numbers, newest first, kept up to date while the request
/// lives. Waits for the sign-in when started offline.
class KSCHAT_EXPORT ICallsHistoryRequest : public QObject
{
    Q_OBJECT

public:
    ~ICallsHistoryRequest() override = default;

    /// Starts over with the numbers given at creation; false without numbers.
    virtual bool Start() = 0;
    /// Starts over with these numbers; false without numbers.
    virtual bool Start(const QStringList &numbers) = 0;
    virtual QStringList GetNumbers() const = 0;
    /// Loads the next portion; -1 takes the library's page size. False when it cannot start.
    virtual bool LoadMore(int amount = -1) = 0;
    virtual bool HasMore() const = 0;
    /// The first portion has arrived and nothing more is left.
    virtual bool IsAllLoaded() const = 0;
    virtual IMessagePtrList GetCalls() const = 0;

signals:
    /// Follows every answer (also a failed one) and every live change of the list.
    void changed();
    void loaded();
    void failed(int error, const QString &text);
    void callsAdded(const ks::chat::IMessagePtrList &calls);
    void callsRemoved(const ks::chat::IMessagePtrList &calls);
    void callsUpdated(const ks::chat::IMessagePtrList &calls);
};

} // namespace ks::chat
