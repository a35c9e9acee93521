#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "phone/ksphoneexport.h"
#include "phone/phonetypes.h"

namespace ks::phone {

/// One text message sent or received through the SIP account.
class KSPHONE_EXPORT ISMS : public QObject
{
    Q_OBJECT

public:
    /// GetState values.
    enum State : int {
        Received = 0,
        Sending = 1,
        /// Accepted by the network, waiting for delivery.
        Accepted = 2,
        Delivered = 3,
        TimedOut = 4,
        Failed = 5,
        SendFailed = 6,
    };
    Q_ENUM(State)

    ISMS();
    ~ISMS() override;

    /// Unique text of this message; delivery reports are matched by it.
    virtual QString GetID() const = 0;
    virtual ContactContextPtr GetContactContext() const = 0;
    /// 1 incoming, 2 outgoing.
    virtual int GetDirection() const = 0;
    virtual QString GetText() const = 0;
    virtual int GetState() const = 0;
    virtual QString GetStatusText() const = 0;
    virtual int GetCode() const = 0;
    virtual QDateTime GetCreationTime() const = 0;
    /// When a final state was reached; invalid before.
    virtual QDateTime GetFinishTime() const = 0;
    virtual void ReplaceContact(ks::phone::ContactContextPtr contact) = 0;
    /// The result of handing the message to the user agent.
    virtual void SetCode(int code) = 0;

signals:
    void changed();
    void finished();
};

} // namespace ks::phone
