/*
 * Checks what the signed-in user, Bob, sees in the message model of reactions and polls made by
 * several people. Alice, Carol and Dave each get a session of their own on the simulated service
 * and react to one message; then Bob signs in through the fixture, adds his reaction, and the
 * model's roles are compared with the expected order and names. A poll sent by Alice and voted on
 * by the three follows in the same conversation. Sessions exchange data through the service, so
 * each step waits for the data it needs before it goes on.
 */
#include <QtTest/QtTest>

#include "messagefixture.h"

using messagetest::MessageFixture;
using Models::MessageListModel;

namespace {

// The fixture's own team account, so the conversation built in the test takes that team's place
// and the fixture can open it as usual.
const QString kCrew = MessageFixture::kTeam;
const QString kCarol = QStringLiteral("u-carol");
const QString kDave = QStringLiteral("u-dave");

// Makes an account that can sign in. Sign-in name and password come from the lower-cased first
// name, and the shared last name gives the shown name, such as "Carol Zed".
ks::chat::test::AccountRecord ReactionMember(
    const QString &account, qint64 id, const QString &first)
{
    ks::chat::test::AccountRecord record;
    record.sipId = first.toLower() + QStringLiteral("@sip.invalid");
    record.password = first.toLower() + QStringLiteral("-secret");
    record.user = kschattest::MakeUser(account, id, first, QStringLiteral("Zed"));
    return record;
}

} // namespace

// Reactions come most used first, the user first among those who reacted, and not at all
// with reactions switched off; poll shares are rounded.
class TestReactionOrder : public QObject
{
    Q_OBJECT

private slots:
    void reactionsAndPollShares_data()
    {
        QTest::addColumn<bool>("reactionsOn");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("thumbsUp");
        QTest::addColumn<QStringList>("laughing");
        const QStringList none;
        // Three laughs, two thumbs, then two single reactions in the order they are sent. Bob
        // reacts after Alice but is listed before her, because he is the user looking at the list.
        QTest::newRow("on") << true
                            << QStringList { QStringLiteral("😂"), QStringLiteral("👍"),
                                   QStringLiteral("🎉"), QStringLiteral("❤️") }
                            << QStringList { QStringLiteral("Bob Baker"),
                                   QStringLiteral("Alice Archer") }
                            << QStringList { QStringLiteral("Alice Archer"),
                                   QStringLiteral("Carol Zed"), QStringLiteral("Dave Zed") };
        // With the switch off the roles are empty although the message still holds its reactions:
        // the wait for seven of them below runs for this row too.
        QTest::newRow("off") << false << none << none << none;
    }

    void reactionsAndPollShares()
    {
        QFETCH(bool, reactionsOn);
        QFETCH(QStringList, order);
        QFETCH(QStringList, thumbsUp);
        QFETCH(QStringList, laughing);
        MessageFixture f;
        const auto carol = ReactionMember(kCarol, 3, QStringLiteral("Carol"));
        const auto dave = ReactionMember(kDave, 4, QStringLiteral("Dave"));
        f.service.AddAccount(carol);
        f.service.AddAccount(dave);
        ks::chat::test::ConversationRecord crew;
        crew.account = kCrew;
        crew.topic = QStringLiteral("Crew");
        crew.roles = { { MessageFixture::kAlice, QStringLiteral("member") },
            { MessageFixture::kBob, QStringLiteral("owner") }, { kCarol, QStringLiteral("member") },
            { kDave, QStringLiteral("member") } };
        // The fixture's team, with two more members.
        f.service.RemoveConversation(kCrew);
        // The record names four members, while the reactions need all four people to have the
        // conversation in their sessions.
        f.service.AddConversation(crew);
        // Set for Bob alone and before he signs in. The other three are not touched by it, so they
        // can react in both rows.
        f.service.SetFeatures(MessageFixture::kBob, { { 6, reactionsOn } });
        const QString sid = f.Writes(kCrew, MessageFixture::kAlice, QStringLiteral("news"), 2);

        // The others react and vote from their own clients.
        QMap<QString, ks::chat::ISessionPtr> others;
        const QList<QPair<QString, ks::chat::test::AccountRecord>> people {
            { MessageFixture::kAlice, kschattest::Alice() }, { kCarol, carol }, { kDave, dave }
        };
        for (const auto &person : people) {
            // A folder for each person below the fixture's home keeps the sessions' stored data
            // apart.
            auto session = kschattest::MakeSession(
                f.home.path() + QLatin1Char('/') + person.first, person.first);
            QVERIFY(kschattest::LogIn(session, person.second));
            // Being signed in does not yet mean that the conversation is known to the session;
            // `react` would otherwise call into a null pointer.
            QVERIFY(
                QTest::qWaitFor([&] { return !session->GetConversation(kCrew).isNull(); }, 5000));
            // The map holds the sessions until the test ends; they are needed again for the poll
            // and the votes.
            others.insert(person.first, session);
        }
        const auto react = [&](const QString &who, const QString &emoji) {
            auto conversation = others.value(who)->GetConversation(kCrew);
            // The message has to reach this person's own session before it can be reacted to by
            // its id.
            QVERIFY(
                QTest::qWaitFor([&] { return !conversation->FindMessage(sid).isNull(); }, 5000));
            conversation->SendReaction(sid, emoji, false);
        };
        // Six reactions from three people: three laughs, one thumb and two single ones. Bob's
        // thumb below makes seven.
        react(MessageFixture::kAlice, QStringLiteral("😂"));
        react(kCarol, QStringLiteral("😂"));
        react(kDave, QStringLiteral("😂"));
        react(MessageFixture::kAlice, QStringLiteral("👍"));
        react(kCarol, QStringLiteral("🎉"));
        react(kDave, QStringLiteral("❤️"));

        QVERIFY(f.SignIn());
        QVERIFY(f.Open(kCrew));
        const auto message = f.Conversation(kCrew)->FindMessage(sid);
        QVERIFY(message);
        // Bob's reaction is sent last, so finding his name first shows that the list is not simply
        // in order of time.
        f.Conversation(kCrew)->SendReaction(sid, QStringLiteral("👍"), false);
        const auto reactionCount = [&] {
            int count = 0;
            for (const auto &reaction : message->GetReactions())
                count += reaction.count;
            return count;
        };
        // Counts 3 + 2 + 1 + 1. Reading the order earlier could catch a partial state, for
        // instance two emojis still level with each other.
        QTRY_COMPARE_WITH_TIMEOUT(reactionCount(), 7, 10000);
        const QModelIndex index = f.model->index(f.model->IndexOfMessage(message), 0);
        QStringList shown;
        for (const QVariant &reaction :
            f.model->data(index, MessageListModel::ReactionsRole).toList())
            shown.append(reaction.toMap().value(QStringLiteral("emoji")).toString());
        QCOMPARE(shown, order);
        // Who reacted comes on request.
        QVERIFY(message->RequestReactionDetails());
        // The counts come without names; the accounts stay empty until the details are answered.
        // The first reaction's list is taken as the sign that the answer has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(!message->GetReactions().isEmpty() &&
                !message->GetReactions().constFirst().accounts.isEmpty(),
            10000);
        const QVariantMap details =
            f.model->data(index, MessageListModel::ReactionDetailsRole).toMap();
        // With reactions off the map has no entry to offer, and `value` on a missing key gives an
        // empty list, which equals the expected one.
        QCOMPARE(details.value(QStringLiteral("👍")).toStringList(), thumbsUp);
        QCOMPARE(details.value(QStringLiteral("😂")).toStringList(), laughing);

        // Two votes of three for the first answer: 67 %, the other 33 %.
        auto poll = others.value(MessageFixture::kAlice)
                        ->GetConversation(kCrew)
                        ->SendPoll(QStringLiteral("Lunch?"),
                            { { QStringLiteral("Here"), 0, false },
                                { QStringLiteral("There"), 0, false } });
        QVERIFY(poll);
        // The poll gets its id from the service after sending. The voters look it up by that id,
        // so an empty one would find nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!poll->GetSid().isEmpty(), 5000);
        const QString pollSid = poll->GetSid();
        for (const auto &voter : { MessageFixture::kAlice, kCarol, kDave }) {
            auto conversation = others.value(voter)->GetConversation(kCrew);
            QVERIFY(QTest::qWaitFor(
                [&] { return !conversation->FindMessage(pollSid).isNull(); }, 5000));
            // Alice and Carol choose answer 0, Dave answer 1.
            conversation->VotePoll(pollSid, voter == kDave ? 1 : 0);
        }
        // Looks the row up anew on each try, since the poll may reach Bob's model after the first
        // one and rows can shift.
        const auto percents = [&] {
            QList<int> list;
            const int row = f.model->getIndexById(pollSid);
            for (const QVariant &option :
                f.model->data(f.model->index(row, 0), MessageListModel::PollOptionsRole).toList())
                list.append(option.toMap().value(QStringLiteral("percent")).toInt());
            return list;
        };
        // 2/3 is 66.7 and becomes 67, 1/3 is 33.3 and becomes 33. The parentheses keep the macro
        // from splitting the list at its comma.
        QTRY_COMPARE_WITH_TIMEOUT(percents(), (QList<int> { 67, 33 }), 10000);
    }
};

QTEST_MAIN(TestReactionOrder)
#include "tst_reactionorder.moc"
