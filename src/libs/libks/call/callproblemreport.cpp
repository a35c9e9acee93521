/*
 * Builds the JSON of a problem report from a filled input. Three objects start with null under
 * their keys and are overwritten where a value is known, so the reader finds the same keys
 * whatever is missing. The call section comes from the message that GetReportCallMessage picks out
 * of the history. That choice takes the first match, so the list has to come newest first, as
 * GetSortedCalls returns it.
 */
#include "libks/call/callproblemreport.h"

#include "kschat/imessage.h"
#include "kschat/iprofile.h"
#include "kschat/irecentcalls.h"
#include "kschat/isession.h"
#include "kschat/payloads.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/callmessages.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSysInfo>
#include <QtNetwork/QNetworkInformation>

#include <algorithm>

#include "ksidentity/identity.h"

namespace ks::gui::callcard {

namespace {

// Both the look-up by context id and the fallback to the newest call go through this test, so a
// report is not made about a meeting or a conference.
bool IsOrdinaryCall(const ks::chat::IMessagePtr &call)
{
    using namespace ks::gui::history;
    return IsCall(call) && !IsVcsCall(call) && !IsConferenceCall(call);
}

QString NetConnection()
{
    // A backend is loaded only while the process has none. If loading fails, instance() stays null
    // and the result is "Unknown".
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::TransportMedium);
    const QNetworkInformation *info = QNetworkInformation::instance();
    switch (info ? info->transportMedium() : QNetworkInformation::TransportMedium::Unknown) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return QStringLiteral("Ethernet");
    case QNetworkInformation::TransportMedium::Cellular:
        return QStringLiteral("Cellular");
    case QNetworkInformation::TransportMedium::WiFi:
        return QStringLiteral("Wi-Fi");
    case QNetworkInformation::TransportMedium::Bluetooth:
        return QStringLiteral("Bluetooth");
    default:
        return QStringLiteral("Unknown");
    }
}

QJsonObject Nulls(std::initializer_list<const char *> keys)
{
    QJsonObject object;
    for (const char *key : keys)
        object.insert(QLatin1String(key), QJsonValue::Null);
    return object;
}

} // namespace

QString MakeCallProblemReport(const CallProblemReportInput &input)
{
    QJsonObject user = Nulls(
        { "productId", "abonentId", "deviceId", "sipId", "osType", "osVersion", "appVersion" });
    QJsonObject settings = Nulls({ "netConnection", "sipProtocol", "sipServerPort" });
    QJsonObject call = Nulls({ "switchId", "contextId", "callIdLeft", "callIdRight", "codec" });

    const ks::chat::IProfilePtr profile =
        input.session ? input.session->GetProfile() : ks::chat::IProfilePtr();
    if (profile) {
        user[QStringLiteral("productId")] = ToJsonText(profile->GetProductId());
        // Clamped before the cast, because a negative id would wrap: -1 would become
        // 18446744073709551615. As 0 it is written as null instead.
        user[QStringLiteral("abonentId")] =
            ToJsonNumberText(quint64(std::max<qint64>(0, profile->GetAbonentId())));
    }
    user[QStringLiteral("deviceId")] = ToJsonText(input.deviceId);
    user[QStringLiteral("sipId")] = ToJsonText(input.sipId);
    user[QStringLiteral("osType")] = ToJsonText(GetOsType());
    const QString version = QSysInfo::productVersion();
    user[QStringLiteral("osVersion")] =
        ToJsonText(version.isEmpty() ? QSysInfo::prettyProductName() : version);
    user[QStringLiteral("appVersion")] = ToJsonText(QStringLiteral(KS_CLIENT_VERSION));

    settings[QStringLiteral("netConnection")] = NetConnection();
    settings[QStringLiteral("sipProtocol")] =
        GetSipProtocol(input.coreTransport, input.accountUsesTcp);
    // The proxy's port counts only when the proxy is on and the port is above 0: on with 5070
    // gives "5070", on with 0 or off with 5070 gives "5060", the standard SIP port.
    settings[QStringLiteral("sipServerPort")] =
        input.useOutboundProxy && input.outboundProxyPort > 0
        ? QString::number(input.outboundProxyPort)
        : QStringLiteral("5060");

    const auto payload =
        ks::gui::history::GetCallPayload(GetReportCallMessage(input.calls, input.lastCall));
    if (payload) {
        const quint64 contextId = quint64(payload->GetContextId());
        call[QStringLiteral("switchId")] = ToJsonNumberText(quint32(payload->GetSwitchId()));
        call[QStringLiteral("contextId")] = ToJsonNumberText(contextId);
        call[QStringLiteral("callIdLeft")] = ToJsonText(payload->GetLeftCallId());
        call[QStringLiteral("callIdRight")] = ToJsonText(payload->GetRightCallId());
        // The codec is reported only for the call it was noted for. If it was noted for context 9
        // but the report fell back to a call of context 7, it stays null. The test for 0 keeps two
        // unset ids from passing as the same call.
        if (contextId != 0 && input.lastCall.contextId == contextId)
            call[QStringLiteral("codec")] = ToJsonText(input.lastCall.codec);
    }

    const QJsonObject report { { QStringLiteral("user"), user },
        { QStringLiteral("settings"), settings }, { QStringLiteral("call"), call } };
    return QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact));
}

ks::chat::IMessagePtrList GetSortedCalls(
    ks::gui::calllog::CallLogWatcher *watcher, const ks::chat::IRecentCallsPtr &recentCalls)
{
    if (watcher) {
        watcher->Sync();
        return watcher->GetCalls();
    }
    ks::chat::IMessagePtrList calls = ks::gui::calllog::CollectCalls(recentCalls);
    // A stable sort, so calls that compare as equal keep the order in which they were collected.
    std::stable_sort(calls.begin(), calls.end(), ks::gui::history::CompareMessagesByDate);
    return calls;
}

ks::chat::IMessagePtr FindCallByContextId(quint64 contextId, const ks::chat::IMessagePtrList &calls)
{
    // 0 is what LastCallInfo holds before a codec is noted. It must not match a call whose own
    // context id is 0.
    if (contextId == 0)
        return {};
    for (const auto &call : calls) {
        if (IsOrdinaryCall(call) && ks::gui::history::GetCallContextId(call) == contextId)
            return call;
    }
    return {};
}

ks::chat::IMessagePtr GetReportCallMessage(
    const ks::chat::IMessagePtrList &calls, const LastCallInfo &lastCall)
{
    // The noted call wins even when a newer one is in the list. An id of 0, or one that no
    // ordinary call carries, falls through to the first ordinary call; an empty list gives null.
    if (const auto call = FindCallByContextId(lastCall.contextId, calls))
        return call;
    const auto newest = std::find_if(calls.cbegin(), calls.cend(), IsOrdinaryCall);
    return newest != calls.cend() ? *newest : ks::chat::IMessagePtr();
}

// Ids travel as text because many JSON readers hold numbers as doubles, which are exact only up to
// 2^53: 9007199254740993 would be read as 9007199254740992.
QJsonValue ToJsonNumberText(quint64 number)
{
    return number == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(QString::number(number));
}

QJsonValue ToJsonText(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QString GetSipProtocol(int coreTransport, std::optional<bool> accountUsesTcp)
{
    // Modes 0, 1, 3 and 4 decide alone, whatever the account says: 1 with false is still "TCP".
    // Other values, the input's default -1 among them, defer to the account: -1 with true gives
    // "TCP", -1 with an unset account gives "UDP".
    switch (coreTransport) {
    case 0:
    case 3:
        return QStringLiteral("UDP");
    case 1:
    case 4:
        return QStringLiteral("TCP");
    default:
        return accountUsesTcp.value_or(false) ? QStringLiteral("TCP") : QStringLiteral("UDP");
    }
}

QString GetOsType()
{
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QLatin1String("winnt"))
        return QStringLiteral("Windows");
    if (kernel == QLatin1String("darwin"))
        return QStringLiteral("macOS");
    if (kernel == QLatin1String("linux"))
        return QStringLiteral("Linux");
    // Other kernels keep the name Qt gives them, for example "freebsd".
    return kernel;
}

} // namespace ks::gui::callcard
