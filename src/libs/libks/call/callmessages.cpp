/*
 * Answers questions about chat messages through free functions that accept a null message and then
 * return a neutral value such as false, 0 or an empty string. Type tests compare the message's
 * type, state tests read its status or the state in its payload, and the payload getters cast the
 * payload to one interface, where null means another kind. Composite rules for editing, forwarding
 * and display build on these. The comparisons at the end order messages by time and then by server
 * id, and the call log sorts and matches its calls with them.
 */
#include "libks/call/callmessages.h"

#include "common/tools/datewatcher.h"
#include "common/tools/url.h"
#include "kschat/imessage.h"

#include <QtCore/QFileInfo>
#include <algorithm>

namespace ks::gui::history {

namespace {

template<class Payload>
QSharedPointer<Payload> PayloadAs(const ks::chat::IMessagePtr &message)
{
    if (!message)
        return {};
    // The cast works like qobject_cast: a payload of another kind, or none, gives null, and
    // callers use that as their test.
    return qSharedPointerObjectCast<Payload>(message->GetPayload());
}

int StatusOf(const ks::chat::IMessagePtr &message)
{
    // No status test below accepts -1, so a null message is neither draft, sending nor sent.
    return message ? message->GetStatus() : -1;
}

bool IsSentStatus(int status)
{
    // Status 2 is left out because IsFailed takes it as a failure.
    return status == 3 || status == 4 || status == 5;
}

} // namespace

int GetMessageType(const ks::chat::IMessagePtr &message)
{
    return message ? message->GetType() : MessageNone;
}

bool IsCall(const ks::chat::IMessagePtr &message)
{
    return GetMessageType(message) == MessageCall;
}

bool IsCallRecord(const ks::chat::IMessagePtr &message)
{
    return GetMessageType(message) == MessageCallRecord;
}

bool IsFax(const ks::chat::IMessagePtr &message)
{
    return GetMessageType(message) == MessageFax;
}

bool IsSms(const ks::chat::IMessagePtr &message)
{
    return GetMessageType(message) == MessageSms;
}

bool IsTextMessage(const ks::chat::IMessagePtr &message)
{
    return GetMessageType(message) == MessageText;
}

bool IsVoiceMessage(const ks::chat::IMessagePtr &message)
{
    return GetMessageType(message) == MessageVoice;
}

bool IsPoll(const ks::chat::IMessagePtr &message)
{
    return GetMessageType(message) == MessagePoll;
}

bool IsDeleted(const ks::chat::IMessagePtr &message)
{
    return GetMessageType(message) == MessageDeleted;
}

bool IsChatEvent(const ks::chat::IMessagePtr &message)
{
    return GetMessageType(message) == MessageChatEvent;
}

bool IsMedia(const ks::chat::IMessagePtr &message)
{
    // Goes by the type code, whereas IsImage and IsVideo ask the message itself; do not assume
    // that the answers agree.
    const int type = GetMessageType(message);
    return type == MessageImage || type == MessageVideo;
}

QString GetSid(const ks::chat::IMessagePtr &message)
{
    return message ? message->GetSid() : QString();
}

QString GetLocalId(const ks::chat::IMessagePtr &message)
{
    return message ? message->GetLocalId() : QString();
}

QString GetMessageId(const ks::chat::IMessagePtr &message)
{
    // The server id wins as soon as there is one, so the result changes if a message gets its sid
    // later. Do not keep it as a lasting key.
    const QString sid = GetSid(message);
    return sid.isEmpty() ? GetLocalId(message) : sid;
}

QString GetNumber(const ks::chat::IMessagePtr &message)
{
    return message ? message->GetNumber() : QString();
}

QString GetAccount(const ks::chat::IMessagePtr &message)
{
    if (!message)
        return {};
    // The first non-empty source wins: the call number, then the sender's account, then the
    // message's own number, which may be empty as well.
    const QString callNumber = GetCallNumber(message);
    if (!callNumber.isEmpty())
        return callNumber;
    const QString sender = message->GetSenderAccount();
    return sender.isEmpty() ? message->GetNumber() : sender;
}

QString GetFilePath(const ks::chat::IMessagePtr &message)
{
    return message ? message->GetFilePath() : QString();
}

QString GetText(const ks::chat::IMessagePtr &message)
{
    const auto payload = PayloadAs<ks::chat::IPayload>(message);
    return payload ? payload->GetText() : QString();
}

QString GetDisplayText(const ks::chat::IMessagePtr &message)
{
    if (!message)
        return {};
    // Other kinds of message yield an empty string even when their payload has text, and HasLinks
    // therefore finds no links in them.
    if (IsTextMessage(message) || message->HasAttachment())
        return GetText(message);
    return {};
}

QList<ks::chat::MentionPayload> GetMentions(const ks::chat::IMessagePtr &message)
{
    return message ? message->GetMentions() : QList<ks::chat::MentionPayload>();
}

QList<ks::chat::TextAttribute> GetTextAttributes(const ks::chat::IMessagePtr &message)
{
    return message ? message->GetTextAttributes() : QList<ks::chat::TextAttribute>();
}

QDateTime GetRawMessageDateTime(const ks::chat::IMessagePtr &message)
{
    // This is the time as the message holds it. The orderings below use such unconverted times, so
    // a change of zone does not reorder anything.
    return message ? message->GetDateTime() : QDateTime();
}

QDateTime GetMessageDateTime(const ks::chat::IMessagePtr &message)
{
    const QDateTime raw = GetRawMessageDateTime(message);
    // An invalid time is passed on unconverted, so callers can still test isValid(). A result kept
    // across a change of the current zone is out of date and has to be fetched again.
    return raw.isValid() ? raw.toTimeZone(tools::DateWatcher::CurrentTimeZone()) : raw;
}

QTime GetMessageTime(const ks::chat::IMessagePtr &message)
{
    // A null message or an invalid date gives an invalid QTime, not midnight.
    return GetMessageDateTime(message).time();
}

bool HasAttachment(const ks::chat::IMessagePtr &message)
{
    return message && message->HasAttachment();
}

bool IsImage(const ks::chat::IMessagePtr &message)
{
    return message && message->IsImage();
}

bool IsVideo(const ks::chat::IMessagePtr &message)
{
    return message && message->IsVideo();
}

bool IsAudio(const ks::chat::IMessagePtr &message)
{
    return message && message->IsAudio();
}

bool IsFileAvailable(const ks::chat::IMessagePtr &message)
{
    return message && message->IsFileAvailable();
}

bool IsDownloading(const ks::chat::IMessagePtr &message)
{
    return message && message->IsDownloading();
}

bool IsDownloadFailed(const ks::chat::IMessagePtr &message)
{
    return message && message->IsDownloadFailed();
}

qint64 GetDownloadProgress(const ks::chat::IMessagePtr &message)
{
    return message ? message->GetDownloadProgress() : 0;
}

qint64 GetDownloadTotal(const ks::chat::IMessagePtr &message)
{
    return message ? message->GetDownloadTotal() : 0;
}

qint64 GetUploadedBytes(const ks::chat::IMessagePtr &message)
{
    return message ? message->GetUploadedBytes() : 0;
}

qint64 GetUploadTotal(const ks::chat::IMessagePtr &message)
{
    return message ? message->GetUploadTotal() : 0;
}

bool IsDownloaded(const ks::chat::IMessagePtr &message)
{
    // A running download does not count, even if a file already exists at the path.
    if (!message || message->IsDownloading())
        return false;
    const QString path = message->GetFilePath();
    // The disk is asked at each call, so a file deleted later stops counting as downloaded; a
    // directory at the path does not count either.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool IsFromConversation(const ks::chat::IMessagePtr &message)
{
    return message && message->IsFromConversation();
}

bool IsAutoDownloadAllowed(const ks::chat::IMessagePtr &message, bool automaticImageDownloads)
{
    // Voice messages are allowed whatever the setting says. It governs images only, and other
    // messages get false.
    if (IsVoiceMessage(message))
        return true;
    return IsImage(message) && automaticImageDownloads;
}

bool IsOutgoing(const ks::chat::IMessagePtr &message)
{
    if (!message)
        return false;
    if (message->GetType() == MessageCall) {
        // For a call the payload's direction takes precedence over the message's own. A call
        // without a call payload falls through to the message.
        if (const auto payload = GetCallPayload(message))
            return payload->IsOutgoing();
    }
    return message->IsOutgoing();
}

bool IsIncoming(const ks::chat::IMessagePtr &message)
{
    // Built on IsOutgoing, so a call follows its payload here too. A null message is neither
    // incoming nor outgoing.
    return message && !IsOutgoing(message);
}

bool IsDraft(const ks::chat::IMessagePtr &message)
{
    // The status codes as these functions read them: 0 draft, 1 sending, 2 failed, 3 to 5 sent.
    return StatusOf(message) == 0;
}

bool IsSending(const ks::chat::IMessagePtr &message)
{
    return StatusOf(message) == 1;
}

bool IsSent(const ks::chat::IMessagePtr &message)
{
    return IsSentStatus(StatusOf(message));
}

bool IsFailed(const ks::chat::IMessagePtr &message)
{
    if (!message)
        return false;
    // Failure can come from three places: message status 2, fax state 5, or SMS states 3 to 5. A
    // message whose status says sent can therefore still count as failed.
    if (message->GetStatus() == 2)
        return true;
    if (const auto fax = GetFaxPayload(message); fax && fax->GetState() == 5)
        return true;
    const auto sms = GetSmsPayload(message);
    return sms && sms->GetState() >= 3 && sms->GetState() <= 5;
}

bool IsSmsFailed(const ks::chat::IMessagePtr &message)
{
    const auto sms = GetSmsPayload(message);
    // Narrower than IsFailed, which also accepts SMS states 3 and 4.
    return sms && sms->GetState() == 5;
}

bool IsDelivered(const ks::chat::IMessagePtr &message)
{
    // Both tests are needed: status 4 with an SMS state of 3 passes IsSent, but IsFailed is true
    // as well, so the result is false.
    return IsSent(message) && !IsFailed(message);
}

bool IsFaxSent(const ks::chat::IMessagePtr &message)
{
    if (!message)
        return false;
    // A payload, where there is one, decides alone, and the number differs by kind: 4 for a fax, 2
    // for an SMS. Other messages are judged by their own status, so the function is not limited to
    // faxes.
    if (const auto fax = GetFaxPayload(message))
        return fax->GetState() == 4;
    if (const auto sms = GetSmsPayload(message))
        return sms->GetState() == 2;
    return message->GetStatus() == 4;
}

bool IsSeen(const ks::chat::IMessagePtr &message)
{
    // Status 5 means seen only without a fax or SMS payload; with one, the message still counts as
    // sent but not as seen.
    return message && !GetFaxPayload(message) && !GetSmsPayload(message) &&
        message->GetStatus() == 5;
}

bool IsTransferComplete(const ks::chat::IMessagePtr &message)
{
    if (!message)
        return false;
    // Incoming messages count as complete at once; whether their file has arrived is a question
    // for IsDownloaded.
    if (IsIncoming(message))
        return true;
    // The second test adds faxes and SMS whose payload reports them as sent while the message
    // status lies outside 3 to 5.
    return IsSentStatus(message->GetStatus()) || IsFaxSent(message);
}

QSharedPointer<ks::chat::ICallPayload> GetCallPayload(const ks::chat::IMessagePtr &message)
{
    return PayloadAs<ks::chat::ICallPayload>(message);
}

QSharedPointer<ks::chat::IChatEventPayload> GetChatEventPayload(
    const ks::chat::IMessagePtr &message)
{
    return PayloadAs<ks::chat::IChatEventPayload>(message);
}

QSharedPointer<ks::chat::IContactPayload> GetContactPayload(const ks::chat::IMessagePtr &message)
{
    return PayloadAs<ks::chat::IContactPayload>(message);
}

QSharedPointer<ks::chat::IFaxPayload> GetFaxPayload(const ks::chat::IMessagePtr &message)
{
    return PayloadAs<ks::chat::IFaxPayload>(message);
}

QSharedPointer<ks::chat::IFilePayload> GetFilePayload(const ks::chat::IMessagePtr &message)
{
    return PayloadAs<ks::chat::IFilePayload>(message);
}

QSharedPointer<ks::chat::IGeoLocationPayload> GetGeoLocationPayload(
    const ks::chat::IMessagePtr &message)
{
    return PayloadAs<ks::chat::IGeoLocationPayload>(message);
}

QSharedPointer<ks::chat::IImagePayload> GetImagePayload(const ks::chat::IMessagePtr &message)
{
    return PayloadAs<ks::chat::IImagePayload>(message);
}

QSharedPointer<ks::chat::IMediaPayload> GetMediaPayload(const ks::chat::IMessagePtr &message)
{
    return PayloadAs<ks::chat::IMediaPayload>(message);
}

QSharedPointer<ks::chat::IPollPayload> GetPollPayload(const ks::chat::IMessagePtr &message)
{
    return PayloadAs<ks::chat::IPollPayload>(message);
}

QSharedPointer<ks::chat::ISMSPayload> GetSmsPayload(const ks::chat::IMessagePtr &message)
{
    return PayloadAs<ks::chat::ISMSPayload>(message);
}

QSharedPointer<ks::chat::IVideoCallPayload> GetVideoCallPayload(
    const ks::chat::IMessagePtr &message)
{
    return PayloadAs<ks::chat::IVideoCallPayload>(message);
}

QSharedPointer<ks::chat::IVideoPayload> GetVideoPayload(const ks::chat::IMessagePtr &message)
{
    return PayloadAs<ks::chat::IVideoPayload>(message);
}

int GetFaxState(const ks::chat::IMessagePtr &message)
{
    const auto fax = GetFaxPayload(message);
    // 0 is also the answer without a fax payload, so use GetFaxPayload where that difference
    // matters.
    return fax ? fax->GetState() : 0;
}

QDateTime GetFaxSendDateTime(const ks::chat::IMessagePtr &message)
{
    const auto fax = GetFaxPayload(message);
    // A missing payload and an unset send time both end in an invalid QDateTime.
    if (!fax || !fax->GetSendDateTime().isValid())
        return {};
    return fax->GetSendDateTime().toTimeZone(tools::DateWatcher::CurrentTimeZone());
}

int GetSmsState(const ks::chat::IMessagePtr &message)
{
    const auto sms = GetSmsPayload(message);
    return sms ? sms->GetState() : 0;
}

QString GetSmsOrFaxNumber(const ks::chat::IMessagePtr &message)
{
    // The SMS payload is asked first. Without either payload the result is empty; there is no
    // fallback to the message's number as in GetAccount.
    if (const auto sms = GetSmsPayload(message))
        return sms->GetNumber();
    if (const auto fax = GetFaxPayload(message))
        return fax->GetNumber();
    return {};
}

QString GetFileName(const ks::chat::IMessagePtr &message)
{
    const auto file = GetFilePayload(message);
    return file ? file->GetFileName() : QString();
}

qint64 GetFileSize(const ks::chat::IMessagePtr &message)
{
    const auto file = GetFilePayload(message);
    // 0 can mean an empty file or no file payload at all.
    return file ? file->GetSize() : 0;
}

QString GetGeoName(const ks::chat::IMessagePtr &message)
{
    const auto geo = GetGeoLocationPayload(message);
    return geo ? geo->GetName() : QString();
}

QString GetGeoAddress(const ks::chat::IMessagePtr &message)
{
    const auto geo = GetGeoLocationPayload(message);
    return geo ? geo->GetAddress() : QString();
}

ks::chat::IContactPtr GetContactPayloadContact(const ks::chat::IMessagePtr &message)
{
    const auto contact = GetContactPayload(message);
    return contact ? contact->GetContact() : ks::chat::IContactPtr();
}

QString GetPollTitle(const ks::chat::IMessagePtr &message)
{
    const auto poll = GetPollPayload(message);
    return poll ? poll->GetTitle() : QString();
}

QList<ks::chat::PollOption> GetPollOptions(const ks::chat::IMessagePtr &message)
{
    const auto poll = GetPollPayload(message);
    return poll ? poll->GetOptions() : QList<ks::chat::PollOption>();
}

bool HasMyPollVote(const ks::chat::IMessagePtr &message)
{
    const auto poll = GetPollPayload(message);
    return poll && poll->HasMyVote();
}

int GetPollVotedCount(const ks::chat::IMessagePtr &message)
{
    const auto poll = GetPollPayload(message);
    return poll ? poll->GetVotedCount() : 0;
}

int GetVideoDuration(const ks::chat::IMessagePtr &message)
{
    const auto video = GetVideoPayload(message);
    // Reads the video payload only; GetMediaDuration asks for the media payload instead.
    return video ? video->GetDuration() : 0;
}

int GetMediaDuration(const ks::chat::IMessagePtr &message)
{
    const auto media = GetMediaPayload(message);
    return media ? media->GetDuration() : 0;
}

QString GetVideoCallLink(const ks::chat::IMessagePtr &message)
{
    const auto call = GetVideoCallPayload(message);
    return call ? call->GetLink() : QString();
}

bool HasVideoCallPayload(const ks::chat::IMessagePtr &message)
{
    return !GetVideoCallPayload(message).isNull();
}

bool IsVideoCallEvent(const ks::chat::IMessagePtr &message)
{
    // The type is tested first, so an event payload on another type of message is ignored.
    const auto event = IsChatEvent(message) ? GetChatEventPayload(message) : nullptr;
    return event && event->GetEventKind() == ks::chat::IChatEventPayload::VideoCallEvent;
}

bool CanForward(const ks::chat::IMessagePtr &message)
{
    // This asks the message's own IsDeleted(), not the free function of that name, which compares
    // the type.
    return message && !IsSms(message) && !IsFax(message) && !message->IsDeleted();
}

bool IsSelectable(const ks::chat::IMessagePtr &message)
{
    // Chat events pass CanForward, so they have to be excluded here.
    return CanForward(message) && !IsChatEvent(message);
}

bool IsWithinEditPeriod(const ks::chat::IMessagePtr &message)
{
    if (!message || IsSms(message) || IsFax(message))
        return false;
    if (message->IsDeleted() || !IsOutgoing(message) || IsFailed(message))
        return false;
    // Adds two calendar days in the current zone, not 48 hours, so the limit keeps its time of day
    // across a clock change. A message sent on Monday at 10:00 can be edited up to and including
    // Wednesday at 10:00.
    const QDateTime limit = GetMessageDateTime(message).addDays(2);
    return QDateTime::currentDateTime() <= limit;
}

bool IsReplyToCurrentUser(const ks::chat::IMessagePtr &message, const QString &currentAccount)
{
    const auto reply = message ? message->GetReply() : ks::chat::IMessagePtr();
    // Looks at the author of the message replied to, not at the sender of the reply.
    return reply && reply->GetSenderAccount() == currentAccount;
}

bool MentionsCurrentUser(const ks::chat::IMessagePtr &message, const QString &currentAccount)
{
    if (!IsTextMessage(message))
        return false;
    const auto mentions = message->GetMentions();
    for (const auto &mention : mentions) {
        // The account "__all__" addresses everyone, so it matches whatever the current account is.
        if (mention.account == currentAccount || mention.account == QLatin1String("__all__"))
            return true;
    }
    return false;
}

bool HasLinks(const ks::chat::IMessagePtr &message)
{
    return !tools::url::FindUrlRanges(GetDisplayText(message)).isEmpty();
}

int CompareServerIds(const QString &a, const QString &b)
{
    const auto isNumber = [](const QString &id) {
        // all_of is true for an empty range, so an empty id has to be ruled out separately.
        return !id.isEmpty() &&
            std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit(); });
    };
    // For numbers without leading zeros the shorter one is the smaller, and comparing lengths
    // cannot overflow however long the ids are. "99" goes before "100", where a plain string
    // comparison would put "100" first.
    if (isNumber(a) && isNumber(b) && a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // With equal lengths, string order and numeric order agree. Ids that are empty or contain
    // other characters are compared as text here.
    return QString::compare(a, b, Qt::CaseSensitive);
}

bool IsSameMessage(const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b)
{
    // Two null messages count as the same; a null and a real one do not.
    if (!a || !b)
        return !a && !b;
    const QString sidA = a->GetSid();
    const QString sidB = b->GetSid();
    // Server ids decide only when both sides have one. Otherwise the local ids are compared, so a
    // message still matches a copy of it that has no sid.
    if (!sidA.isEmpty() && !sidB.isEmpty())
        return sidA == sidB;
    return a->GetLocalId() == b->GetLocalId();
}

bool CompareMessagesByDate(const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b)
{
    // True only when a strictly precedes b: newest first, with null messages in front. Two nulls,
    // the same object or a full tie must give false, because std::stable_sort in the call log
    // relies on a strict ordering.
    if (!b)
        return false;
    if (!a)
        return true;
    if (a == b)
        return false;
    const QDateTime timeA = a->GetDateTime();
    const QDateTime timeB = b->GetDateTime();
    if (timeA != timeB)
        return timeA > timeB;
    // At equal times the larger server id goes first, so "100" precedes "99".
    return CompareServerIds(a->GetSid(), b->GetSid()) > 0;
}

bool CompareMessagesByDateAscending(const ks::chat::IMessagePtr &a, const ks::chat::IMessagePtr &b)
{
    // The exact reverse of CompareMessagesByDate: oldest first, the smaller server id first at
    // equal times, and null messages at the end. A change to one ordering has to be mirrored in
    // the other.
    if (!a)
        return false;
    if (!b)
        return true;
    if (a == b)
        return false;
    const QDateTime timeA = a->GetDateTime();
    const QDateTime timeB = b->GetDateTime();
    if (timeA != timeB)
        return timeA < timeB;
    return CompareServerIds(a->GetSid(), b->GetSid()) < 0;
}

} // namespace ks::gui::history
