#pragma once

// The call section of a user's problem report: who the user is, how the client reaches the
// SIP server and which call the report is about, as compact JSON.

#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

#include "kschat/types.h"
#include "libks/libks_export.h"

namespace ks::gui::calllog {
class CallLogWatcher;
}

namespace ks::gui::callcard {

/// The codec the call card last noted, with the context id of its call.
struct LIBKS_EXPORT LastCallInfo
{
    quint64 contextId = 0;
    QString codec;
};

/// What the report is made from; the service hub fills it when the user sends a report.
struct LIBKS_EXPORT CallProblemReportInput
{
    /// For the profile's product and subscriber ids; may be null.
    ks::chat::ISessionPtr session;
    QString deviceId;
    /// The user's SIP identity; empty without a login.
    QString sipId;
    /// The SIP core's transport mode (0 and 3 UDP, 1 and 4 TCP, others: the account's).
    int coreTransport = -1;
    /// Whether the registered account runs over TCP; unset without one.
    std::optional<bool> accountUsesTcp;
    bool useOutboundProxy = false;
    int outboundProxyPort = 0;
    /// The history, newest first (GetSortedCalls).
    ks::chat::IMessagePtrList calls;
    LastCallInfo lastCall;
};

LIBKS_EXPORT QString MakeCallProblemReport(const CallProblemReportInput &input);
/// The history newest first: the watcher's list after it applied what is pending, else the
/// chat library's history sorted.
LIBKS_EXPORT ks::chat::IMessagePtrList GetSortedCalls(
    ks::gui::calllog::CallLogWatcher *watcher, const ks::chat::IRecentCallsPtr &recentCalls);
/// The first ordinary call (no video meeting, no conference) of the context; null for 0.
LIBKS_EXPORT ks::chat::IMessagePtr FindCallByContextId(
    quint64 contextId, const ks::chat::IMessagePtrList &calls);
/// The call of the last noted codec, else the newest ordinary call, else null.
LIBKS_EXPORT ks::chat::IMessagePtr GetReportCallMessage(
    const ks::chat::IMessagePtrList &calls, const LastCallInfo &lastCall);
/// Null for 0, else the decimal digits as a string.
LIBKS_EXPORT QJsonValue ToJsonNumberText(quint64 number);
/// Null for an empty text, else the text.
LIBKS_EXPORT QJsonValue ToJsonText(const QString &text);
/// "TCP" or "UDP": the transport the SIP core uses, or the account's when the core leaves it
/// to the account; "UDP" when neither says.
LIBKS_EXPORT QString GetSipProtocol(int coreTransport, std::optional<bool> accountUsesTcp);
/// The operating system's family as people name it ("Linux", "Windows", "macOS").
LIBKS_EXPORT QString GetOsType();

} // namespace ks::gui::callcard
