/*
 * Checks what a chat history asks about a message: whether it was delivered, who called, how long
 * a call lasted, which legs form one call. Messages are built from small JSON objects, and a
 * CallContext goes along where the answer depends on the user's account, own number or running
 * calls. A slot ending in _data fills a table, and Qt Test runs the slot of the same name once for
 * each row. The call group table outlives a single test, so registered legs must be released with
 * the owner that registered them.
 */
#include <QtTest/QTest>

#include "historymessages.h"
#include "libks/call/callmessages.h"

using namespace ks::gui::history;
using historytest::Call;
using historytest::Message;
using historytest::Ms;
using historytest::Text;

namespace {

// Builds an object from pairs so that objects can be nested inside one expression.
// QJsonObject::insert replaces an existing value, so with a repeated key the last pair wins.
QJsonObject Fields(std::initializer_list<QPair<QString, QJsonValue>> values)
{
    QJsonObject object;
    for (const auto &[key, value] : values)
        object.insert(key, value);
    return object;
}

// Works on its own copy of the fields, so the caller's object stays as it was. A "payload" key
// already among the fields is replaced.
QJsonObject WithPayload(QJsonObject payload, QJsonObject fields = {})
{
    fields.insert(QStringLiteral("payload"), payload);
    return fields;
}

/// Unregisters the legs a test registered, so that tests do not see each other's calls.
struct CallGroupGuard
{
    QList<ks::chat::IMessagePtr> legs;
    // Passed unchanged to both registering and unregistering, since the table tells the holders of
    // a leg apart by this pointer. Null stands for a holder without an identity of its own.
    const void *owner = nullptr;
    // QVERIFY and QCOMPARE return from the test function when they fail. Cleaning up in a
    // destructor releases the legs on that path too, so one failure does not spill into later
    // tests.
    ~CallGroupGuard()
    {
        for (const auto &leg : legs)
            UnregisterCallGroup(leg, owner);
    }
    void Register(const ks::chat::IMessagePtr &leg)
    {
        legs.append(leg);
        RegisterCallGroupMessage(leg, owner);
    }
};

class TestPredicates : public QObject
{
    Q_OBJECT

private slots:
    // Callers may pass a null message to these functions without checking first. Each has a fixed
    // answer for it: type 18, payload id -1, false, an empty text or list, an invalid time or a
    // zero duration.
    void nullMessageIsNeutral()
    {
        const ks::chat::IMessagePtr none;
        QCOMPARE(GetMessageType(none), 18);
        QCOMPARE(GetCallPayloadId(none), -1);
        QVERIFY(!IsOutgoing(none) && !IsIncoming(none) && !IsFailed(none) && !IsSent(none));
        QVERIFY(!IsCallFinished(none) && !IsMissedCall(none) && !IsCancelledCall(none));
        QVERIFY(GetCallNumber(none).isEmpty() && GetText(none).isEmpty());
        QVERIFY(!GetMessageDateTime(none).isValid());
        QCOMPARE(GetCallDuration(none), 0u);
        QVERIFY(!RegisterCallGroupMessage(none));
        QVERIFY(GetCallGroupMessages(none).isEmpty());
    }

    // The message status and the state in the payload are separate inputs, and the rows set them
    // against each other. An SMS with status 3 and state 4 counts as sent and as failed at once,
    // so neither answer can be derived from the other.
    void deliveryStates_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("payloadState");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("smsFailed");
        QTest::addColumn<bool>("delivered");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("seen");
        QTest::addColumn<bool>("faxSent");
        // type, status, SMS or fax state, failed, SMS failed, delivered, sent, seen, fax sent
        QTest::newRow("text seen")
            << 8 << 5 << 0 << false << false << true << true << true << false;
        QTest::newRow("text delivered")
            << 8 << 4 << 0 << false << false << true << true << false << true;
        QTest::newRow("text not sent")
            << 8 << 2 << 0 << true << false << false << false << false << false;
        QTest::newRow("sms sent but failed")
            << 7 << 3 << 4 << true << false << false << true << false << false;
        // State 5 sets the SMS failure flag for type 7, while the fax row below has the same state
        // and leaves that flag false. The message type has to be checked before the state is read.
        QTest::newRow("sms cancelled")
            << 7 << 3 << 5 << true << true << false << true << false << false;
        // Status 5 makes a text seen, but not an SMS or a fax: here and in the last row it yields
        // delivered without seen.
        QTest::newRow("sms delivered, seen status")
            << 7 << 5 << 2 << false << false << true << true << false << true;
        QTest::newRow("fax not sent")
            << 3 << 3 << 5 << true << false << false << true << false << false;
        QTest::newRow("fax sent") << 3 << 5 << 4 << false << false << true << true << false << true;
    }
    void deliveryStates()
    {
        QFETCH(int, type);
        QFETCH(int, status);
        QFETCH(int, payloadState);
        // One "state" key serves SMS and fax alike. Texts get it as 0, and their expected results
        // follow from the status.
        const auto message = Message(type,
            WithPayload(Fields({ { "state", payloadState } }),
                Fields({ { "status", status }, { "outgoing", true } })));
        QTEST(IsFailed(message), "failed");
        QTEST(IsSmsFailed(message), "smsFailed");
        QTEST(IsDelivered(message), "delivered");
        QTEST(IsSent(message), "sent");
        QTEST(IsSeen(message), "seen");
        QTEST(IsFaxSent(message), "faxSent");
    }

    // Two messages are the same when their server ids match, whatever the local ids say: a and b
    // share "9" but differ in "x" and "y". The order goes by time first, then by server id.
    void sameMessageAndOrder()
    {
        const auto a = Text("a", Fields({ { "sid", "9" }, { "localId", "x" } }));
        const auto b = Text("b", Fields({ { "sid", "9" }, { "localId", "y" } }));
        const auto local = Text("c", Fields({ { "localId", "x" } }));
        // Two null messages count as the same, while a null and a real one do not.
        QVERIFY(IsSameMessage({}, {}));
        QVERIFY(!IsSameMessage(a, {}));
        QVERIFY(IsSameMessage(a, b));
        QVERIFY(IsSameMessage(a, local)); // one server id is missing: the local ids decide
        QVERIFY(!IsSameMessage(b, local));

        // Equal times: server ids are numbers, so "10" is newer than "9".
        const auto nine = Text("9", Fields({ { "sid", "9" } }));
        const auto ten = Text("10", Fields({ { "sid", "10" } }));
        // This comparison puts the newer message first. Comparing the ids as text would place "10"
        // before "9" and reverse the result.
        QVERIFY(CompareMessagesByDate(ten, nine));
        QVERIFY(!CompareMessagesByDate(nine, ten));
        QVERIFY(CompareMessagesByDateAscending(nine, ten));
        // A message must not come before itself in either order. Sorting algorithms such as
        // std::sort need this strict ordering, and their behaviour is undefined without it.
        QVERIFY(!CompareMessagesByDate(ten, ten) && !CompareMessagesByDateAscending(ten, ten));
        // A null message ranks as the newest: it comes first in the descending order and last in
        // the ascending one. The two comparisons therefore stay mirror images.
        QVERIFY(CompareMessagesByDate({}, nine) && !CompareMessagesByDate(nine, {}));
        QVERIFY(
            CompareMessagesByDateAscending(nine, {}) && !CompareMessagesByDateAscending({}, nine));

        // The time outweighs the id: server id "1" is lower than "10", yet the later time makes
        // this message the newer one.
        const auto later = Text("later", Fields({ { "sid", "1" }, { "time", 1800000000000.0 } }));
        QVERIFY(CompareMessagesByDate(later, ten));
        QVERIFY(CompareMessagesByDateAscending(ten, later));
    }

    // The limit lies between 47 and 49 hours, and age is not enough: a message one hour old is
    // still refused if it was received or has status 2.
    void editPeriod_data()
    {
        QTest::addColumn<int>("hoursAgo");
        QTest::addColumn<bool>("outgoing");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("editable");
        QTest::newRow("own, 47 hours") << 47 << true << 4 << true;
        QTest::newRow("own, 49 hours") << 49 << true << 4 << false;
        QTest::newRow("own, failed") << 1 << true << 2 << false;
        QTest::newRow("received") << 1 << false << 4 << false;
    }
    void editPeriod()
    {
        QFETCH(int, hoursAgo);
        QFETCH(bool, outgoing);
        QFETCH(int, status);
        // The time is counted back from now, so the rows do not go stale. For 47 hours that is 47
        // * 3600 = 169200 seconds.
        const QDateTime when = QDateTime::currentDateTimeUtc().addSecs(-hoursAgo * 3600);
        const auto message = Text(
            "hi", Fields({ { "time", Ms(when) }, { "outgoing", outgoing }, { "status", status } }));
        QTEST(IsWithinEditPeriod(message), "editable");
    }

    void mentions()
    {
        // The account "__all__" stands for everybody, so it matches "bob" although his account is
        // not listed.
        const QJsonArray all { Fields(
            { { "account", "__all__" }, { "position", 0 }, { "length", 4 } }) };
        const QJsonArray bob { Fields(
            { { "account", "bob" }, { "position", 0 }, { "length", 4 } }) };
        QVERIFY(MentionsCurrentUser(Text("@all", Fields({ { "mentions", all } })), "bob"));
        QVERIFY(MentionsCurrentUser(Text("@bob", Fields({ { "mentions", bob } })), "bob"));
        // Accounts are compared with case: a mention of "bob" does not reach "Bob".
        QVERIFY(!MentionsCurrentUser(Text("@bob", Fields({ { "mentions", bob } })), "Bob"));
        // The message type decides before the mentions are looked at: types 11 and 4 give false
        // even for a mention of everybody.
        QVERIFY(!MentionsCurrentUser(Message(11, Fields({ { "mentions", all } })), "bob"));
        QVERIFY(!MentionsCurrentUser(Message(4, Fields({ { "mentions", all } })), "bob"));
    }

    void callOutcomes_data()
    {
        QTest::addColumn<QJsonObject>("call");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<bool>("missed");
        QTest::addColumn<bool>("cancelled");
        // Leaves the "answer" key out instead of writing zero, so an unanswered call has no answer
        // time at all. An answered one gets a time one second after the start.
        const auto call = [](bool outgoing, int state, bool answered) {
            QJsonObject object { { "outgoing", outgoing }, { "state", state },
                { "start", 1700000000000.0 } };
            if (answered)
                object.insert("answer", 1700000001000.0);
            return object;
        };
        QTest::newRow("incoming, ended unanswered")
            << call(false, 3, false) << true << true << false;
        QTest::newRow("incoming, answered") << call(false, 3, true) << true << false << false;
        QTest::newRow("incoming, ringing") << call(false, 1, false) << false << false << false;
        QTest::newRow("outgoing, not answered") << call(true, 3, false) << true << false << true;
        // A call taken on another device or by another user is finished but not missed, even
        // though it carries no answer time here.
        auto elsewhere = call(false, 3, false);
        elsewhere.insert("answeringDevice", "desk phone");
        QTest::newRow("answered on another device") << elsewhere << true << false << false;
        auto otherUser = call(false, 3, false);
        otherUser.insert("answeringAccount", "carol");
        QTest::newRow("answered by another user") << otherUser << true << false << false;
        // An answering account equal to the one in the context does not clear the missed state,
        // unlike "carol" above. The result thus depends on the account set in callOutcomes().
        auto mine = call(false, 3, false);
        mine.insert("answeringAccount", "bob");
        QTest::newRow("picked up by the user's account") << mine << true << true << false;
    }
    void callOutcomes()
    {
        QFETCH(QJsonObject, call);
        const auto message = Call(call);
        CallContext context;
        context.account = QStringLiteral("bob");
        QTEST(IsCallFinished(message, context), "finished");
        QTEST(IsMissedCall(message, context), "missed");
        QTEST(IsCancelledCall(message, context), "cancelled");
        // For calls, active is the exact opposite of finished, so a change to one has to keep the
        // other in step.
        QCOMPARE(IsActiveCall(message, context), !IsCallFinished(message, context));
    }

    void callWithoutPayloadIsActive()
    {
        // A call record carries a call payload too; a type-0 message only counts as a call.
        const auto record = Message(1, Fields({ { "call", Fields({ { "state", 3 } }) } }));
        // State 3 in the payload must not be read here, because the type is checked first. The id
        // is then -1, the same answer as for a null message.
        QVERIFY(!IsCall(record) && !IsActiveCall(record));
        QCOMPARE(GetCallPayloadId(record), -1);
    }

    // The number wins over the address, which is used when the number is empty. The prefix "fmc:"
    // is cut from a number in lower case only, and "sip:" is cut from the address, so
    // "sip:1003@pbx" shows as "1003@pbx".
    void callNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fmc prefix") << "fmc:1002"
                                    << ""
                                    << "1002";
        QTest::newRow("capital prefix stays") << "FMC:1002"
                                              << ""
                                              << "FMC:1002";
        QTest::newRow("no number: the address") << ""
                                                << "sip:1003@pbx"
                                                << "1003@pbx";
        QTest::newRow("plain") << "74951112233"
                               << "sip:x@y"
                               << "74951112233";
    }
    void callNumbers()
    {
        QFETCH(QString, number);
        QFETCH(QString, address);
        const auto message = Call(
            Fields({ { "remote", Fields({ { "number", number }, { "address", address } }) } }));
        QTEST(GetCallNumber(message), "shown");
    }

    void anonymousAndDuration()
    {
        // The word is matched without regard to case, unlike the number prefix above.
        QVERIFY(
            IsAnonymousCall(Call(Fields({ { "remote", Fields({ { "number", "AnonyMous" } }) } }))));
        // The end lies ten seconds before the start. The result is unsigned, so a plain
        // subtraction would wrap to a huge number; zero is expected instead.
        const auto backwards =
            Call(Fields({ { "start", 1700000010000.0 }, { "end", 1700000000000.0 } }));
        QCOMPARE(GetCallDuration(backwards), 0u);
        // The times are in milliseconds: 1700000065000 - 1700000000000 = 65000, which gives 65
        // seconds. No answer time is needed for this.
        const auto lasted =
            Call(Fields({ { "start", 1700000000000.0 }, { "end", 1700000065000.0 } }));
        QCOMPARE(GetCallDuration(lasted), 65u);
        const auto going =
            Call(Fields({ { "start", Ms(QDateTime::currentDateTimeUtc().addSecs(-30)) } }));
        // A call without an end is measured up to now. Time passes between building the message
        // and reading it, so only the lower bound can be checked.
        QVERIFY(GetCallDuration(going) >= 30u);
    }

    // A meeting is missed when it has ended (state 2) and the user's own participation is still 2.
    // The user is found by the part of the member id after the hash: "u#42" matches "42", a bare
    // "42" does not.
    void vcsMissed_data()
    {
        QTest::addColumn<int>("meetingState");
        QTest::addColumn<QString>("memberId");
        QTest::addColumn<int>("participation");
        QTest::addColumn<bool>("missed");
        QTest::newRow("ended, invited") << 2 << "u#42" << 2 << true;
        QTest::newRow("ended, attended") << 2 << "u#42" << 0 << false;
        QTest::newRow("going on, invited") << 1 << "u#42" << 2 << false;
        QTest::newRow("id without hash") << 2 << "42" << 2 << false;
    }
    void vcsMissed()
    {
        QFETCH(int, meetingState);
        QFETCH(QString, memberId);
        QFETCH(int, participation);
        const QJsonArray members { Fields(
            { { "id", memberId }, { "kind", 1 }, { "state", participation } }) };
        const auto message = Call(
            Fields({ { "vcs", Fields({ { "state", meetingState }, { "members", members } }) } }));
        QTEST(IsVcsMissed(message, QStringLiteral("42")), "missed");
        // Activity depends on the meeting state alone, not on whether the user took part.
        QCOMPARE(IsVcsActive(message), meetingState != 2);
    }

    void callGroupTable()
    {
        const auto leg1 = Call(Fields({ { "groupKey", 501 }, { "callId", 1 } }));
        const auto leg2 = Call(Fields({ { "groupKey", 501 }, { "callId", 2 } }));
        const auto keyless = Call(Fields({ { "groupKey", 0 } }));
        // The values of these two are not used: their addresses serve as two distinct owners.
        int history = 0;
        int recent = 0;
        // The result tells whether the call now has more than one leg, not whether the leg was
        // stored. It is false for the first leg, though the list below contains it, and true from
        // the second on.
        QVERIFY(!RegisterCallGroupMessage(leg1, &history));
        QVERIFY(RegisterCallGroupMessage(leg2, &history));
        QVERIFY(RegisterCallGroupMessage(leg2, &history)); // the same object is stored once
        // A group key of 0 means no group. Storing such calls would join unrelated ones into a
        // single call.
        QVERIFY(!RegisterCallGroupMessage(keyless, &history));
        QCOMPARE(GetCallGroupMessages(leg1), (ks::chat::IMessagePtrList { leg2, leg1 }));
        QVERIFY(GetCallGroupMessages(keyless).isEmpty());

        // Another model holding a leg keeps the call while the first one lets go.
        QVERIFY(RegisterCallGroupMessage(leg1, &recent));
        // The history owner registered both legs but names just leg2 here. After the other owner
        // lets go of leg1 below, the group must be empty, so no hold of the history owner on leg1
        // may remain.
        UnregisterCallGroup(leg2, &history);
        QCOMPARE(GetCallGroupMessages(leg2), (ks::chat::IMessagePtrList { leg1 }));
        UnregisterCallGroup(leg1, &recent);
        QVERIFY(GetCallGroupMessages(leg1).isEmpty());
    }

    void conferenceOverLegs()
    {
        // Two parties have a number and the third has just an address, so the list of numbers must
        // fall back to the address for that one.
        const QJsonArray parties { Fields({ { "number", "1002" } }),
            Fields({ { "number", "1003" } }), Fields({ { "address", "sip:x@pbx" } }) };
        const auto first =
            Call(Fields({ { "groupKey", 777 }, { "conference", true }, { "outgoing", true },
                { "callIdText", "c-1" }, { "parties", parties }, { "start", 1700000000000.0 } }));
        // The second leg has the same group key and start, but also an end. It lets the test check
        // that an answer asked through the first leg takes the whole group into account.
        const auto second = Call(Fields({ { "groupKey", 777 }, { "conference", true },
            { "outgoing", true }, { "parties", parties }, { "start", 1700000000000.0 },
            { "end", 1700000065000.0 } }));
        CallGroupGuard guard;
        CallContext context;
        context.ownNumber = QStringLiteral("sip:1001");
        QVERIFY(!IsConferenceFinished(first)); // not registered: no group
        guard.Register(first);
        // Registering alone does not finish the conference, because its one leg has no end time.
        QVERIFY(!IsConferenceFinished(first));
        QStringList numbers = GetCallNumbers(first, true, context);
        // Three parties and the user's own number make four. The "sip:" prefix stays here, whereas
        // GetCallNumber() cuts it.
        QCOMPARE(numbers.size(), 4);
        QVERIFY(numbers.contains("sip:1001") && numbers.contains("sip:x@pbx"));
        QVERIFY(!GetCallNumbers(first, false, context).contains("sip:1001"));
        QVERIFY(IsVideoConference(first, context));

        // Running on the phone: not finished; gone from the phone: finished.
        context.runningCallIds = QStringList { QStringLiteral("c-1") };
        // The running ids are matched with the leg's "callIdText". They settle the answer for a
        // leg without an end time, which is finished as soon as its id is gone from the list.
        QVERIFY(!IsCallFinished(first, context));
        context.runningCallIds.clear();
        QVERIFY(IsCallFinished(first, context));

        guard.Register(second);
        QVERIFY(IsConferenceFinished(first));
        // The first leg has no end, so the 65 seconds come from the end time of the second.
        QCOMPARE(GetFirstLegDuration(first), 65);
        QCOMPARE(GetCallDuration(first, context), 65u);
        QVERIFY(!IsMissedCall(first, context));
    }

    // Asking for the own number when the context has none still adds an entry, an empty string
    // after the parties. Callers that show or count the numbers have to expect it.
    void ownNumberMissing()
    {
        const QJsonArray parties { Fields({ { "number", "1002" } }) };
        const auto leg = Call(Fields({ { "groupKey", 778 }, { "parties", parties } }));
        CallGroupGuard guard;
        guard.Register(leg);
        QCOMPARE(GetCallNumbers(leg, true), (QStringList { "1002", QString() }));
        QCOMPARE(GetCallNumbers(leg, false), QStringList { "1002" });
    }
};

} // namespace

// Supplies main() with an application object and runs the private slots as tests. The class with
// Q_OBJECT is defined in this source, so the moc output has to be included below for it to link.
QTEST_MAIN(TestPredicates)

#include "tst_predicates.moc"
