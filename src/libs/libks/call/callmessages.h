#pragma once

// What the calls code reads of a call-history entry (a call message of the chat library).
// Every function gives its empty value for a null message or one that is not a call.

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "kschat/types.h"
#include "libks/libks_export.h"

namespace ks::chat {
class ICallPayload;
}

namespace ks::gui::history {

LIBKS_EXPORT bool IsCall(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QSharedPointer<ks::chat::ICallPayload> GetCallPayload(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT quint64 GetCallContextId(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsVcsCall(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsConferenceCall(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsOutgoing(const ks::chat::IMessagePtr &message);
/// An incoming call nobody answered.
LIBKS_EXPORT bool IsMissedCall(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsVoiceMailCall(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsRecordedCall(const ks::chat::IMessagePtr &message);
/// The remote party's number: "fmc:" removed, "sip:" addresses reduced to user@host.
LIBKS_EXPORT QString GetCallNumber(const ks::chat::IMessagePtr &message);
/// The remote party's address with a leading "sip:" or "fmc:" removed.
LIBKS_EXPORT QString GetRemoteAddress(const ks::chat::IMessagePtr &message);

/// Both null, or equal server ids when both have one, else equal local ids.
LIBKS_EXPORT bool IsSameMessage(const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b);
/// True when a goes before b in the newest-first order: later first, then the greater
/// server id; a null message goes first, nothing goes before a null one.
LIBKS_EXPORT bool CompareMessagesByDate(
    const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b);
} // namespace ks::gui::history
