/*
 * Translates client actions into tracker events and statistics records. Functions for simple
 * actions pass a fixed category and action through CatalogueSend, while frequent ones first ask
 * CountMilestone whether this occurrence is due for reporting. Received messages are filtered and
 * classified by SendEventReceiveMessage, then ReceiveMessage picks the events. The counters are
 * shared by the whole namespace and have to be installed with SetMilestoneCounters before a
 * milestone can be reached; records need the tracker service instead.
 */
#include "libks/tracker/helper/helper.h"

#include <QtCore/QJsonDocument>

#include "common/logger/logger.h"
#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "libks/call/callmessages.h"
#include "libks/tracker/implementer.h"
#include "libks/tracker/tracker.h"

KS_LOG_CATEGORY("libks.tracker");

namespace ks::tracker::helper {

namespace {

// Not owned: the QPointer turns null by itself when the counters object is destroyed, and
// CountMilestone then answers false.
QPointer<MilestoneCounters> g_catalogueCounters;

// Takes Latin-1 literals, so categories and actions have to stay within that character set. The
// third argument of the event is left empty.
void CatalogueSend(const char *category, const char *action)
{
    ks::tracker::SendEvent(QString::fromLatin1(category), QString::fromLatin1(action), QString());
}

} // namespace

// Replaces the previous counters without deleting them; a null pointer switches milestone counting
// off.
void SetMilestoneCounters(MilestoneCounters *counters)
{
    g_catalogueCounters = counters;
}

bool CountMilestone(AnalyticsSettings::Analytics kind, int threshold)
{
    // Without counters nothing is counted or remembered, so occurrences before installation do not
    // bring a later milestone closer. The call milestones use this function as well.
    return g_catalogueCounters && g_catalogueCounters->Count(kind, threshold);
}

// From here to SendingGroupMessage the functions send their event on every call, with no counter
// and no condition.
void AddressBookCreateContact()
{
    CatalogueSend("addressbook", "ak_createContact");
}
void AddressBookEditContact()
{
    CatalogueSend("addressbook", "ak_editContact");
}
void AddressBookDeleteContact()
{
    CatalogueSend("addressbook", "ak_delContact");
}
// The analytics service knows these actions with this spelling.
void AutoprovisionNewAudio()
{
    CatalogueSend("autoprovision", "Autoprovison_new_audio");
}
void AutoprovisionNewSip()
{
    CatalogueSend("autoprovision", "Autoprovison_new_sip");
}
void AutoprovisionRestart()
{
    CatalogueSend("autoprovision", "Autoprovison_restart");
}
void AutoprovisionEnableSip()
{
    CatalogueSend("autoprovision", "Autoprovison_enable_sip");
}
void AutoprovisionDisableSip()
{
    CatalogueSend("autoprovision", "Autoprovison_disable_sip");
}
void AutoprovisionEnableAudio()
{
    CatalogueSend("autoprovision", "Autoprovison_enable_audio");
}
void AutoprovisionDisableAudio()
{
    CatalogueSend("autoprovision", "Autoprovison_disable_audio");
}
// The strings are passed on exactly as written, so the mixed case of this category matters:
// "ChatLink" and "chatlink" would be two different categories.
void ChatLinkCopy()
{
    CatalogueSend("ChatLink", "copying_link");
}
void ChatLinkRevoke()
{
    CatalogueSend("ChatLink", "revoking_link");
}
void ChatLinkJoin()
{
    CatalogueSend("ChatLink", "joining_chat");
}
void EmailDisable()
{
    CatalogueSend("email", "disable");
}
void EmailEnable1Day()
{
    CatalogueSend("email", "enable_1day");
}
void EmailEnable3Day()
{
    CatalogueSend("email", "enable_3day");
}
void EmailEnable7Day()
{
    CatalogueSend("email", "enable_7day");
}
void HotkeyAnswerIncomingCall()
{
    CatalogueSend("hotkeys", "answer_incoming_call");
}
void HotkeyContacts()
{
    CatalogueSend("hotkeys", "contacts");
}
void HotkeyDialingNumber()
{
    CatalogueSend("hotkeys", "dialing_number");
}
void LoginClickHelp()
{
    CatalogueSend("login", "LoginClickHelp");
}
void MainAutoRaiseCall()
{
    CatalogueSend("main", "AutoRaise_call");
}
void MiscAutoDialing()
{
    CatalogueSend("misc", "AutoDialing");
}
void MessageDelete()
{
    CatalogueSend("msg", "delete");
}
void MessageEdit()
{
    CatalogueSend("msg", "edit");
}
void MessageForward()
{
    CatalogueSend("msg", "forward");
}
void MessageReply()
{
    CatalogueSend("msg", "reply");
}
void MessageSearchChat()
{
    CatalogueSend("msg", "search_chat");
}
void MessageSearchGlobal()
{
    CatalogueSend("msg", "search_global");
}
void OnboardingNewSoundSettings()
{
    CatalogueSend("onboarding", "make_newsoundsettings");
}
void OnboardingNewCall()
{
    CatalogueSend("onboarding", "make_newcall");
}
void OnboardingShowChats()
{
    CatalogueSend("onboarding", "showscreen_chats");
}
void OnboardingShowConferences()
{
    CatalogueSend("onboarding", "showscreen_conferences");
}
void OnboardingShowContacts()
{
    CatalogueSend("onboarding", "showscreen_contacts");
}
void OnboardingShowDevices()
{
    CatalogueSend("onboarding", "showscreen_devices");
}
void PromoAddProfile()
{
    CatalogueSend("promo", "add_profile");
}
void PromoBuyNumber()
{
    CatalogueSend("promo", "buy_number");
}
void PromoRecordCall()
{
    CatalogueSend("promo", "record_call");
}
void PromoRecordHistory()
{
    CatalogueSend("promo", "record_history");
}
void PromoTopUpBalance()
{
    CatalogueSend("promo", "top_up_balance");
}
void SendingCallGroup()
{
    CatalogueSend("sending", "callGroup");
}
// Channel and group messages are reported one by one, unlike SendingPrivateMessage, which goes
// through a counter.
void SendingChannelMessage()
{
    CatalogueSend("sending", "sendChannelMsg");
}
void SendingGroupMessage()
{
    CatalogueSend("sending", "sendGroupMsg");
}

// Both states share one category; the flag selects the action.
void HistoryVisibility(bool enabled)
{
    CatalogueSend(
        "HistoryVisibility", enabled ? "enable_old_msg_visibility" : "disable_old_msg_visibility");
}

void SendingPrivateMessage()
{
    // The counter advances on each call, but the event goes out only when it reports the threshold
    // of 5.
    if (CountMilestone(AnalyticsSettings::SendPrivateMsg, 5))
        CatalogueSend("sending", "sendPrivateMsg_5");
}

void ReceiveMessage(bool group, bool channel, ReceivedKind kind, bool mentionsMe)
{
    switch (kind) {
    case ReceivedKind::Text:
        // For a one-to-one conversation the channel and mention flags are ignored.
        if (!group) {
            // This action has no count suffix, although it is sent under the same threshold of 5
            // as "receiveGroupMsg_5".
            if (CountMilestone(AnalyticsSettings::ReceivePrivateMsg, 5))
                CatalogueSend("receiving", "receivePrivateMsg");
        } else if (channel) {
            CatalogueSend("receiving", "receiveChannelMsg");
        } else {
            if (CountMilestone(AnalyticsSettings::ReceiveGroupMsg, 5))
                CatalogueSend("receiving", "receiveGroupMsg_5");
            // Independent of the milestone above: a mention is reported at once, and a message
            // that also completes five sends both events.
            if (mentionsMe)
                CatalogueSend("receiving", "receiveGroupMsgMention");
        }
        break;
    case ReceivedKind::Voice:
        // Voice messages use one action for every conversation type and are not counted towards a
        // threshold.
        CatalogueSend("receiving", "receiveVoice");
        break;
    case ReceivedKind::File:
        if (!group)
            CatalogueSend("receiving", "receivePrivateFile");
        else
            CatalogueSend("receiving", channel ? "receiveChannelFile" : "receiveGroupFile");
        break;
    case ReceivedKind::Other:
        break;
    }
}

void SendEventReceiveMessage(
    const ks::chat::IConversationPtr &conversation, const ks::chat::IMessagePtr &message)
{
    // Only unpacks the conversation's kind and channel flag; the message, including a null one, is
    // checked by the other overload.
    if (conversation)
        SendEventReceiveMessage(conversation->GetKind(), conversation->IsChannel(), message);
}

void SendEventReceiveMessage(
    int conversationKind, bool channel, const ks::chat::IMessagePtr &message)
{
    namespace history = ks::gui::history;
    // Status 4: delivered.
    if (!message || message->IsOutgoing() || message->GetStatus() != 4)
        return;
    // Leaves exactly two kinds, so the group flag computed below can treat everything that is not
    // MultiUser as one-to-one.
    if (conversationKind != ks::chat::IConversation::MultiUser &&
        conversationKind != ks::chat::IConversation::OneToOne)
        return;
    ReceivedKind kind = ReceivedKind::Other;
    switch (message->GetType()) {
    case history::MessageText:
        kind = ReceivedKind::Text;
        break;
    case history::MessageVoice:
        kind = ReceivedKind::Voice;
        break;
    // Images and videos are reported as files; there is no separate event for them.
    case history::MessageFile:
    case history::MessageImage:
    case history::MessageVideo:
        kind = ReceivedKind::File;
        break;
    default:
        // Message types not listed are dropped here, so the initial value Other is not what
        // reaches ReceiveMessage from this function.
        return;
    }
    const bool group = conversationKind == ks::chat::IConversation::MultiUser;
    // The mention lookup runs last in the chain, so it is skipped for one-to-one chats and for
    // anything but text. It uses the account signed in at the moment of the call.
    const bool mentionsMe = group && kind == ReceivedKind::Text &&
        ks::gui::history::MentionsCurrentUser(message, Implementer::Instance().Account());
    // The channel flag is kept only for group conversations, so a one-to-one message cannot arrive
    // marked as a channel.
    ReceiveMessage(group, group && channel, kind, mentionsMe);
}

void SendStats(const QString &type, const QJsonObject &data, bool flush)
{
    // A record without a service is dropped, not queued, so statistics sent before the service
    // exists are lost.
    if (!Implementer::Instance().Service()) {
        LOG_WARN() << "Tracker: failed to send stats, tracker is nullptr";
        return;
    }
    ks::tracker::PushStat(type, data, flush);
}

void SendStats(const QString &eventType, qint64 value, qint64 networkDelay)
{
    QJsonObject record { { QStringLiteral("event_type"), eventType },
        { QStringLiteral("value"), value } };
    // The delay travels as compact JSON text inside a string, not as a nested object: 120 gives
    // "data" the string {"network_delay":120}. With zero or a negative delay the key is absent.
    if (networkDelay > 0)
        record.insert(QStringLiteral("data"),
            QString::fromUtf8(
                QJsonDocument(QJsonObject { { QStringLiteral("network_delay"), networkDelay } })
                    .toJson(QJsonDocument::Compact)));
    // Passing a JSON object selects the overload above, so the missing-service check applies here
    // too.
    SendStats(QStringLiteral("listingSpeed"), record, false);
}

} // namespace ks::tracker::helper
