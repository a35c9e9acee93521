#pragma once

// How every model and controller reads a message of the chat library: its kind, delivery
// and transfer state, payload, the user's rights on it, ordering and, for a call message,
// what happened to the call. Every function is safe for a null message and gives its
// neutral value then (false, 0, empty, an invalid date-time) unless it says otherwise.
// GUI thread only.

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "kschat/payloads.h"
#include "kschat/records.h"
#include "kschat/textattribute.h"
#include "kschat/types.h"
#include "libks/libks_export.h"

namespace ks::gui::history {

/// What the predicates need to know of the signed-in user and the phone. The caller fills it
/// from the services it was given; an empty context means "nobody signed in, no calls".
struct LIBKS_EXPORT CallContext
{
    /// The user's chat account.
    QString account;
    /// The user's numeric chat user id, as text.
    QString userId;
    /// "sip:" and the number of the user's first SIP id, empty when the profile has none.
    QString ownNumber;
    /// Call-id texts of the phone's calls that are not ending.
    QStringList runningCallIds;
};

/// Message types the predicates give a meaning to.
enum MessageType : int {
    MessageCall = 0,
    MessageCallRecord = 1,
    MessageContact = 2,
    MessageFax = 3,
    MessageFile = 4,
    MessageGeo = 5,
    MessageImage = 6,
    MessageSms = 7,
    MessageText = 8,
    MessageVideo = 9,
    MessageVoice = 10,
    MessagePoll = 11,
    MessageDeleted = 13,
    MessageChatEvent = 14,
    MessageVideoCall = 17,
    /// What GetMessageType gives for a null message.
    MessageNone = 18,
};

// Type tests.
LIBKS_EXPORT int GetMessageType(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsCall(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsCallRecord(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsFax(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsSms(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsTextMessage(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsVoiceMessage(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsPoll(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsDeleted(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsChatEvent(const ks::chat::IMessagePtr &message);
/// An image or a video message.
LIBKS_EXPORT bool IsMedia(const ks::chat::IMessagePtr &message);

// Attributes.
LIBKS_EXPORT QString GetSid(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetLocalId(const ks::chat::IMessagePtr &message);
/// The server id, or the local id while there is none.
LIBKS_EXPORT QString GetMessageId(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetNumber(const ks::chat::IMessagePtr &message);
/// The call's number, else the sender's account, else the message's number.
LIBKS_EXPORT QString GetAccount(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetFilePath(const ks::chat::IMessagePtr &message);
/// The payload's text, whatever the payload.
LIBKS_EXPORT QString GetText(const ks::chat::IMessagePtr &message);
/// The text of a text message, or the comment of an attachment.
LIBKS_EXPORT QString GetDisplayText(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QList<ks::chat::MentionPayload> GetMentions(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QList<ks::chat::TextAttribute> GetTextAttributes(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QDateTime GetRawMessageDateTime(const ks::chat::IMessagePtr &message);
/// The message's time in the zone the interface shows.
LIBKS_EXPORT QDateTime GetMessageDateTime(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QTime GetMessageTime(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool HasAttachment(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsImage(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsVideo(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsAudio(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsFileAvailable(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsDownloading(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsDownloadFailed(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT qint64 GetDownloadProgress(const ks::chat::IMessagePtr &message);
/// -1 while unknown.
LIBKS_EXPORT qint64 GetDownloadTotal(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT qint64 GetUploadedBytes(const ks::chat::IMessagePtr &message);
/// -1 while unknown.
LIBKS_EXPORT qint64 GetUploadTotal(const ks::chat::IMessagePtr &message);
/// Not downloading, and a file (not a folder) exists at the message's file path.
LIBKS_EXPORT bool IsDownloaded(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsFromConversation(const ks::chat::IMessagePtr &message);
/// A voice message always; an image when the profile allows automatic image downloads.
LIBKS_EXPORT bool IsAutoDownloadAllowed(
    const ks::chat::IMessagePtr &message, bool automaticImageDownloads = true);

// Direction and delivery.
/// For a call the call's own direction, else the message's.
LIBKS_EXPORT bool IsOutgoing(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsIncoming(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsDraft(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsSending(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsSent(const ks::chat::IMessagePtr &message);
/// Not sent, or a fax or SMS the service could not deliver.
LIBKS_EXPORT bool IsFailed(const ks::chat::IMessagePtr &message);
/// An SMS whose sending was cancelled.
LIBKS_EXPORT bool IsSmsFailed(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsDelivered(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsFaxSent(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsSeen(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsTransferComplete(const ks::chat::IMessagePtr &message);

// Payloads: null for a null message or a payload of another kind.
LIBKS_EXPORT QSharedPointer<ks::chat::ICallPayload> GetCallPayload(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QSharedPointer<ks::chat::IChatEventPayload> GetChatEventPayload(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QSharedPointer<ks::chat::IContactPayload> GetContactPayload(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QSharedPointer<ks::chat::IFaxPayload> GetFaxPayload(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QSharedPointer<ks::chat::IFilePayload> GetFilePayload(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QSharedPointer<ks::chat::IGeoLocationPayload> GetGeoLocationPayload(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QSharedPointer<ks::chat::IImagePayload> GetImagePayload(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QSharedPointer<ks::chat::IMediaPayload> GetMediaPayload(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QSharedPointer<ks::chat::IPollPayload> GetPollPayload(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QSharedPointer<ks::chat::ISMSPayload> GetSmsPayload(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QSharedPointer<ks::chat::IVideoCallPayload> GetVideoCallPayload(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QSharedPointer<ks::chat::IVideoPayload> GetVideoPayload(
    const ks::chat::IMessagePtr &message);

// Payload values.
LIBKS_EXPORT int GetFaxState(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QDateTime GetFaxSendDateTime(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT int GetSmsState(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetSmsOrFaxNumber(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetFileName(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT qint64 GetFileSize(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetGeoName(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetGeoAddress(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT ks::chat::IContactPtr GetContactPayloadContact(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetPollTitle(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QList<ks::chat::PollOption> GetPollOptions(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool HasMyPollVote(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT int GetPollVotedCount(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT int GetVideoDuration(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT int GetMediaDuration(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetVideoCallLink(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool HasVideoCallPayload(const ks::chat::IMessagePtr &message);
/// A chat event announcing a video meeting held in the chat.
LIBKS_EXPORT bool IsVideoCallEvent(const ks::chat::IMessagePtr &message);

// The user's rights on a message.
LIBKS_EXPORT bool CanForward(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsSelectable(const ks::chat::IMessagePtr &message);
/// An own, sent message may be edited for two calendar days after it was written.
LIBKS_EXPORT bool IsWithinEditPeriod(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsReplyToCurrentUser(
    const ks::chat::IMessagePtr &message, const QString &currentAccount);
/// A text message that mentions the account or everybody.
LIBKS_EXPORT bool MentionsCurrentUser(
    const ks::chat::IMessagePtr &message, const QString &currentAccount);
LIBKS_EXPORT bool HasLinks(const ks::chat::IMessagePtr &message);

// Ordering.
/// Server ids are numbers of any length: the shorter is the smaller, then digit by digit;
/// ids that are not numbers compare as text. Gives <0, 0 or >0.
LIBKS_EXPORT int CompareServerIds(const QString &a, const QString &b);
/// Both null, or equal server ids when both have one, else equal local ids.
LIBKS_EXPORT bool IsSameMessage(const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b);
/// Newest first: later first, then the greater server id; a null message goes first.
LIBKS_EXPORT bool CompareMessagesByDate(
    const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b);
/// Oldest first: earlier first, then the smaller server id; null messages go last.
LIBKS_EXPORT bool CompareMessagesByDateAscending(
    const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b);

// Call messages: false, 0 or empty for anything but a call message with a call payload,
// unless a line says otherwise.
/// -1 without a call payload.
LIBKS_EXPORT int GetCallPayloadId(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT qint64 GetCallType(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT quint64 GetCallContextId(const ks::chat::IMessagePtr &message);
/// The key that the legs of one call share.
LIBKS_EXPORT int GetCallGroupKey(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QMap<int, ks::chat::ICallPayload::SwitchEvent> GetCallLegs(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT int GetCallExtraValue(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsCallConnected(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsConferenceCall(const ks::chat::IMessagePtr &message);
/// A conference with more than two parties.
LIBKS_EXPORT bool IsVideoConference(
    const ks::chat::IMessagePtr &message, const CallContext &context = {});
LIBKS_EXPORT bool IsVcsCall(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsVcsActive(const ks::chat::IMessagePtr &message);
/// The user was invited to a meeting that ended without them.
LIBKS_EXPORT bool IsVcsMissed(const ks::chat::IMessagePtr &message, const QString &ownUserId);
LIBKS_EXPORT bool IsVcsRecorded(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QList<ks::chat::ICallPayload::VcsMemberInfo> GetVcsMembers(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QList<ks::chat::ICallPayload::VcsRecordInfo> GetVcsRecords(
    const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetVcsJoinUrl(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT QString GetVcsIdentifier(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool HasCallIdentifier(const ks::chat::IMessagePtr &message);
/// A conference counts as finished once none of the phone's running calls is its call.
LIBKS_EXPORT bool IsCallFinished(
    const ks::chat::IMessagePtr &message, const CallContext &context = {});
LIBKS_EXPORT bool IsActiveCall(
    const ks::chat::IMessagePtr &message, const CallContext &context = {});
/// A conference that ended with someone answering; needs its legs registered.
LIBKS_EXPORT bool IsConferenceFinished(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsCallCompleted(
    const ks::chat::IMessagePtr &message, const CallContext &context = {});
/// An incoming call nobody answered, here or elsewhere.
LIBKS_EXPORT bool IsMissedCall(
    const ks::chat::IMessagePtr &message, const CallContext &context = {});
LIBKS_EXPORT bool IsCancelledCall(
    const ks::chat::IMessagePtr &message, const CallContext &context = {});
LIBKS_EXPORT bool IsAnsweredByOtherUser(
    const ks::chat::IMessagePtr &message, const CallContext &context = {});
LIBKS_EXPORT bool IsAnsweredOnOtherDevice(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsAnonymousCall(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsOnHoldCall(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsRecordedCall(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsVoiceMailCall(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsMissedAndRecalled(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT bool IsHiddenFromCallLog(const ks::chat::IMessagePtr &message);
/// The call-history entry may show the contact's active call: exactly one call presence,
/// not a conference room, not a conference of more than two.
LIBKS_EXPORT bool IsContactInActiveCall(int callPresenceCount, int contactType,
    const ks::chat::IMessagePtr &message, const CallContext &context = {});
/// The number shown for a call: "fmc:" removed, the address when there is no number.
LIBKS_EXPORT QString GetCallNumber(
    const ks::chat::IMessagePtr &message, const CallContext &context = {});
/// The same with the message's call payload already read (GetCallPayload).
LIBKS_EXPORT QString GetCallNumber(const ks::chat::IMessagePtr &message,
    const QSharedPointer<ks::chat::ICallPayload> &payload, const CallContext &context);
/// The remote party's address with a leading "sip:" or "fmc:" removed.
LIBKS_EXPORT QString GetRemoteAddress(const ks::chat::IMessagePtr &message);
/// The numbers of the parties of all registered legs, without duplicates; with includeOwn
/// the user's own number (possibly empty) is added, otherwise removed.
LIBKS_EXPORT QStringList GetCallNumbers(
    const ks::chat::IMessagePtr &message, bool includeOwn, const CallContext &context = {});
/// Seconds between the leg's start and end, 0 unless both are known.
LIBKS_EXPORT qint64 GetLegDuration(const ks::chat::IMessagePtr &message);
/// The first registered leg that lasted, else the last leg's 0.
LIBKS_EXPORT qint64 GetFirstLegDuration(const ks::chat::IMessagePtr &message);
LIBKS_EXPORT qint64 GetConferenceDuration(const ks::chat::IMessagePtr &message);
/// Seconds of talk; a call still going on is measured up to now.
LIBKS_EXPORT quint32 GetCallDuration(
    const ks::chat::IMessagePtr &message, const CallContext &context = {});

// The process-wide table of registered call legs, keyed by the call group key. Several
// models share it: each registers under its own owner and releases only its own holds.
/// Registers the leg; true when its call already had a registered leg.
LIBKS_EXPORT bool RegisterCallGroupMessage(
    const ks::chat::IMessagePtr &message, const void *owner = nullptr);
/// Releases the owner's holds on every leg of the message's call.
LIBKS_EXPORT void UnregisterCallGroup(
    const ks::chat::IMessagePtr &message, const void *owner = nullptr);
/// The registered legs of the message's call, most recently registered first.
LIBKS_EXPORT ks::chat::IMessagePtrList GetCallGroupMessages(const ks::chat::IMessagePtr &message);

} // namespace ks::gui::history
