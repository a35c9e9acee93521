#pragma once

#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "kschat/payloads.h"
#include "kschat/types.h"
#include "libks/libks_export.h"

// Reading the call messages of the recent-calls list that stand for calls the PBX controls.
namespace ks::call::message {

using SwitchEvents = QMap<int, ks::chat::ICallPayload::SwitchEvent>;

/// The call payload of a call message; null for anything else.
LIBKS_EXPORT QSharedPointer<ks::chat::ICallPayload> Payload(const ks::chat::IMessagePtr &message);
/// The payload's call id; the all-ones id for a message that is not a call.
LIBKS_EXPORT quint32 CallId(const ks::chat::IMessagePtr &message);
/// The switch events by sequence number; empty for a message that is not a call.
LIBKS_EXPORT SwitchEvents Events(const ks::chat::IMessagePtr &message);
/// A call through the PBX's call control: a call message with a session, not a video meeting.
LIBKS_EXPORT bool IsCtiCall(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsConference(const ks::chat::IMessagePtr &message);
/// Seconds from the call's start to its end, or to now while it goes on; 0 without a start.
LIBKS_EXPORT int Duration(const ks::chat::IMessagePtr &message);

/// The switch event types as the chat service numbers them.
enum EventType : int {
    CallCreate = 1,
    CallAnswer = 2,
    CallDestroy = 3,
    LinkCreate = 4,
    LinkDestroy = 5,
    CallHold = 6,
    RecordStart = 7,
    RecordStop = 8,
};
/// The call payload's states as the chat service numbers them.
enum PayloadState : int {
    PayloadTalking = 1,
    PayloadOnHold = 2,
    PayloadEnded = 3,
};

/// The event's name ("on_call_create" ...); "unknown" for a type outside the table.
LIBKS_EXPORT QString EventName(int type);

} // namespace ks::call::message
