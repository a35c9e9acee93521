/*
 * Checks how CreateMessageFromJson turns one JSON object into a message, and which inputs it
 * refuses or trims. The tests build a valid base object with MessageJson, change the keys they
 * care about, parse it and read the result back through the message and its payload interfaces.
 * Refusal shows as a null pointer; bad details inside an otherwise valid message are dropped while
 * the message stays. The test class has no fields, so the cases share no state and can run in any
 * order. The last tests cover the 64,000-character limit on text and what it does to the mentions,
 * attributes and quoted message.
 */
#include "kschattesting.h"

#include <QtCore/QJsonArray>

using namespace kschattest;

namespace {

// Gives the smallest set of keys the tests build on: both ids, chat, sender, time, type, status,
// text and payload. Callers override a key with insert, which replaces the existing value, so a
// changed default here reaches nearly every test, including the literals they compare with, such
// as "501" and "hello".
QJsonObject MessageJson(int type, const QJsonObject &payload = QJsonObject())
{
    // Time is in milliseconds and written as a double, since it does not fit a 32-bit int. JSON
    // numbers are doubles, and whole values of this size are held exactly, so the later comparison
    // in milliseconds is safe from rounding.
    return QJsonObject { { QStringLiteral("sid"), QStringLiteral("501") },
        { QStringLiteral("localId"), QStringLiteral("L-501") },
        { QStringLiteral("chat"), QStringLiteral("c-team") },
        { QStringLiteral("sender"), QStringLiteral("u-bob") },
        { QStringLiteral("time"), 1700000000000.0 }, { QStringLiteral("type"), type },
        { QStringLiteral("status"), 4 }, { QStringLiteral("text"), QStringLiteral("hello") },
        { QStringLiteral("payload"), payload } };
}

// One party of a call, in the shape used for "remote", "parties" and the "from" and "to" of switch
// events. The name is derived from the number, so 101 becomes "Party 101". The account may be left
// empty, as it is for the remote side.
QJsonObject Abonent(const QString &number, const QString &account)
{
    return QJsonObject { { QStringLiteral("type"), 1 }, { QStringLiteral("role"), 2 },
        { QStringLiteral("number"), number }, { QStringLiteral("account"), account },
        { QStringLiteral("name"), QStringLiteral("Party ") + number } };
}

} // namespace

// Qt Test runs the private slots as test cases. A slot whose name ends in _data is not a case
// itself: it fills the table for the slot of the same name without the suffix, which then runs
// once for each row, so the two names must change together.
class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void buildsTheFieldsOfAMessage();
    void refusesWhatIsNotAMessage_data();
    void refusesWhatIsNotAMessage();
    void givesThePayloadOfEachType_data();
    void givesThePayloadOfEachType();
    void readsACallWithItsSwitchEvents();
    void readsAVideoMeetingCall();
    void quotesTheRepliedMessage();
    void dropsMalformedSpansAndReactions();
    void answersPreviewAndTransfersWithoutAConversation();
    void cutsAPeerTextAtTheLimit_data();
    void cutsAPeerTextAtTheLimit();
    void marksBeyondTheCutGoWithIt();
};

void TestMessages::buildsTheFieldsOfAMessage()
{
    // Type 8 is the plain text case here: its payload object is empty, yet the message still has a
    // payload, whose text is that of the message, and no attachment.
    QJsonObject json = MessageJson(8);
    json.insert(QStringLiteral("outgoing"), true);
    json.insert(QStringLiteral("edited"), true);
    json.insert(QStringLiteral("forwardFrom"), QStringLiteral("u-carol"));
    // Positions and lengths count characters of the text: 0 and 5 span the whole "hello", while
    // the bold attribute below, 1 and 3, covers "ell". Both lie inside the text, so neither is
    // dropped.
    json.insert(QStringLiteral("mentions"),
        QJsonArray { QJsonObject { { QStringLiteral("account"), QStringLiteral("u-alice") },
            { QStringLiteral("position"), 0 }, { QStringLiteral("length"), 5 } } });
    json.insert(QStringLiteral("attributes"),
        QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("bold") },
            { QStringLiteral("position"), 1 }, { QStringLiteral("length"), 3 } } });
    json.insert(QStringLiteral("reactions"),
        QJsonArray { QJsonObject { { QStringLiteral("emoji"), QStringLiteral("👍") },
            { QStringLiteral("count"), 2 }, { QStringLiteral("mine"), true } } });

    const IMessagePtr message = CreateMessageFromJson(json);
    QVERIFY(message);
    QCOMPARE(message->GetSid(), QStringLiteral("501"));
    QCOMPARE(message->GetLocalId(), QStringLiteral("L-501"));
    QCOMPARE(message->GetDateTime().toMSecsSinceEpoch(), 1700000000000LL);
    QCOMPARE(message->GetType(), 8);
    QCOMPARE(message->GetStatus(), 4);
    QVERIFY(message->IsOutgoing());
    QCOMPARE(message->GetSenderAccount(), QStringLiteral("u-bob"));
    QCOMPARE(message->GetConversationAccount(), QStringLiteral("c-team"));
    // The account under "chat" becomes the conversation account, and here the message also counts
    // as coming from a conversation rather than from a single person.
    QVERIFY(message->IsFromConversation());
    QCOMPARE(message->GetText(), QStringLiteral("hello"));
    QVERIFY(message->IsEdited());
    // "forwardFrom" is the only key about forwarding in this JSON, so its presence is enough to
    // make the message a forwarded one.
    QVERIFY(message->IsForwarded());
    QCOMPARE(message->GetForwardAccount(), QStringLiteral("u-carol"));
    QVERIFY(!message->IsDeleted());
    QCOMPARE(message->GetMentions(),
        QList<MentionPayload> { (MentionPayload { QStringLiteral("u-alice"), 0, 5 }) });
    QCOMPARE(message->GetTextAttributes(),
        QList<TextAttribute> { (TextAttribute { TextAttributeType::Bold, 1, 3 }) });
    QCOMPARE(message->GetReactions().size(), 1);
    QCOMPARE(message->GetReactions().first().count, 2);
    QVERIFY(message->GetReactions().first().mine);
    // The message hands back the JSON it was built from, key for key. This holds because nothing
    // here exceeds a limit; when the text is cut, the JSON is trimmed as well, as
    // marksBeyondTheCutGoWithIt shows.
    QCOMPARE(message->GetJson(), json);
    QVERIFY(message->GetPayload());
    QCOMPARE(message->GetPayload()->GetText(), QStringLiteral("hello"));
    QVERIFY(!message->HasAttachment());
}

void TestMessages::refusesWhatIsNotAMessage_data()
{
    QTest::addColumn<QJsonObject>("json");
    // Both ids are removed in one row, so the rule tested is that a message with neither "sid" nor
    // "localId" is refused. It says nothing about a message that has just one of them.
    QJsonObject noIds = MessageJson(8);
    noIds.remove(QStringLiteral("sid"));
    noIds.remove(QStringLiteral("localId"));
    QJsonObject textType = MessageJson(8);
    // The type must be a JSON number. The text "8" is refused rather than converted, although the
    // number 8 is a valid type.
    textType.insert(QStringLiteral("type"), QStringLiteral("8"));
    QJsonObject noType = MessageJson(8);
    noType.remove(QStringLiteral("type"));
    QTest::newRow("empty") << QJsonObject();
    QTest::newRow("no ids") << noIds;
    QTest::newRow("type as text") << textType;
    QTest::newRow("no type") << noType;
    // Type 12 lies between types that are accepted, 11 for a poll and 13 for a deleted message, so
    // a simple check of the range would not be enough to refuse it.
    QTest::newRow("unknown type 12") << MessageJson(12);
    QTest::newRow("negative type") << MessageJson(-1);
}

void TestMessages::refusesWhatIsNotAMessage()
{
    QFETCH(QJsonObject, json);
    // Refusal is a null pointer, so callers have to test the result before they use it.
    QVERIFY(!CreateMessageFromJson(json));
}

void TestMessages::givesThePayloadOfEachType_data()
{
    // A row holds the message type, the payload JSON and a short key that picks the branch of
    // checks in the test. A new row needs its own branch there, because a key that matches none
    // gets only the common checks.
    QTest::addColumn<int>("type");
    QTest::addColumn<QJsonObject>("payload");
    QTest::addColumn<QString>("check");

    const QJsonObject file { { QStringLiteral("fileId"), 77 },
        { QStringLiteral("name"), QStringLiteral("report.pdf") }, { QStringLiteral("size"), 4096 },
        { QStringLiteral("mime"), QStringLiteral("application/pdf") } };
    // Built up by copying: QJsonObject has value semantics, so adding the size to the image leaves
    // the file row unchanged. Video then takes the image keys plus a duration, while voice starts
    // again from the file and has no width or height.
    QJsonObject image = file;
    image.insert(QStringLiteral("width"), 640);
    image.insert(QStringLiteral("height"), 480);
    QJsonObject video = image;
    video.insert(QStringLiteral("duration"), 12000);
    QJsonObject voice = file;
    voice.insert(QStringLiteral("duration"), 3000);
    // The last bar, 1.7, is out of range on purpose; the voice branch expects it to come back as
    // 1.0.
    voice.insert(QStringLiteral("waveform"), QJsonArray { 0.1, 0.5, 1.7 });

    QTest::newRow("file") << 4 << file << QStringLiteral("file");
    QTest::newRow("image") << 6 << image << QStringLiteral("image");
    QTest::newRow("video") << 9 << video << QStringLiteral("video");
    QTest::newRow("voice") << 10 << voice << QStringLiteral("voice");
    QTest::newRow("sms") << 7
                         << QJsonObject { { QStringLiteral("state"), 2 },
                                { QStringLiteral("number"), QStringLiteral("79990001122") } }
                         << QStringLiteral("sms");
    QTest::newRow("fax") << 3
                         << QJsonObject { { QStringLiteral("state"), 4 },
                                { QStringLiteral("number"), QStringLiteral("74950000009") },
                                { QStringLiteral("sendTime"), 1700000500000.0 },
                                { QStringLiteral("pages"), 3 } }
                         << QStringLiteral("fax");
    QTest::newRow("geo") << 5
                         << QJsonObject { { QStringLiteral("latitude"), 55.75 },
                                { QStringLiteral("longitude"), 37.62 },
                                { QStringLiteral("name"), QStringLiteral("Office") },
                                { QStringLiteral("address"), QStringLiteral("Main st. 1") } }
                         << QStringLiteral("geo");
    QTest::newRow("contact") << 2
                             << QJsonObject { { QStringLiteral("contact"),
                                    QJsonObject { { QStringLiteral("id"), QStringLiteral("k-1") },
                                        { QStringLiteral("firstName"),
                                            QStringLiteral("Dora") } } } }
                             << QStringLiteral("contact");
    QTest::newRow("poll")
        << 11
        << QJsonObject { { QStringLiteral("title"), QStringLiteral("Lunch?") },
               { QStringLiteral("voted"), 3 },
               { QStringLiteral("options"),
                   QJsonArray {
                       QJsonObject { { QStringLiteral("text"), QStringLiteral("yes") },
                           { QStringLiteral("votes"), 2 }, { QStringLiteral("mine"), true } },
                       QJsonObject { { QStringLiteral("text"), QStringLiteral("no") },
                           { QStringLiteral("votes"), 1 } } } } }
        << QStringLiteral("poll");
    QTest::newRow("chat event") << 14
                                << QJsonObject { { QStringLiteral("event"), 15 },
                                       { QStringLiteral("actor"), QStringLiteral("u-bob") },
                                       { QStringLiteral("targets"),
                                           QJsonArray { QStringLiteral("u-alice") } },
                                       { QStringLiteral("accessKey"), QStringLiteral("AK") },
                                       { QStringLiteral("sessionId"), QStringLiteral("S1") } }
                                << QStringLiteral("event");
    QTest::newRow("video call") << 17
                                << QJsonObject { { QStringLiteral("link"),
                                       QStringLiteral("https://vcs.invalid/r/1") } }
                                << QStringLiteral("videocall");
    // A deleted message carries an empty payload object, yet the test still expects a payload
    // pointer that is not null.
    QTest::newRow("deleted") << 13 << QJsonObject() << QStringLiteral("deleted");
}

void TestMessages::givesThePayloadOfEachType()
{
    QFETCH(int, type);
    QFETCH(QJsonObject, payload);
    QFETCH(QString, check);

    const IMessagePtr message = CreateMessageFromJson(MessageJson(type, payload));
    QVERIFY(message);
    const IPayloadPtr base = message->GetPayload();
    QVERIFY(base);
    // The payload keeps its JSON as received even where a getter corrects it. In the voice row the
    // JSON still has 1.7 in the waveform while GetWaveform gives 1.0.
    QCOMPARE(base->GetJson(), payload);
    if (check == QLatin1String("file")) {
        // The cast goes by the object's real class and gives null when it does not match, so it
        // serves as the type check. QVERIFY leaves the function on failure, which keeps the lines
        // below from using a null pointer.
        auto file = qSharedPointerObjectCast<IFilePayload>(base);
        QVERIFY(file);
        QCOMPARE(file->GetFileName(), QStringLiteral("report.pdf"));
        QCOMPARE(file->GetSize(), 4096);
        QCOMPARE(file->GetMimeType(), QStringLiteral("application/pdf"));
        QCOMPARE(file->GetFileId(), 77);
        QVERIFY(message->HasAttachment());
        QVERIFY(!message->IsImage() && !message->IsVideo() && !message->IsAudio());
        // A plain file is not an image, but the next branch shows that an image is also a file.
        // Code that picks by payload class therefore has to try the image before the file.
        QVERIFY(!qSharedPointerObjectCast<IImagePayload>(base));
    } else if (check == QLatin1String("image")) {
        auto image = qSharedPointerObjectCast<IImagePayload>(base);
        QVERIFY(image);
        QCOMPARE(image->GetDimensions(), QSize(640, 480));
        QVERIFY(qSharedPointerObjectCast<IFilePayload>(base));
        QVERIFY(message->IsImage());
    } else if (check == QLatin1String("video")) {
        auto video = qSharedPointerObjectCast<IVideoPayload>(base);
        QVERIFY(video);
        QCOMPARE(video->GetDuration(), 12000);
        QCOMPARE(video->GetDimensions(), QSize(640, 480));
        QVERIFY(message->IsVideo());
    } else if (check == QLatin1String("voice")) {
        // Voice is read through the general media interface, which gives duration and waveform.
        auto voice = qSharedPointerObjectCast<IMediaPayload>(base);
        QVERIFY(voice);
        QCOMPARE(voice->GetDuration(), 3000);
        // Bars are kept within 0..1 whatever the sender put there.
        QCOMPARE(voice->GetWaveform(), (QList<double> { 0.1, 0.5, 1.0 }));
        QVERIFY(message->IsAudio());
    } else if (check == QLatin1String("sms")) {
        auto sms = qSharedPointerObjectCast<ISMSPayload>(base);
        QVERIFY(sms);
        QCOMPARE(sms->GetState(), 2);
        QCOMPARE(sms->GetNumber(), QStringLiteral("79990001122"));
    } else if (check == QLatin1String("fax")) {
        auto fax = qSharedPointerObjectCast<IFaxPayload>(base);
        QVERIFY(fax);
        QCOMPARE(fax->GetState(), 4);
        QCOMPARE(fax->GetPages(), 3);
        QCOMPARE(fax->GetSendDateTime().toMSecsSinceEpoch(), 1700000500000LL);
    } else if (check == QLatin1String("geo")) {
        auto geo = qSharedPointerObjectCast<IGeoLocationPayload>(base);
        QVERIFY(geo);
        QCOMPARE(geo->GetLatitude(), 55.75);
        QCOMPARE(geo->GetLongitude(), 37.62);
        QCOMPARE(geo->GetName(), QStringLiteral("Office"));
        QCOMPARE(geo->GetAddress(), QStringLiteral("Main st. 1"));
    } else if (check == QLatin1String("contact")) {
        auto contact = qSharedPointerObjectCast<IContactPayload>(base);
        // The payload and the contact inside it are checked in this order, so a failed cast stops
        // the expression before GetContact is called.
        QVERIFY(contact && contact->GetContact());
        QCOMPARE(contact->GetContact()->GetFirstName(), QStringLiteral("Dora"));
    } else if (check == QLatin1String("poll")) {
        auto poll = qSharedPointerObjectCast<IPollPayload>(base);
        QVERIFY(poll);
        QCOMPARE(poll->GetTitle(), QStringLiteral("Lunch?"));
        QCOMPARE(poll->GetVotedCount(), 3);
        // The payload has no flag of its own for this: the answer comes from the option "yes",
        // which is marked as mine. The option "no" leaves the key out and reads as false.
        QVERIFY(poll->HasMyVote());
        QCOMPARE(poll->GetOptions(),
            (QList<PollOption> { PollOption { QStringLiteral("yes"), 2, true },
                PollOption { QStringLiteral("no"), 1, false } }));
    } else if (check == QLatin1String("event")) {
        auto event = qSharedPointerObjectCast<IChatEventPayload>(base);
        QVERIFY(event);
        // The kind comes from "event" inside the payload, 15, and is separate from the message
        // type, which is 14.
        QCOMPARE(event->GetEventKind(), 15);
        QCOMPARE(event->GetActorAccount(), QStringLiteral("u-bob"));
        QCOMPARE(event->GetTargetAccounts(), QStringList { QStringLiteral("u-alice") });
        QCOMPARE(event->GetAccessKey(), QStringLiteral("AK"));
        QCOMPARE(event->GetSessionId(), QStringLiteral("S1"));
    } else if (check == QLatin1String("videocall")) {
        auto call = qSharedPointerObjectCast<IVideoCallPayload>(base);
        QVERIFY(call);
        QCOMPARE(call->GetLink(), QStringLiteral("https://vcs.invalid/r/1"));
    } else if (check == QLatin1String("deleted")) {
        // Being deleted follows from type 13 alone, since the payload is empty. Such a message has
        // no attachment and its payload does not pass for a file.
        QVERIFY(message->IsDeleted());
        QVERIFY(!message->HasAttachment());
        QVERIFY(!qSharedPointerObjectCast<IFilePayload>(base));
    }
}

void TestMessages::readsACallWithItsSwitchEvents()
{
    // A call keeps its data under "call" and "callEvents" at the top level of the message, not
    // under "payload", which stays the empty object from MessageJson.
    QJsonObject json = MessageJson(0);
    json.insert(QStringLiteral("call"),
        QJsonObject { { QStringLiteral("callId"), 314 },
            { QStringLiteral("sessionId"), QStringLiteral("sess-1") },
            { QStringLiteral("state"), 3 }, { QStringLiteral("outgoing"), true },
            { QStringLiteral("secondCallId"), QStringLiteral("315") },
            { QStringLiteral("contextId"), 9007199254740000.0 },
            { QStringLiteral("start"), 1700000000000.0 },
            { QStringLiteral("answer"), 1700000005000.0 },
            { QStringLiteral("end"), 1700000065000.0 }, { QStringLiteral("recorded"), true },
            { QStringLiteral("remote"), Abonent(QStringLiteral("74951112233"), QString()) },
            { QStringLiteral("parties"),
                QJsonArray { Abonent(QStringLiteral("74951112233"), QString()) } } });
    // Two events with the same sequence number: the later one stands.
    json.insert(QStringLiteral("callEvents"),
        QJsonArray {
            QJsonObject { { QStringLiteral("sequence"), 2 }, { QStringLiteral("type"), 5 },
                { QStringLiteral("call_id"), 314 },
                { QStringLiteral("leg_id"), QStringLiteral("a") },
                { QStringLiteral("from"),
                    Abonent(QStringLiteral("101"), QStringLiteral("u-alice")) },
                { QStringLiteral("to"), Abonent(QStringLiteral("74951112233"), QString()) },
                { QStringLiteral("time"), 1700000001000.0 } },
            QJsonObject { { QStringLiteral("sequence"), 1 }, { QStringLiteral("type"), 1 },
                { QStringLiteral("call_id"), 314 } },
            QJsonObject { { QStringLiteral("sequence"), 2 }, { QStringLiteral("type"), 6 },
                { QStringLiteral("call_id"), 314 } } });

    const IMessagePtr message = CreateMessageFromJson(json);
    QVERIFY(message);
    auto call = qSharedPointerObjectCast<ICallPayload>(message->GetPayload());
    QVERIFY(call);
    QCOMPARE(call->GetCallId(), 314);
    // The same id is available as a number and as text. The JSON has it as a number here, while
    // "secondCallId" is text from the start.
    QCOMPARE(call->GetCallIdText(), QStringLiteral("314"));
    QCOMPARE(call->GetSessionId(), QStringLiteral("sess-1"));
    QCOMPARE(call->GetState(), 3);
    // Finished and connected hold together: the call was answered five seconds after its start and
    // ended a minute later, so connected does not mean that it is still going on.
    QVERIFY(call->IsFinished());
    QVERIFY(call->IsOutgoing());
    QVERIFY(call->IsConnected());
    QVERIFY(call->IsRecorded());
    QVERIFY(!call->IsConference());
    QCOMPARE(call->GetSecondCallId(), QStringLiteral("315"));
    // The value is just below 2 to the power 53, which is 9007199254740992, so a double still
    // holds it exactly and the 64-bit result must match to the last digit.
    QCOMPARE(call->GetContextId(), 9007199254740000LL);
    QCOMPARE(call->GetEndTime().toMSecsSinceEpoch(), 1700000065000LL);
    QCOMPARE(call->GetRemote().number, QStringLiteral("74951112233"));
    QCOMPARE(call->GetParties().size(), 1);
    // Legs are keyed by sequence number. The events arrive as 2, 1, 2; the map sorts its keys to
    // 1, 2, and the second event numbered 2 replaces the first, so its type is 6 and not 5.
    const QMap<int, ICallPayload::SwitchEvent> legs = call->GetLegs();
    QCOMPARE(legs.keys(), (QList<int> { 1, 2 }));
    QCOMPARE(legs.value(2).type, 6);
    // The numeric "call_id" of an event is turned into text, like GetCallIdText does for the call.
    QCOMPARE(legs.value(1).callId, QStringLiteral("314"));
    // The call history reads the events from the message JSON itself.
    QCOMPARE(message->GetJson().value(QStringLiteral("callEvents")).toArray().size(), 3);
}

void TestMessages::readsAVideoMeetingCall()
{
    // A video meeting is a call as well: it gives an ICallPayload, and the meeting data sits in
    // the nested "vcs" object, with its own state apart from that of the call.
    QJsonObject json = MessageJson(1);
    json.insert(QStringLiteral("call"),
        QJsonObject { { QStringLiteral("callId"), 1 },
            { QStringLiteral("vcs"),
                QJsonObject { { QStringLiteral("state"), 2 },
                    { QStringLiteral("title"), QStringLiteral("Standup") },
                    { QStringLiteral("joinUrl"), QStringLiteral("https://vcs.invalid/j/9") },
                    { QStringLiteral("members"),
                        QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("u#1") },
                            { QStringLiteral("name"), QStringLiteral("Alice") },
                            { QStringLiteral("state"), 2 } } } },
                    { QStringLiteral("records"),
                        QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("r1") },
                            { QStringLiteral("status"), 3 }, { QStringLiteral("size"), 1000 },
                            { QStringLiteral("summary"),
                                QJsonObject { { QStringLiteral("status"), 2 } } } } } } } } });
    const IMessagePtr message = CreateMessageFromJson(json);
    auto call = qSharedPointerObjectCast<ICallPayload>(message->GetPayload());
    QVERIFY(call);
    QVERIFY(call->IsVcs());
    QCOMPARE(call->GetVcsState(), 2);
    QCOMPARE(call->GetVcsTitle(), QStringLiteral("Standup"));
    QCOMPARE(call->GetVcsJoinUrl(), QStringLiteral("https://vcs.invalid/j/9"));
    QCOMPARE(call->GetVcsMembers().size(), 1);
    QCOMPARE(call->GetVcsMembers().first().state, 2);
    QCOMPARE(call->GetVcsRecords().size(), 1);
    const ICallPayload::VcsRecordInfo record = call->GetVcsRecords().first();
    QCOMPARE(record.status, 3);
    // The summary is present because the record has an object for it, and its status, 2, is
    // separate from the record's 3. The transcription has no key in the JSON, so it reads as not
    // present instead of as an error.
    QVERIFY(record.summary.present);
    QCOMPARE(record.summary.status, 2);
    QVERIFY(!record.transcription.present);
}

void TestMessages::quotesTheRepliedMessage()
{
    QJsonObject json = MessageJson(8);
    QJsonObject quoted =
        MessageJson(6, QJsonObject { { QStringLiteral("name"), QStringLiteral("a.png") } });
    // The quote gets its own id, since MessageJson gives both messages 501 and the check below
    // could not tell them apart.
    quoted.insert(QStringLiteral("sid"), QStringLiteral("400"));
    json.insert(QStringLiteral("reply"), quoted);
    const IMessagePtr message = CreateMessageFromJson(json);
    QVERIFY(message->GetReply());
    QCOMPARE(message->GetReply()->GetSid(), QStringLiteral("400"));
    // The quoted JSON is parsed as a full message with its own type, so an image quoted by a text
    // message is still an image. A reply does not fill in the edited message.
    QVERIFY(message->GetReply()->IsImage());
    QVERIFY(!message->GetEditedMessage());

    // A quote that is no message is left out rather than shown half.
    json.insert(
        QStringLiteral("reply"), QJsonObject { { QStringLiteral("text"), QStringLiteral("x") } });
    // The quote has text but no ids and no type, so it is refused like any other message. Only the
    // quote is lost: the outer message is still created.
    QVERIFY(!CreateMessageFromJson(json)->GetReply());
}

void TestMessages::dropsMalformedSpansAndReactions()
{
    // Bad entries are dropped one by one and do not spoil their neighbours. Of the three
    // attributes, one has the unknown type "blink" and one has length 0, so only the italic at 2
    // with length 2 remains. The mention falls for its negative position, the reactions for an
    // empty emoji and a count of 0.
    QJsonObject json = MessageJson(8);
    json.insert(QStringLiteral("attributes"),
        QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("blink") },
                         { QStringLiteral("position"), 0 }, { QStringLiteral("length"), 2 } },
            QJsonObject { { QStringLiteral("type"), QStringLiteral("italic") },
                { QStringLiteral("position"), 0 }, { QStringLiteral("length"), 0 } },
            QJsonObject { { QStringLiteral("type"), QStringLiteral("italic") },
                { QStringLiteral("position"), 2 }, { QStringLiteral("length"), 2 } } });
    json.insert(QStringLiteral("mentions"),
        QJsonArray { QJsonObject { { QStringLiteral("account"), QStringLiteral("u-x") },
            { QStringLiteral("position"), -3 }, { QStringLiteral("length"), 2 } } });
    json.insert(QStringLiteral("reactions"),
        QJsonArray {
            QJsonObject { { QStringLiteral("emoji"), QString() }, { QStringLiteral("count"), 1 } },
            QJsonObject { { QStringLiteral("emoji"), QStringLiteral("🔥") },
                { QStringLiteral("count"), 0 } } });
    const IMessagePtr message = CreateMessageFromJson(json);
    QCOMPARE(message->GetTextAttributes(),
        QList<TextAttribute> { (TextAttribute { TextAttributeType::Italic, 2, 2 }) });
    QVERIFY(message->GetMentions().isEmpty());
    QVERIFY(message->GetReactions().isEmpty());
}

void TestMessages::answersPreviewAndTransfersWithoutAConversation()
{
    // A message made from JSON alone belongs to no conversation: transfers do not start,
    // and a preview request still ends with exactly one answer.
    const IMessagePtr message =
        CreateMessageFromJson(MessageJson(6, QJsonObject { { QStringLiteral("preview"), true } }));
    QVERIFY(message->HasPreview());
    QVERIFY(!message->Download());
    QVERIFY(!message->Resend());
    QVERIFY(!message->CancelSend());
    QVERIFY(!message->IsFileAvailable());
    // The spies are attached before the request so that no signal goes unseen.
    QSignalSpy failed(message.data(), &IMessage::previewFailed);
    QSignalSpy ready(message.data(), &IMessage::previewReady);
    QByteArray data;
    QVERIFY(!message->GetPreview(data));
    // GetPreview returns false first and the failure arrives later through the event loop: wait
    // counts only signals emitted while it runs, so one sent from inside GetPreview would make it
    // time out.
    QVERIFY(failed.wait(2000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(ready.count(), 0);
}

void TestMessages::cutsAPeerTextAtTheLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    // The limit counts QString units of 16 bits, not bytes or visible characters. Text of exactly
    // 64,000 units passes whole, and 3,145,728 units are cut down to it.
    const QString limit(64000, QLatin1Char('a'));
    QTest::newRow("at the limit") << limit << limit;
    QTest::newRow("3 MB") << QString(3 << 20, QLatin1Char('a')) << limit;
    // This emoji takes two units. After 63,999 letters its first half is the last unit within the
    // limit and its second half the first one beyond, so the whole pair goes and 63,999 units are
    // kept.
    const QString emoji = QStringLiteral("\U0001F600");
    QTest::newRow("a pair across the cut stays whole") << QString(63999, QLatin1Char('b')) + emoji +
            QStringLiteral("tail") << QString(63999, QLatin1Char('b'));
}

void TestMessages::cutsAPeerTextAtTheLimit()
{
    // A peer's text is cut where the service cuts any client's, before anything reads it: the
    // message and the message it quotes.
    QFETCH(QString, text);
    QJsonObject json = MessageJson(8);
    json.insert(QStringLiteral("text"), text);
    QJsonObject reply = MessageJson(8);
    reply.insert(QStringLiteral("sid"), QStringLiteral("400"));
    reply.insert(QStringLiteral("text"), text);
    json.insert(QStringLiteral("reply"), reply);
    const IMessagePtr message = CreateMessageFromJson(json);
    QVERIFY(message);
    // QTEST compares with the "kept" column of the current row, which is why that column is not
    // fetched above.
    QTEST(message->GetText(), "kept");
    QVERIFY(message->GetReply());
    QTEST(message->GetReply()->GetText(), "kept");
}

void TestMessages::marksBeyondTheCutGoWithIt()
{
    // 60,000 mentions of three characters each: those within the kept 64,000 stay, one across
    // the cut does not; a text attribute past the cut goes too.
    const QString mention = QStringLiteral("@A ");
    QJsonObject json = MessageJson(8);
    json.insert(QStringLiteral("text"), mention.repeated(60000));
    QJsonArray mentions;
    // Mention i starts at i * 3 and covers "@A" without the space. Number 21333 starts at 63999,
    // the last kept character, and its length of 3 takes it to 64002, so it crosses the cut.
    for (int i = 0; i < 60000; ++i)
        mentions.append(QJsonObject { { QStringLiteral("account"), QStringLiteral("u-alice") },
            { QStringLiteral("position"), i * 3 },
            { QStringLiteral("length"), i == 21333 ? 3 : 2 } });
    json.insert(QStringLiteral("mentions"), mentions);
    const auto range = [](int position, int length) {
        return QJsonObject { { QStringLiteral("type"), QStringLiteral("bold") },
            { QStringLiteral("position"), position }, { QStringLiteral("length"), length } };
    };
    // The second range starts inside the kept text but ends at 64010. It is dropped whole, not
    // shortened to the ten characters that remain.
    json.insert(QStringLiteral("attributes"), QJsonArray { range(0, 5), range(63990, 20) });
    const IMessagePtr message = CreateMessageFromJson(json);
    QVERIFY(message);
    QCOMPARE(message->GetText().size(), 64000);
    const QList<MentionPayload> kept = message->GetMentions();
    // Mentions 0 to 21332 stay, which makes 21,333. The last one starts at 21332 * 3 = 63996 and
    // ends at 63998, within the limit.
    QCOMPARE(kept.size(), 21333); // positions 0 .. 63996
    QCOMPARE(kept.last().position, 63996);
    // The message JSON is trimmed along with the getters, so code that reads mentions straight
    // from it finds none that point past the text.
    QCOMPARE(message->GetJson().value(QStringLiteral("mentions")).toArray().size(), 21333);
    QCOMPARE(message->GetTextAttributes().size(), 1);
}

// Creates a main function with a QCoreApplication and no GUI, which gives the preview test its
// event loop. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
