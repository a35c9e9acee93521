#pragma once

#include "kschat/imessage.h"
#include "kschat/kschat_export.h"
#include "kschat/types.h"

#include <QtCore/QObject>

namespace ks::chat {

/// The call history with given numbers, kept up to date while the request lives.
class KSCHAT_EXPORT ICallsHistoryRequest : public QObject
{
    Q_OBJECT

public:
    ~ICallsHistoryRequest() override = default;

    virtual bool Start() = 0;
    virtual bool LoadMore(int amount = -1) = 0;
    virtual bool HasMore() const = 0;
    virtual IMessagePtrList GetCalls() const = 0;

signals:
    void loaded();
    void failed(int error, const QString &text);
    void callsAdded(const ks::chat::IMessagePtrList &calls);
    void callsRemoved(const ks::chat::IMessagePtrList &calls);
    void callsUpdated(const ks::chat::IMessagePtrList &calls);
};

} // namespace ks::chat
