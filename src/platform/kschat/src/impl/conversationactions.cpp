// What the user does with a conversation: members, settings, links, sending, editing,
// deleting, reactions, pins, drafts and marks.

#include "impl/conversationactions.h"
#include "impl/conversationlist.h"
#include "impl/filetransfer.h"
#include "impl/messagejson.h"
#include "impl/messagestore.h"
#include "logging.h"

#include <QtCore/QJsonArray>
#include <QtCore/QUuid>

namespace ks::chat::impl {

namespace {

// Turns what a person does in a conversation into requests to the service and applies the answers
// to the messages and settings held here. A text message passes through NewOutgoing, StartSending,
// StoreThenTransmit and Transmit: it is shown, kept on disk, then sent. m_pending holds its
// request until it is acknowledged or cancelled, while m_inFlight and m_storing tell which
// requests are out or still being stored. ResendPending and SendWaiting use all three to send what
// is left, in the order it was written. Most other actions send one request and leave the change
// to its answer.
QJsonObject Quoted(const IMessagePtr &message)
{
    QJsonObject json = message->GetJson();
    json.remove(QStringLiteral("reply"));
    json.remove(QStringLiteral("local"));
    return json;
}

// Names the entry in a message's local part that holds its unacknowledged request. It is written
// before the message is stored and removed on acknowledgement.
const QString kSendKey = QStringLiteral("send");

} // namespace

// SendWaiting sorts by the time given here, so no two messages may share one. Two written in
// millisecond 1000 get 1000 and 1001; if the clock is then set back to 900, the next gets 1002.
QJsonObject ConversationActions::NewOutgoing(int type, const QString &text) const
{
    // Strictly increasing, so that what waits to go again is sent in the order it was written.
    m_lastWrittenMs = qMax(QDateTime::currentMSecsSinceEpoch(), m_lastWrittenMs + 1);
    // The fresh UUID names the message before the service has given it a sid; m_pending,
    // m_inFlight and m_storing are keyed by it.
    return QJsonObject { { QStringLiteral("localId"),
                             QUuid::createUuid().toString(QUuid::WithoutBraces) },
        { QStringLiteral("chat"), m_account }, { QStringLiteral("sender"), OwnAccount() },
        { QStringLiteral("outgoing"), true }, { QStringLiteral("time"), double(m_lastWrittenMs) },
        { QStringLiteral("type"), type }, { QStringLiteral("status"), json::StatusSending },
        { QStringLiteral("text"), text } };
}

MessageRef ConversationActions::StartSending(const QJsonObject &json, const QJsonObject &params)
{
    const MessageRef message = Adopt(json, Origin::Client);
    if (!message)
        return {};
    // Filed before the message is shown, so that whoever reacts to the insertion can already
    // cancel it: CancelSendMessage looks here.
    m_pending.insert(message->GetLocalId(), params);
    Insert(message, false);
    UpdateLast(message);
    // The case of SendFile, whose request is complete only after the upload. The message is shown
    // and stored now, and SendFile calls Transmit later.
    if (params.isEmpty()) {
        Store(*message);
        return message;
    }
    // Set before storing, so that the copy on disk carries its request and can be sent after a
    // restart.
    message->SetLocalValue(kSendKey, params);
    StoreThenTransmit(message);
    return message;
}

void ConversationActions::StoreThenTransmit(const MessageRef &message)
{
    const QString localId = message->GetLocalId();
    // Without a list there is no store to wait for, so the message goes straight out.
    if (!m_list) {
        Transmit(message, m_pending.value(localId));
        return;
    }
    // Sent only once kept: one the disk cannot hold would be lost by a restart before the
    // service has it, and the person would not know.
    m_storing.insert(localId);
    m_list->StoreMessages({ message->GetJson() },
        [self = QPointer<ConversationActions>(this), message, localId](bool stored) {
            // While the store was working, the conversation may have gone, the message may have
            // been cancelled or its status may have changed; then nothing more is to be done. The
            // removal from m_storing stands ahead of the later checks because it must happen
            // whatever they say: an id left there would be passed over by SendWaiting.
            if (!self || !self->m_storing.remove(localId) || !self->m_pending.contains(localId) ||
                message->GetStatus() != json::StatusSending)
                return;
            if (stored) {
                // Stored while signing in: the sign-in's resend sends it in its place.
                const ConversationList *list = self->m_list;
                if (!list || (list->IsOnline() && list->IsSynchronized()))
                    self->Transmit(message, self->m_pending.value(localId));
                return;
            }
            // The request stays in m_pending, so ResendMessage can try the store and the service
            // again.
            message->SetStatus(json::StatusFailed);
            self->NoteChanged(*message);
            emit self->messageNotStored(message);
        });
}

void ConversationActions::Transmit(const MessageRef &message, const QJsonObject &params)
{
    if (!message)
        return;
    const QString localId = message->GetLocalId();
    m_pending.insert(localId, params);
    // Kept with the message, so that what was not acknowledged goes again after a restart.
    if (message->GetJson().value(QStringLiteral("local")).toObject().value(kSendKey) != params) {
        // Reached when the request differs from the one kept, as after an upload has added the
        // file id. A plain resend finds them equal and writes nothing to disk.
        message->SetLocalValue(kSendKey, params);
        Store(*message);
    }
    // If A still waits from an outage and B is to be sent now, B does not go alone: SendWaiting
    // collects both and sends A, then B. It calls back into Transmit, but marks them first, so
    // that neither is found waiting behind the other.
    if (WaitsBehindAnother(localId)) {
        // Would overtake one that waits to go again: all go now, in order, once the chats
        // are in; until then the sign-in's resend sends them.
        if (m_list && m_list->IsOnline() && m_list->IsSynchronized())
            SendWaiting();
        return;
    }
    QJsonObject request = params;
    request.insert(QStringLiteral("localId"), localId);
    // A message can have two requests out, one from before an outage and one repeated after it, so
    // they are counted. The serial is that of the latest.
    InFlight &flight = m_inFlight[localId];
    ++flight.count;
    flight.signIn = m_list ? m_list->SignInSerial() : 0;
    // Held until answered: a message sent again after a restart may be in no window.
    Send(QStringLiteral("messages.send"), request, [this, message](const ServiceReply &reply) {
        const QString id = message->GetLocalId();
        // With two requests out, the first answer leaves 1, and a failure then changes nothing,
        // because the other may still succeed. At 0 the entry goes, so a message that is still
        // pending counts as waiting again.
        const int left = --m_inFlight[id].count;
        if (left <= 0)
            m_inFlight.remove(id);
        if (!reply.ok()) {
            // Another copy of the request is still out, or one was acknowledged already.
            if (left > 0 || message->GetStatus() >= json::StatusSent || !m_pending.contains(id))
                return;
            if (!m_list || !m_list->IsOnline()) {
                // No answer from the service: it goes again at the next sign-in.
                qCInfo(lcChatMessages) << "message waits for the connection:" << reply.error;
                return;
            }
            // Failed while online, so it is not repeated by itself: SendWaiting passes over failed
            // messages. The request stays in m_pending for ResendMessage.
            qCWarning(lcChatMessages) << "message not sent:" << reply.error << reply.text;
            message->SetStatus(json::StatusFailed);
            NoteChanged(*message);
            return;
        }
        // Acknowledged: from here on no resend may find the request, neither in memory nor in the
        // message's local part.
        m_pending.remove(id);
        m_unsent.remove(id);
        // Noted under the key the message has before Adopt applies the answer. ResendPending
        // compares it with the key of a copy read from the store, which may be older than this
        // acknowledgement.
        m_acknowledged.insert(message->Key());
        message->RemoveLocalValue(kSendKey);
        const MessageRef sent = Adopt(reply.data.toObject());
        if (!sent)
            return;
        NoteChanged(*sent);
        UpdateLast(sent);
    });
}

void ConversationActions::ResendPending(const QList<QJsonObject> &stored)
{
    // Read back from the store: shown where the window has the newest messages.
    for (const QJsonObject &json : stored) {
        // Acknowledged since the copy was read: the copy would undo that.
        const MessageRef message = m_acknowledged.contains(store::MessageKey(json))
            ? m_index.value(store::MessageKey(json)).toStrongRef()
            : Adopt(json, Origin::Client);
        // A message that already has a row gets no second one, and a window that does not show the
        // newest messages is left as it is. Sending does not depend on the row, since SendWaiting
        // goes by m_pending.
        if (message && m_loaded && m_atLatest && RowOf(message.data()) < 0)
            Insert(message, false);
    }
    // The keys serve the comparison above and are dropped once the stored copies have been gone
    // through.
    m_acknowledged.clear();
    SendWaiting();
}

void ConversationActions::SendWaiting()
{
    const quint64 signIn = m_list ? m_list->SignInSerial() : 0;
    // Collected first because Transmit writes to m_pending, which must not change while it is
    // being walked.
    QList<MessageRef> waiting;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        const MessageRef message = m_index.value(it.key()).toStrongRef();
        // Passed over: a failed message waits for ResendMessage, one with the upload flag has no
        // file id to send yet, and one still being stored is sent by the callback in
        // StoreThenTransmit.
        if (!message || message->GetStatus() != json::StatusSending ||
            it->value(QStringLiteral("upload")).toBool() || m_storing.contains(it.key()))
            continue;
        // A request of this sign-in (written while the chats came in) needs no second; one
        // from before the outage may come after the newer ones, or never: it goes again.
        const auto flight = m_inFlight.constFind(it.key());
        // With the serial now at 4, a request sent under 3 is repeated and one sent under 4 is
        // not. No entry means that no request is out.
        if (flight == m_inFlight.constEnd() || flight->signIn != signIn)
            waiting.append(message);
    }
    // In the order they were written, whatever became of their requests; the service drops
    // a repeated local id.
    std::sort(waiting.begin(), waiting.end(), [](const MessageRef &a, const MessageRef &b) {
        return a->GetDateTime() < b->GetDateTime();
    });
    // With A, B and C waiting and no marks, Transmit would find B waiting while it sends A and
    // call SendWaiting again. Marking all of them before the first goes out prevents that.
    for (const MessageRef &message : std::as_const(waiting))
        m_inFlight[message->GetLocalId()].signIn = signIn; // none waits behind another
    for (const MessageRef &message : std::as_const(waiting))
        Transmit(message, m_pending.value(message->GetLocalId()));
}

// Does not compare times: any other message that still has to go counts, and putting them in order
// is left to SendWaiting.
bool ConversationActions::WaitsBehindAnother(const QString &localId) const
{
    const quint64 signIn = m_list ? m_list->SignInSerial() : 0;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        // A request of an older sign-in goes again with this one's.
        const auto flight = m_inFlight.constFind(it.key());
        // None of these holds others back: the message itself, one already requested in this
        // sign-in, one whose file is uploading and one being stored. A long upload therefore does
        // not delay the text written after it.
        if (it.key() == localId || (flight != m_inFlight.constEnd() && flight->signIn == signIn) ||
            it->value(QStringLiteral("upload")).toBool() || m_storing.contains(it.key()))
            continue;
        const MessageRef message = m_index.value(it.key()).toStrongRef();
        if (message && message->GetStatus() == json::StatusSending)
            return true;
    }
    return false;
}

IMessagePtr ConversationActions::SendMessage(const QString &text,
    const QList<MentionPayload> &mentions, const QList<TextAttribute> &attributes,
    const IMessagePtr &reply)
{
    // Text of nothing but blanks counts as empty, but accepted text is sent as typed, without
    // trimming.
    if (text.trimmed().isEmpty() || m_removed)
        return {};
    QJsonObject json = NewOutgoing(json::TypeText, text);
    QJsonObject params { { QStringLiteral("type"), json::TypeText },
        { QStringLiteral("text"), text } };
    QList<MentionPayload> kept;
    for (const MentionPayload &mention : mentions) {
        // A mention has to lie wholly inside the text. In "Hi @Ann", which has 7 characters,
        // position 3 with length 4 ends at 7 and is kept, while length 5 would end at 8 and is
        // dropped.
        if (mention.position >= 0 && mention.length > 0 &&
            mention.position + mention.length <= text.size())
            kept.append(mention);
    }
    const QJsonArray mentionJson = json::MentionsToJson(kept);
    const QJsonArray attributeJson =
        json::AttributesToJson(NormalizeTextAttributes(attributes, int(text.size())));
    // Written to both objects, so that the message shown here and the one the service gets carry
    // the same marks.
    for (QJsonObject *target : { &json, &params }) {
        target->insert(QStringLiteral("mentions"), mentionJson);
        target->insert(QStringLiteral("attributes"), attributeJson);
    }
    // The local message gets a copy of the quoted one to show, while the request names it by sid.
    // A message that has no sid yet cannot be named, so the text then goes without a quote.
    if (reply && !reply->GetSid().isEmpty()) {
        json.insert(QStringLiteral("reply"), Quoted(reply));
        params.insert(QStringLiteral("reply"), reply->GetSid());
    }
    return StartSending(json, params);
}

IMessagePtr ConversationActions::SendSms(const QString &text, const QString &number)
{
    if (text.trimmed().isEmpty() || GetKind() != Sms)
        return {};
    QJsonObject json = NewOutgoing(json::TypeSms, text);
    // An empty number falls back to the conversation's own.
    const QString to = number.isEmpty() ? GetNumber() : number;
    json.insert(QStringLiteral("number"), to);
    json.insert(QStringLiteral("payload"), QJsonObject { { QStringLiteral("number"), to } });
    return StartSending(json,
        QJsonObject {
            { QStringLiteral("type"), json::TypeSms }, { QStringLiteral("text"), text } });
}

IMessagePtr ConversationActions::SendPoll(const QString &title, const QList<PollOption> &options)
{
    QList<PollOption> clean;
    for (const PollOption &option : options) {
        // Blank options are dropped, and of the rest just the text is taken over: the other two
        // values start at 0 and false, whatever the caller passed.
        if (!option.text.trimmed().isEmpty())
            clean.append(PollOption { option.text, 0, false });
    }
    // Counted after the blanks are gone: "Yes", " ", "No" leaves two options and passes, while
    // "Yes", " " leaves one and is refused.
    if (title.trimmed().isEmpty() || clean.size() < 2)
        return {};
    const QJsonObject payload { { QStringLiteral("title"), title },
        { QStringLiteral("options"), json::PollOptionsToJson(clean) } };
    // The title doubles as the message's text, here and in the request below.
    QJsonObject json = NewOutgoing(json::TypePoll, title);
    json.insert(QStringLiteral("payload"), payload);
    return StartSending(json,
        QJsonObject { { QStringLiteral("type"), json::TypePoll }, { QStringLiteral("text"), title },
            { QStringLiteral("payload"), payload } });
}

bool ConversationActions::VotePoll(const SID &sid, int option)
{
    if (sid.isEmpty() || option < 0)
        return false;
    Send(QStringLiteral("messages.vote"),
        QJsonObject { { QStringLiteral("sid"), sid }, { QStringLiteral("option"), option } },
        [this](const ServiceReply &reply) {
            // The poll changes when the answer brings the message back, not when the vote is cast;
            // a refused vote leaves it as it was.
            if (reply.ok())
                OnMessageChanged(reply.data.toObject());
        });
    return true;
}

IMessagePtr ConversationActions::SendVideoCall(const QString &link)
{
    if (link.isEmpty())
        return {};
    const QJsonObject payload { { QStringLiteral("link"), link } };
    QJsonObject json = NewOutgoing(json::TypeVideoCall, link);
    json.insert(QStringLiteral("payload"), payload);
    return StartSending(json,
        QJsonObject { { QStringLiteral("type"), json::TypeVideoCall },
            { QStringLiteral("text"), link }, { QStringLiteral("payload"), payload } });
}

bool ConversationActions::SendReaction(const SID &sid, const QString &emoji, bool remove)
{
    if (sid.isEmpty() || emoji.isEmpty())
        return false;
    // Adding and taking back use the same method and differ in the flag. As with a vote, the
    // message changes with the answer.
    Send(QStringLiteral("messages.react"),
        QJsonObject { { QStringLiteral("sid"), sid }, { QStringLiteral("emoji"), emoji },
            { QStringLiteral("remove"), remove } },
        [this](const ServiceReply &reply) {
            if (reply.ok())
                OnMessageChanged(reply.data.toObject());
        });
    return true;
}

bool ConversationActions::ForwardMessages(const IMessagePtrList &messages)
{
    // A request names one source conversation, so the messages are grouped by it: three from A and
    // two from B make two requests. Messages without a sid cannot be named to the service and are
    // left out, as are deleted ones.
    QMap<QString, QStringList> bySource;
    for (const IMessagePtr &message : messages) {
        if (message && !message->GetSid().isEmpty() && !message->IsDeleted())
            bySource[message->GetConversationAccount()].append(message->GetSid());
    }
    if (bySource.isEmpty() || m_removed)
        return false;
    // Counts the answers still due, 2 in the case of A and B. It is shared because the callbacks
    // run after this method has returned.
    auto pending = std::make_shared<int>(int(bySource.size()));
    for (auto it = bySource.cbegin(); it != bySource.cend(); ++it) {
        Send(QStringLiteral("messages.forward"),
            QJsonObject { { QStringLiteral("from"), it.key() },
                { QStringLiteral("sids"), QJsonArray::fromStringList(it.value()) } },
            [this, pending](const ServiceReply &reply) {
                if (reply.ok()) {
                    for (const QJsonValue &value :
                        reply.data.toObject().value(QStringLiteral("messages")).toArray()) {
                        if (const MessageRef message = Adopt(value.toObject())) {
                            Store(*message);
                            // A window that shows older messages gets no row, which would stand
                            // there as if nothing lay between. The message is still stored and
                            // offered as the last one.
                            if (m_atLatest)
                                Insert(message, false);
                            UpdateLast(message);
                        }
                    }
                } else {
                    qCWarning(lcChatMessages)
                        << "messages not forwarded:" << reply.error << reply.text;
                }
                // Failed answers count down too, so the signal comes once, after the last answer,
                // and does not by itself mean that everything was forwarded.
                if (--*pending == 0)
                    emit forwardMessagesFinished();
            });
    }
    return true;
}

bool ConversationActions::EditMessage(const IMessagePtr &message, const QString &text,
    const QList<MentionPayload> &mentions, const QList<TextAttribute> &attributes)
{
    // A message without a sid is still unknown to the service and cannot be named in an edit.
    if (!message || message->GetSid().isEmpty() || !message->IsOutgoing() ||
        text.trimmed().isEmpty())
        return false;
    Send(QStringLiteral("messages.edit"),
        QJsonObject { { QStringLiteral("sid"), message->GetSid() },
            { QStringLiteral("text"), text },
            { QStringLiteral("mentions"), json::MentionsToJson(mentions) },
            { QStringLiteral("attributes"),
                json::AttributesToJson(NormalizeTextAttributes(attributes, int(text.size()))) } },
        [this](const ServiceReply &reply) {
            // The old text stays until the service agrees, so a refusal has nothing to undo.
            if (!reply.ok()) {
                emit editMessageFailed(reply.error, reply.text);
                return;
            }
            OnMessageChanged(reply.data.toObject());
            emit editMessageFinished();
        });
    return true;
}

bool ConversationActions::DeleteMessages(const IMessagePtrList &messages, bool forEverybody)
{
    QStringList sids;
    IMessagePtrList unsent;
    for (const IMessagePtr &message : messages) {
        if (!message)
            continue;
        // What has no sid is not known under one at the service, so deleting it means cancelling
        // its sending.
        if (message->GetSid().isEmpty())
            unsent.append(message);
        else
            sids.append(message->GetSid());
    }
    if (sids.isEmpty() && unsent.isEmpty())
        return false;
    for (const IMessagePtr &message : std::as_const(unsent)) {
        if (Message *own = qobject_cast<Message *>(message.data()))
            CancelSendMessage(*own);
    }
    if (sids.isEmpty()) {
        // Emitted from the event loop, so that the signal follows the return of this method, as it
        // does when an answer from the service is awaited.
        QTimer::singleShot(0, this, [this]() { emit deleteMessagesFinished(); });
        return true;
    }
    Send(QStringLiteral("messages.delete"),
        QJsonObject { { QStringLiteral("sids"), QJsonArray::fromStringList(sids) },
            { QStringLiteral("forEverybody"), forEverybody } },
        [this, sids, forEverybody](const ServiceReply &reply) {
            if (!reply.ok()) {
                emit deleteMessagesFailed(reply.error, reply.text);
                return;
            }
            // The messages are looked up again by sid, because the loaded ones may have changed
            // while the request was out. With forEverybody this callback removes nothing.
            if (!forEverybody)
                RemoveLocalMessages(FindMessages(sids));
            emit deleteMessagesFinished();
        });
    return true;
}

void ConversationActions::RemoveLocalMessages(const IMessagePtrList &messages)
{
    QStringList keys;
    bool lastGone = false;
    for (const IMessagePtr &message : messages) {
        Message *own = message ? qobject_cast<Message *>(message.data()) : nullptr;
        // The draft is not removed here: SetDraft takes it away, together with its copy in the
        // stored conversation.
        if (!own || own == m_draft.data())
            continue;
        keys.append(own->Key());
        RemoveRow(RowOf(own));
        // Runs backwards, so that taking an entry out does not shift those still to be visited.
        for (int i = int(m_pinned.size()) - 1; i >= 0; --i) {
            if (m_pinned.at(i).data() == own)
                emit pinnedMessageRemoved(m_pinned.takeAt(i));
        }
        // Just noted here. The new last message is chosen after the loop, from the rows that
        // remain, and announced once however many were removed.
        lastGone = lastGone || m_last.data() == own;
    }
    if (m_list)
        m_list->UnstoreMessages(m_account, keys);
    if (lastGone) {
        m_last.clear();
        // With rows M1, M2, M3 and the draft, removing M3 leaves the draft at the end; it is
        // stepped over, and M2 becomes the last message.
        for (auto it = m_messages.crbegin(); it != m_messages.crend(); ++it) {
            if (*it != m_draft) {
                m_last = *it;
                break;
            }
        }
        // When no row but the draft is left, listeners get row -1 and a null message.
        emit lastMessageUpdated(m_last ? RowOf(m_last.data()) : -1, m_last);
    }
}

bool ConversationActions::PinMessage(const SID &sid, bool pin, bool notify)
{
    if (sid.isEmpty())
        return false;
    Send(QStringLiteral("messages.pin"),
        QJsonObject { { QStringLiteral("sids"), QJsonArray { sid } },
            { QStringLiteral("pin"), pin }, { QStringLiteral("notify"), notify } },
        [this, pin](const ServiceReply &reply) {
            // Success changes nothing in this callback. A failure carries the pin flag, so that a
            // listener knows whether pinning or unpinning was refused.
            if (reply.ok())
                return;
            qCWarning(lcChatMessages) << "pin not changed:" << reply.error << reply.text;
            emit pinMessagesFailed(pin, reply.error, reply.text);
        });
    return true;
}

bool ConversationActions::UnpinMessages(const QList<SID> &sids)
{
    if (sids.isEmpty())
        return false;
    // The same method as for pinning, here for several messages in one request and with pin off.
    Send(QStringLiteral("messages.pin"),
        QJsonObject { { QStringLiteral("sids"), QJsonArray::fromStringList(sids) },
            { QStringLiteral("pin"), false } },
        [this](const ServiceReply &reply) {
            if (reply.ok())
                return;
            qCWarning(lcChatMessages) << "pins not removed:" << reply.error << reply.text;
            emit pinMessagesFailed(false, reply.error, reply.text);
        });
    return true;
}

IMessagePtr ConversationActions::SetDraft(const QString &text, const SID &replySid,
    const QList<MentionPayload> &mentions, const QList<TextAttribute> &attributes,
    const QDateTime &time, const IMessagePtr &edited)
{
    // Nothing worth keeping, so an existing draft is removed. Blanks do count as text here, unlike
    // in SendMessage, and a quote or an edited message alone is enough for a draft.
    if (text.isEmpty() && replySid.isEmpty() && !edited) {
        if (m_draft) {
            // The copy keeps the draft alive until its row is found. m_draft is cleared before
            // that, so that whoever reacts to the removal, and the store below, finds no draft.
            const MessageRef draft = m_draft;
            m_draft.clear();
            RemoveRow(RowOf(draft.data()));
            if (m_list)
                m_list->StoreConversation(*this, DraftStored(false));
        }
        return {};
    }
    // The local id is made from the account, so a conversation has one draft, which later calls
    // update in place.
    QJsonObject json { { QStringLiteral("localId"), QStringLiteral("draft:") + m_account },
        { QStringLiteral("chat"), m_account }, { QStringLiteral("sender"), OwnAccount() },
        { QStringLiteral("outgoing"), true }, { QStringLiteral("type"), json::TypeText },
        { QStringLiteral("status"), json::StatusDraft }, { QStringLiteral("text"), text },
        { QStringLiteral("time"),
            double((time.isValid() ? time : QDateTime::currentDateTimeUtc()).toMSecsSinceEpoch()) },
        { QStringLiteral("mentions"), json::MentionsToJson(mentions) },
        { QStringLiteral("attributes"),
            json::AttributesToJson(NormalizeTextAttributes(attributes, int(text.size()))) } };
    // A sid that is not found leaves the draft without a quote.
    if (const IMessagePtr quoted = FindMessage(replySid); quoted && !replySid.isEmpty())
        json.insert(QStringLiteral("reply"), Quoted(quoted));
    if (edited)
        json.insert(QStringLiteral("editedMessage"), Quoted(edited));
    if (m_draft) {
        QJsonObject replaced = json;
        // A missing key would leave the old value standing when the draft is updated, so a quote
        // or an edited message that has been dropped is written as null.
        for (const char *key : { "reply", "editedMessage" }) {
            if (!json.contains(QLatin1String(key)))
                replaced.insert(QLatin1String(key), QJsonValue());
        }
        if (m_draft->Apply(replaced))
            NoteChanged(*m_draft);
    } else {
        m_draft = MessageRef::create(json);
        m_draft->SetHost(this, this);
        // The draft goes to the end of the rows without passing through Adopt or Insert, which is
        // why it gets its host and sends its signals here.
        m_messages.append(m_draft);
        emit afterInsertMessage(int(m_messages.size()) - 1, m_draft);
        emit afterInsertMessageWithSource(int(m_messages.size()) - 1, m_draft, false);
    }
    if (m_list)
        m_list->StoreConversation(*this, DraftStored(true));
    return m_draft;
}

// Makes the callback that follows storing a draft. A run of failures is told once: fail, fail
// gives one signal, and after a success the next failure is told again. With tell off, used when
// the draft is removed, a failure stays silent.
std::function<void(bool)> ConversationActions::DraftStored(bool tell)
{
    return [self = QPointer<ConversationActions>(this), tell](bool stored) {
        if (!self)
            return;
        if (stored)
            self->m_draftUnstored = false;
        else if (tell && !std::exchange(self->m_draftUnstored, true))
            emit self->draftNotStored();
    };
}

void ConversationActions::SetTyping(bool typing)
{
    // Repeating the same state sends nothing: three calls with true make one request.
    if (typing == m_typingSent)
        return;
    m_typingSent = typing;
    Send(QStringLiteral("messages.typing"), QJsonObject { { QStringLiteral("typing"), typing } },
        [](const ServiceReply &) {});
}

void ConversationActions::SetSeen(const IMessagePtr &message)
{
    if (!message || message->GetSid().isEmpty())
        return;
    // Compared as numbers, because as text "99" would come after "100".
    const qint64 sid = message->GetSid().toLongLong();
    for (const MessageRef &loaded : std::as_const(m_messages)) {
        // Takes in all loaded incoming messages up to and including this one, not just the one
        // named. Those already seen are skipped, so they are not reported as changed again.
        if (!loaded->IsOutgoing() && !loaded->GetSid().isEmpty() &&
            loaded->GetSid().toLongLong() <= sid && loaded->GetStatus() < json::StatusSeen &&
            loaded->GetStatus() != json::StatusDraft) {
            loaded->SetStatus(json::StatusSeen);
            NoteChanged(*loaded);
        }
    }
    Send(QStringLiteral("messages.read"),
        QJsonObject { { QStringLiteral("sid"), message->GetSid() } },
        [this](const ServiceReply &reply) {
            // The count comes from the service and is not worked out from the rows, which are just
            // the loaded part of the conversation.
            if (reply.ok())
                SetUnread(reply.data.toObject().value(QStringLiteral("unread")).toInt());
        });
}

// MessageHost

bool ConversationActions::ResendMessage(Message &message)
{
    // The request stays here until it is acknowledged or cancelled; without one there is nothing
    // to send again.
    const auto it = m_pending.constFind(message.GetLocalId());
    if (it == m_pending.constEnd())
        return false;
    const MessageRef ref = m_index.value(message.Key()).toStrongRef();
    message.SetStatus(json::StatusSending);
    NoteChanged(message);
    // Copied, because both ways below can write to m_pending and the iterator may not outlive
    // that.
    const QJsonObject params = *it;
    // The file has not reached the service yet. The params hold the local id, by which SendFile
    // finds this message, and the comment with its marks, which is why the last two arguments are
    // empty.
    if (params.value(QStringLiteral("upload")).toBool()) {
        SendFile(
            message.GetFilePath(), message.GetType(), params, QString(), FileMessageMetadata());
        return true;
    }
    if (ref)
        StoreThenTransmit(ref);
    return true;
}

bool ConversationActions::CancelSendMessage(Message &message)
{
    if (!m_pending.contains(message.GetLocalId()))
        return false;
    // Taken out before anything else: a request that fails later, or a store that ends later,
    // finds no entry and leaves the message alone.
    m_pending.remove(message.GetLocalId());
    m_unsent.remove(message.GetLocalId());
    // Ends an upload that is still running; a message without a transfer gives null here.
    if (FileTransfer *transfer = m_transfers.take(message.Key()))
        transfer->Cancel();
    RemoveLocalMessages({ m_index.value(message.Key()).toStrongRef() });
    return true;
}

void ConversationActions::MarkMessageSeen(Message &message)
{
    // A message that is no longer in the index gives null, which SetSeen ignores.
    SetSeen(m_index.value(message.Key()).toStrongRef());
}

bool ConversationActions::RequestMessageReactions(Message &message)
{
    QPointer<Message> guard(&message);
    Send(QStringLiteral("messages.reactions"),
        QJsonObject { { QStringLiteral("sid"), message.GetSid() } },
        [this, guard](const ServiceReply &reply) {
            if (!guard || !reply.ok())
                return;
            // An update with this one key, so that Apply leaves the rest of the message as it is.
            QJsonObject update { { QStringLiteral("reactions"),
                reply.data.toObject().value(QStringLiteral("reactions")) } };
            if (guard->Apply(update))
                NoteChanged(*guard);
            // Emitted even when nothing changed, so that whoever asked learns that the answer has
            // come.
            emit guard->reactionsDetailsChanged();
        });
    return true;
}

// Members, links and settings

bool ConversationActions::ApplyMemberAction(
    const QStringList &accounts, int action, const QString &value)
{
    if (accounts.isEmpty() || !IsMultiUser())
        return false;
    QString method;
    QJsonObject params { { QStringLiteral("accounts"), QJsonArray::fromStringList(accounts) } };
    switch (action) {
    case AddMembers:
        method = QStringLiteral("chats.addMembers");
        break;
    case RemoveMembers:
        method = QStringLiteral("chats.removeMembers");
        break;
    case SetRole:
        // A role goes to one account at a time, so a longer list is refused before anything is
        // sent.
        if (accounts.size() != 1)
            return false;
        method = QStringLiteral("chats.setRole");
        params.insert(QStringLiteral("account"), accounts.first());
        params.insert(QStringLiteral("role"), value);
        break;
    default:
        return false;
    }
    // Reports failures only; the answer to a successful change is not applied here.
    Send(method, params, [this](const ServiceReply &reply) {
        if (!reply.ok())
            emit memberActionFailed(reply.error, reply.text);
    });
    return true;
}

void ConversationActions::Leave()
{
    // Leaving uses the same method as deleting, without forEverybody, so the others keep the chat.
    Send(QStringLiteral("chats.delete"), QJsonObject { { QStringLiteral("forEverybody"), false } },
        [this](const ServiceReply &reply) {
            if (!reply.ok())
                emit memberActionFailed(reply.error, reply.text);
        });
}

void ConversationActions::Join()
{
    Send(QStringLiteral("chats.join"), QJsonObject(), [this](const ServiceReply &reply) {
        if (reply.ok())
            Apply(reply.data.toObject());
        else
            emit memberActionFailed(reply.error, reply.text);
    });
}

void ConversationActions::Return()
{
    Join();
}

void ConversationActions::Delete(bool forEverybody)
{
    // Deleting for everybody rests with the service: nothing is removed here, and a refusal leaves
    // the conversation in place.
    if (forEverybody) {
        Send(QStringLiteral("chats.delete"),
            QJsonObject { { QStringLiteral("forEverybody"), true } },
            [this](const ServiceReply &reply) {
                if (!reply.ok())
                    emit memberActionFailed(reply.error, reply.text);
            });
        return;
    }
    // Leaving is requested first, while the conversation is still in the list; Remove then has the
    // list forget it without waiting for the answer.
    if (IsMultiUser() && IsMember(OwnAccount()))
        Leave();
    Remove();
}

void ConversationActions::Discard()
{
    if (GetMembershipState() != 1)
        Remove();
}

void ConversationActions::Remove()
{
    // Does nothing for a conversation that is already removed, so it may be called again.
    if (m_list && !m_removed)
        m_list->ForgetConversation(this);
}

void ConversationActions::CreateJoinLink()
{
    Send(QStringLiteral("chats.joinLink"), QJsonObject(), [this](const ServiceReply &reply) {
        if (!reply.ok()) {
            emit createJoinLinkFailed();
            return;
        }
        // The state is read when the answer arrives, not when the request is made, so changes that
        // came in between are kept and just the link is replaced.
        QJsonObject json = ToJson();
        json.insert(QStringLiteral("joinLink"),
            reply.data.toObject().value(QStringLiteral("link")).toString());
        Apply(json);
    });
}

void ConversationActions::TakeOver()
{
    Send(QStringLiteral("chats.takeOver"), QJsonObject(), [this](const ServiceReply &reply) {
        if (!reply.ok()) {
            emit webchatTakeoverFailed(reply.error, reply.text);
            return;
        }
        // Applied before the signal, so that listeners already see the new state.
        Apply(reply.data.toObject());
        emit webchatTakeoverSuccess();
    });
}

void ConversationActions::CreateVcsLink()
{
    Send(QStringLiteral("chats.vcsLink"), QJsonObject(), [this](const ServiceReply &reply) {
        if (!reply.ok()) {
            emit vcsLinkCreationFailed();
            return;
        }
        const QString link = reply.data.toObject().value(QStringLiteral("link")).toString();
        QJsonObject json = ToJson();
        json.insert(QStringLiteral("vcsLink"), link);
        // As with the join link, one key is put into the current state; this comes before the
        // signal, so that the link is already there when listeners hear of it.
        Apply(json);
        emit vcsLinkCreated(link);
    });
}

void ConversationActions::InviteToVcs(const QString &token, const QString &accessKey)
{
    Send(QStringLiteral("chats.vcsInvite"),
        QJsonObject {
            { QStringLiteral("token"), token }, { QStringLiteral("accessKey"), accessKey } },
        [this](const ServiceReply &reply) {
            if (reply.ok())
                emit vcsInviteFinished();
            else
                emit vcsInviteFailed(reply.error);
        });
}

// Settings

void ConversationActions::SetMute(bool mute)
{
    // Passes the present setting for mentions along, since SetMuteExtended writes both.
    SetMuteExtended(mute, IsMentionsMuted());
}

void ConversationActions::SetMuteExtended(bool all, bool mentionsAndReplies)
{
    // Mentions and replies share one argument and are therefore switched together.
    const QJsonObject settings { { QStringLiteral("muted"), all },
        { QStringLiteral("mentionsMuted"), mentionsAndReplies },
        { QStringLiteral("repliesMuted"), mentionsAndReplies } };
    // Laid over the full state for showing, while the request below carries just these three keys.
    QJsonObject json = ToJson();
    for (auto it = settings.constBegin(); it != settings.constEnd(); ++it)
        json.insert(it.key(), it.value());
    Apply(json); // shown at once; the service's answer settles it
    Send(QStringLiteral("chats.settings"), settings, [this](const ServiceReply &reply) {
        if (reply.ok())
            Apply(reply.data.toObject());
    });
}

void ConversationActions::SetPinned(bool pinned)
{
    QJsonObject json = ToJson();
    json.insert(QStringLiteral("pinned"), pinned);
    // Shown before the service answers, as with muting; a good answer then replaces it with the
    // service's state.
    Apply(json);
    Send(QStringLiteral("chats.settings"), QJsonObject { { QStringLiteral("pinned"), pinned } },
        [this](const ServiceReply &reply) {
            if (reply.ok())
                Apply(reply.data.toObject());
        });
}

void ConversationActions::SetPinnedSortOrder(const QStringList &order)
{
    // The order spans several conversations, so the list keeps it and not this one.
    if (m_list)
        m_list->SetPinnedOrder(order);
}

void ConversationActions::SetShowHistoryToNewMembers(bool show)
{
    Edit(QStringLiteral("chats.showHistory"), QJsonObject { { QStringLiteral("show"), show } });
}

void ConversationActions::Edit(const QString &method, const QJsonObject &params)
{
    // In a conversation that is not multi-user nothing is sent and no signal is emitted. This
    // covers all callers of Edit.
    if (!IsMultiUser())
        return;
    // Not shown before the service agrees: it refuses members without a role.
    Send(method, params, [this](const ServiceReply &reply) {
        if (reply.ok())
            Apply(reply.data.toObject());
        else
            emit memberActionFailed(reply.error, reply.text);
    });
}

void ConversationActions::SetTopic(const QString &topic)
{
    // A blank topic is ignored, so a chat cannot lose its name this way. SetDescription has no
    // such check, so a description can be emptied.
    if (!topic.trimmed().isEmpty())
        Edit(QStringLiteral("chats.edit"), QJsonObject { { QStringLiteral("topic"), topic } });
}

void ConversationActions::SetDescription(const QString &description)
{
    Edit(QStringLiteral("chats.edit"),
        QJsonObject { { QStringLiteral("description"), description } });
}

void ConversationActions::SetIsPublic(bool isPublic)
{
    Edit(QStringLiteral("chats.edit"), QJsonObject { { QStringLiteral("public"), isPublic } });
}

void ConversationActions::SetChannelType(int type)
{
    // Type 0 sends closed as false and type 1 as true; any other value, or a conversation that is
    // not a channel, sends nothing.
    if (IsChannel() && (type == 0 || type == 1))
        Edit(QStringLiteral("chats.edit"), QJsonObject { { QStringLiteral("closed"), type == 1 } });
}

void ConversationActions::RemoveAvatar()
{
    // Goes through Edit, so the picture stays until the service's answer is applied.
    Edit(QStringLiteral("chats.avatar.remove"), QJsonObject());
}

} // namespace ks::chat::impl
