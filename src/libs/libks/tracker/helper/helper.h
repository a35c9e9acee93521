#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include "kschat/types.h"
#include "libks/libks_export.h"
#include "libks/tracker/helper/milestonecounters.h"

// One function per user action the client reports, so that callers never spell categories and
// actions themselves. Events go through the tracker front, records through its service.
namespace ks::tracker::helper {

LIBKS_EXPORT void AddressBookCreateContact();
LIBKS_EXPORT void AddressBookEditContact();
LIBKS_EXPORT void AddressBookDeleteContact();
LIBKS_EXPORT void AutoprovisionNewAudio();
LIBKS_EXPORT void AutoprovisionNewSip();
LIBKS_EXPORT void AutoprovisionRestart();
LIBKS_EXPORT void AutoprovisionEnableSip();
LIBKS_EXPORT void AutoprovisionDisableSip();
LIBKS_EXPORT void AutoprovisionEnableAudio();
LIBKS_EXPORT void AutoprovisionDisableAudio();
LIBKS_EXPORT void ChatLinkCopy();
LIBKS_EXPORT void ChatLinkRevoke();
LIBKS_EXPORT void ChatLinkJoin();
LIBKS_EXPORT void EmailDisable();
LIBKS_EXPORT void EmailEnable1Day();
LIBKS_EXPORT void EmailEnable3Day();
LIBKS_EXPORT void EmailEnable7Day();
LIBKS_EXPORT void HotkeyAnswerIncomingCall();
LIBKS_EXPORT void HotkeyContacts();
LIBKS_EXPORT void HotkeyDialingNumber();
LIBKS_EXPORT void LoginClickHelp();
LIBKS_EXPORT void MainAutoRaiseCall();
LIBKS_EXPORT void MiscAutoDialing();
LIBKS_EXPORT void MessageDelete();
LIBKS_EXPORT void MessageEdit();
LIBKS_EXPORT void MessageForward();
LIBKS_EXPORT void MessageReply();
LIBKS_EXPORT void MessageSearchChat();
LIBKS_EXPORT void MessageSearchGlobal();
LIBKS_EXPORT void OnboardingNewSoundSettings();
LIBKS_EXPORT void OnboardingNewCall();
LIBKS_EXPORT void OnboardingShowChats();
LIBKS_EXPORT void OnboardingShowConferences();
LIBKS_EXPORT void OnboardingShowContacts();
LIBKS_EXPORT void OnboardingShowDevices();
LIBKS_EXPORT void PromoAddProfile();
LIBKS_EXPORT void PromoBuyNumber();
LIBKS_EXPORT void PromoRecordCall();
LIBKS_EXPORT void PromoRecordHistory();
LIBKS_EXPORT void PromoTopUpBalance();
LIBKS_EXPORT void SendingCallGroup();
LIBKS_EXPORT void SendingChannelMessage();
LIBKS_EXPORT void SendingGroupMessage();

LIBKS_EXPORT void HistoryVisibility(bool enabled);
/// sending|sendPrivateMsg_5 on every fifth message to one person.
LIBKS_EXPORT void SendingPrivateMessage();

/// What a received message is, as the receiving milestones tell them apart.
enum class ReceivedKind { Text, Voice, File, Other };
/// The receiving events of a delivered incoming message: `group` for a group conversation
/// (else one-to-one), `channel` for a channel, `mentionsMe` when it names the user or all.
LIBKS_EXPORT void ReceiveMessage(bool group, bool channel, ReceivedKind kind, bool mentionsMe);
/// The receiving events of a message of the conversation: only a delivered incoming one of a
/// one-to-one or group conversation counts; mentions are those of the signed-in account.
LIBKS_EXPORT void SendEventReceiveMessage(
    const ks::chat::IConversationPtr &conversation, const ks::chat::IMessagePtr &message);
/// The same for a conversation of the chat library's kind (1 group, 2 one-to-one).
LIBKS_EXPORT void SendEventReceiveMessage(
    int conversationKind, bool channel, const ks::chat::IMessagePtr &message);

/// A statistics record through the tracker service; a warning when there is none.
LIBKS_EXPORT void SendStats(const QString &type, const QJsonObject &data, bool flush);
/// The "listingSpeed" record of a list's load time and, when positive, its network delay.
LIBKS_EXPORT void SendStats(const QString &eventType, qint64 value, qint64 networkDelay);

} // namespace ks::tracker::helper
