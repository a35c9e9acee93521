/*
 * Publishes the call states as a numbered enum in Qt's meta-object system, with no data or logic
 * of its own.
 */
#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace QmlApp {

/// The call states as the call card reads them ("CallState.Connected").
class CallState
{
    Q_GADGET

public:
    // The numbers are written out, 0 to 17 without a gap, so moving a name changes no value.
    enum Value {
        Idle = 0,
        Offered = 1,
        Ringing = 2,
        Dialing = 3,
        Proceeding = 4,
        Alerting = 5,
        Connecting = 6,
        Answering = 7,
        Connected = 8,
        Hold = 9,
        OnHold = 10,
        Disconnecting = 11,
        Disconnected = 12,
        Transfer = 13,
        MakingConference = 14,
        EnteringConference = 15,
        Failed = 16,
        Undefined = 17,
    };
    Q_ENUM(Value)
};

} // namespace QmlApp
