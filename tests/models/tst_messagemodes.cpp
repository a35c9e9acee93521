/*
 * Drives the message list through its send modes (edit, reply, forward) and checks both what the
 * panel above the input shows and what reaches the test service. A test writes messages on the
 * service, signs in as Bob, opens a chat and waits until the message is listed before it starts a
 * mode by the message's id. Sending or cancelling ends the mode at once, while the service gets
 * the result later, so its side is polled. Forwarding takes two steps: messages are collected
 * first, then a target is chosen, which may be a chat, a person or a chat still to be created.
 */
#include <QtTest/QtTest>

#include <QtCore/QJsonArray>

#include "messagefixture.h"
#include "support/clientlanguage.h"

using messagetest::MessageFixture;
using Models::MessageListModel;

namespace {

/// A text of the sender written minutesAgo minutes ago; its server id.
/// Bob's list on "Team" with Alice's message waiting to be forwarded; its server id.
QString ModesForwardFromTeam(MessageFixture &f)
{
    // Written before the sign-in, so it comes with the chat's history. An empty result means that
    // signing in, opening or waiting failed, which is why callers check it before going on.
    const QString sid = f.AliceWrites(MessageFixture::kTeam, QStringLiteral("plan"));
    if (!f.SignIn() || !f.Open(MessageFixture::kTeam) ||
        !QTest::qWaitFor([&] { return f.model->getIndexById(sid) >= 0; }, 5000))
        return {};
    // No row is given, only -1: the id is enough to find the message. No target is chosen here
    // either, so the list is not yet in forward mode.
    f.model->prepareForwardMessage(sid, -1);
    return sid;
}

// Messages arrive through the event loop, so a row asked for too early would be negative. This
// keeps the loop running for up to five seconds until the id has a row.
bool ModesShown(MessageFixture &f, const QString &sid)
{
    return QTest::qWaitFor([&] { return f.model->getIndexById(sid) >= 0; }, 5000);
}

/// The newest message of the chat as the viewer sees it on the service.
QJsonObject ModesNewestOnService(MessageFixture &f, const QString &chat)
{
    // The service lists messages oldest first. For an empty chat the result is an empty object,
    // whose values read as empty strings, so a polling comparison just tries again.
    const auto messages = f.service.ChatMessages(chat, MessageFixture::kBob);
    return messages.isEmpty() ? QJsonObject() : messages.last();
}

} // namespace

// Every test makes its own fixture, and with it a fresh service and list. Two tests also replace
// the list's environment to watch or supply what it asks of the application.
class TestMessageModes : public QObject
{
    Q_OBJECT

private slots:
    // The tests compare Russian captions and plural forms, so the language must be set before any
    // of them runs. If this fails, Qt Test skips them all.
    void initTestCase() { QVERIFY(kstest::UseClientLanguage()); }
    void editShowsTheMessageAndSendsTheNewText();
    void upKeyEditsTheNewestOwnMessageWithinTheHour_data();
    void upKeyEditsTheNewestOwnMessageWithinTheHour();
    void replySendsTheQuoteAndOnlyWhereTheUserMayWrite();
    void forwardPanelNamesSendersOnceAndCountsMessages_data();
    void forwardPanelNamesSendersOnceAndCountsMessages();
    void forwardGoesToTheChosenChatAndTheTextFollows();
    void forwardToAChatNotYetThereStartsOnceItIsBound();
    void callRecordGoesToTheChosenChat_data();
    void callRecordGoesToTheChosenChat();
    void forwardToAPersonGoesToTheirChat();
    void leavingTheChosenChatCancelsTheForward();
};

void TestMessageModes::editShowsTheMessageAndSendsTheNewText()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    const QString sid =
        f.Writes(MessageFixture::kPrivate, MessageFixture::kBob, QStringLiteral("draft"), 5);
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(ModesShown(f, sid));
    const int row = f.model->getIndexById(sid);
    // Five minutes old and Bob's own, so the menu offers editing.
    QVERIFY(f.model->data(f.model->index(row, 0), MessageListModel::MenuEditRole).toBool());

    QSignalSpy started(f.model.get(), &MessageListModel::editingStarted);
    QSignalSpy modes(f.model.get(), &MessageListModel::sendModeChanged);
    // One call must give one signal of each kind, and the old text goes both to the panel and to
    // the input field.
    f.model->startEditingMessage(sid, row);
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendEdit);
    QCOMPARE(started.size(), 1);
    QCOMPARE(modes.size(), 1);
    QCOMPARE(f.model->displayingTitle(), QStringLiteral("Изменить сообщение"));
    QCOMPARE(f.model->displayingText(), QStringLiteral("draft"));
    QCOMPARE(f.model->displayingInputText(), QStringLiteral("draft"));
    // -1 stands for a message without a file.
    QCOMPARE(f.model->displayingFileType(), -1);
    QCOMPARE(f.model->getEditableMessageIndex(), row);

    // In edit mode Send edits; nothing new is written.
    const int before =
        f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob).size();
    // The mode is left as soon as the call returns, before the service is known to hold the new
    // text; hence the polling below.
    QVERIFY(f.model->sendMessage(QStringLiteral("final")));
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendNone);
    QVERIFY(f.model->displayingTitle().isEmpty());
    QCOMPARE(f.model->getEditableMessageIndex(), -1);
    QTRY_COMPARE_WITH_TIMEOUT(
        ModesNewestOnService(f, MessageFixture::kPrivate).value(QStringLiteral("text")).toString(),
        QStringLiteral("final"), 5000);
    QVERIFY(
        ModesNewestOnService(f, MessageFixture::kPrivate).value(QStringLiteral("edited")).toBool());
    // The same number as before: the text was changed in place and not sent as a second message.
    QCOMPARE(f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob).size(), before);

    // Cancelling leaves the mode with every panel text emptied once.
    f.model->startEditingMessage(sid, row);
    // Created after the mode has begun, so it counts only the title change made by cancelling.
    QSignalSpy titles(f.model.get(), &MessageListModel::displayingTitleChanged);
    f.model->cancelDisplayingMessage();
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendNone);
    QCOMPARE(titles.size(), 1);
    // With no mode active, cancelling again emits nothing and the count stays at 1.
    f.model->cancelDisplayingMessage();
    QCOMPARE(titles.size(), 1);
}

void TestMessageModes::upKeyEditsTheNewestOwnMessageWithinTheHour_data()
{
    // Messages oldest first as "sender:minutes ago:text"; the text taken for editing.
    QTest::addColumn<QStringList>("messages");
    // An empty text means that the Up key must start nothing.
    QTest::addColumn<QString>("edited");
    // The search goes from the newest message back, so with two candidates the one written 10
    // minutes ago wins over the one from 20 minutes ago.
    QTest::newRow("own newest") << QStringList { "bob:20:first", "bob:10:second" }
                                << QStringLiteral("second");
    // Alice's message is within the hour, so the search steps over it and reaches Bob's.
    QTest::newRow("recent incoming is passed over")
        << QStringList { "bob:20:mine", "alice:5:theirs" } << QStringLiteral("mine");
    // One minute past the limit is enough to refuse.
    QTest::newRow("own older than an hour") << QStringList { "bob:61:old" } << QString();
    QTest::newRow("old incoming ends the walk")
        << QStringList { "bob:90:stale", "alice:70:old" } << QString();
    QTest::newRow("only incoming") << QStringList { "alice:1:hello" } << QString();
}

void TestMessageModes::upKeyEditsTheNewestOwnMessageWithinTheHour()
{
    QFETCH(QStringList, messages);
    QFETCH(QString, edited);
    MessageFixture f;
    QVERIFY(f.SignIn());
    QString last;
    // "bob:20:first" is written as Bob's "first", 20 minutes ago. The entry is split at every
    // colon, so a text with a colon would lose its end. As the entries run oldest first, the last
    // id is the newest message, the one waited for below.
    for (const QString &entry : messages) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        last = f.Writes(MessageFixture::kPrivate,
            parts.at(0) == QLatin1String("bob") ? MessageFixture::kBob : MessageFixture::kAlice,
            parts.at(2), parts.at(1).toInt());
    }
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(ModesShown(f, last));
    QSignalSpy started(f.model.get(), &MessageListModel::editingStarted);
    f.model->editFirstMessageIfPossible();
    // One row of the table covers both outcomes: an empty expected text asks for no signal, no
    // mode and an empty input field.
    QCOMPARE(started.size(), edited.isEmpty() ? 0 : 1);
    QCOMPARE(f.model->sendMode(),
        edited.isEmpty() ? MessageListModel::kSendNone : MessageListModel::kSendEdit);
    QCOMPARE(f.model->displayingInputText(), edited);
}

void TestMessageModes::replySendsTheQuoteAndOnlyWhereTheUserMayWrite()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    // A channel where Alice is the owner and Bob only a member, so he can read the posts but not
    // write there.
    ks::chat::test::ConversationRecord news;
    news.account = QStringLiteral("c-news");
    news.topic = QStringLiteral("News");
    news.channel = true;
    news.roles = { { MessageFixture::kAlice, QStringLiteral("owner") },
        { MessageFixture::kBob, QStringLiteral("member") } };
    f.service.AddConversation(news);
    const QString question =
        f.Writes(MessageFixture::kPrivate, MessageFixture::kAlice, QStringLiteral("why?"), 3);
    const QString post =
        f.Writes(news.account, MessageFixture::kAlice, QStringLiteral("announcement"), 3);
    // The channel is added after the sign-in, so the session learns of it only through events;
    // opening it before that would find no conversation.
    QVERIFY(QTest::qWaitFor([&] { return bool(f.Conversation(news.account)); }, 5000));

    // A subscriber of a channel does not answer its posts.
    QVERIFY(f.Open(news.account));
    QVERIFY(ModesShown(f, post));
    // The post exists and is listed, so only the missing right to write can refuse the reply.
    f.model->startReplyingMessage(post, f.model->getIndexById(post));
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendNone);
    QVERIFY(!f.model->ReplyTarget());

    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(ModesShown(f, question));
    // Row 0 does exist here, but an unknown id is not replaced by whatever stands in that row.
    f.model->startReplyingMessage(QStringLiteral("no-such-id"), 0);
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendNone);
    QVERIFY(!f.model->ReplyTarget());

    const int row = f.model->getIndexById(question);
    f.model->startReplyingMessage(question, row);
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendReply);
    // The title is the sender's name exactly as the row shows it. The input stays empty, unlike in
    // edit mode, where it takes the old text.
    QCOMPARE(f.model->displayingTitle(), f.Value(row, MessageListModel::SenderRole));
    QCOMPARE(f.model->displayingText(), QStringLiteral("why?"));
    QVERIFY(f.model->displayingInputText().isEmpty());

    QVERIFY(f.model->sendMessage(QStringLiteral("because")));
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendNone);
    QVERIFY(!f.model->ReplyTarget());
    QTRY_COMPARE_WITH_TIMEOUT(
        ModesNewestOnService(f, MessageFixture::kPrivate).value(QStringLiteral("text")).toString(),
        QStringLiteral("because"), 5000);
    // The wait above has made sure that "because" is the newest message, so the quote read here
    // belongs to the reply and not to an earlier message.
    QCOMPARE(ModesNewestOnService(f, MessageFixture::kPrivate)
                 .value(QStringLiteral("reply"))
                 .toObject()
                 .value(QStringLiteral("text"))
                 .toString(),
        QStringLiteral("why?"));
}

// A single message is shown by its own text, more than one by their number. The numbers cover the
// Russian plural forms: 2 takes "сообщения", 5 takes "сообщений", 12 takes it too although it ends
// in 2, and 21 goes back to the singular "сообщение".
void TestMessageModes::forwardPanelNamesSendersOnceAndCountsMessages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("caption");
    QTest::newRow("one") << 1 << QStringLiteral("message 1");
    QTest::newRow("two") << 2 << QStringLiteral("2 сообщения");
    QTest::newRow("five") << 5 << QStringLiteral("5 сообщений");
    QTest::newRow("twelve") << 12 << QStringLiteral("12 сообщений");
    QTest::newRow("twenty-one") << 21 << QStringLiteral("21 сообщение");
}

void TestMessageModes::forwardPanelNamesSendersOnceAndCountsMessages()
{
    QFETCH(int, count);
    QFETCH(QString, caption);
    MessageFixture f;
    const QStringList sids = f.AliceWritesMany(MessageFixture::kTeam, count);
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kTeam));
    QVERIFY(ModesShown(f, sids.last()));
    // Each call adds one message to the list, so five ids give five entries.
    for (const QString &sid : sids)
        f.model->prepareForwardMessage(sid, -1);
    QCOMPARE(f.model->ForwardList().size(), count);
    // Preparing does not start the mode: the target is chosen first.
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendNone);
    // The chat already open is accepted as the target too.
    f.model->startForwarding(MessageFixture::kTeam);
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendForward);
    // All the messages are Alice's, so even 21 of them give her name once, the same text as the
    // sender of a single row.
    QCOMPARE(f.model->displayingTitle(),
        f.Value(f.model->getIndexById(sids.first()), MessageListModel::SenderRole));
    QCOMPARE(f.model->displayingText(), caption);
    f.model->cancelDisplayingMessage();
    // Cancelling also drops the collected messages, so they cannot turn up in a later forward.
    QVERIFY(f.model->ForwardList().isEmpty());
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendNone);
}

void TestMessageModes::forwardGoesToTheChosenChatAndTheTextFollows()
{
    MessageFixture f;
    const QString sid = f.AliceWrites(MessageFixture::kTeam, QStringLiteral("plan"));
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kTeam));
    QVERIFY(ModesShown(f, sid));
    // Baseline for the check that the source chat receives neither the forward nor the text.
    const int teamBefore =
        f.service.ChatMessages(MessageFixture::kTeam, MessageFixture::kBob).size();
    f.model->prepareForwardMessage(sid, f.model->getIndexById(sid));
    f.model->startForwarding(MessageFixture::kPrivate);
    // Choosing the target also switches the list to that chat, so the text sent next goes there as
    // well.
    QCOMPARE(f.model->conversationAccount(), MessageFixture::kPrivate);
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendForward);

    QVERIFY(f.model->sendMessage(QStringLiteral("look at this")));
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendNone);
    // The private chat starts empty, so 2 is the forward plus the accompanying text. The forward
    // must come first, at index 0, and name Alice as its author, although Bob sent it.
    QTRY_COMPARE_WITH_TIMEOUT(
        f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob).size(), 2, 5000);
    const auto sent = f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob);
    QCOMPARE(sent.at(0).value(QStringLiteral("text")).toString(), QStringLiteral("plan"));
    QCOMPARE(sent.at(0).value(QStringLiteral("forwardFrom")).toString(), MessageFixture::kAlice);
    QCOMPARE(sent.at(1).value(QStringLiteral("text")).toString(), QStringLiteral("look at this"));
    QCOMPARE(
        f.service.ChatMessages(MessageFixture::kTeam, MessageFixture::kBob).size(), teamBefore);
    // The mode ends at once, but the collected messages may be let go later, so this is polled.
    QTRY_VERIFY_WITH_TIMEOUT(f.model->ForwardList().isEmpty(), 5000);
}

void TestMessageModes::forwardToAChatNotYetThereStartsOnceItIsBound()
{
    MessageFixture f;
    const QString sid = f.AliceWrites(MessageFixture::kTeam, QStringLiteral("plan"));
    QVERIFY(f.SignIn());
    QStringList started;
    // The new environment replaces the fixture's as a whole, so the session has to be supplied
    // again.
    auto environment = Models::MessageListEnvironment();
    environment.session = [&f] { return f.session; };
    // Only notes the request. No chat is created, which lets the test look at the state in
    // between.
    environment.startChat = [&started](const QString &account) { started.append(account); };
    f.model->setEnvironment(environment);
    QVERIFY(f.Open(MessageFixture::kTeam));
    QVERIFY(ModesShown(f, sid));
    f.model->prepareForwardMessage(sid, -1);
    const QString fresh = QStringLiteral("c-bob-carol");
    f.model->startForwarding(fresh);
    // The list asks for the chat by the account chosen as the target, and only once.
    QCOMPARE(started, QStringList { fresh });
    // Still the chat that was shown, and no forward into it.
    QCOMPARE(f.model->conversationAccount(), MessageFixture::kTeam);
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendNone);

    ks::chat::test::ConversationRecord chat;
    chat.account = fresh;
    chat.kind = ks::chat::IConversation::OneToOne;
    chat.roles = { { MessageFixture::kAlice, QStringLiteral("member") },
        { MessageFixture::kBob, QStringLiteral("member") } };
    // Now the chat appears on the service, and the session has to know it before it can be opened.
    f.service.AddConversation(chat);
    QVERIFY(QTest::qWaitFor([&] { return bool(f.Conversation(fresh)); }, 5000));
    QVERIFY(f.Open(fresh));
    // No second startForwarding was needed: the list kept the target and the message, and opening
    // that chat started the forward.
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendForward);
    QCOMPARE(f.model->ForwardList().size(), 1);
}

void TestMessageModes::callRecordGoesToTheChosenChat_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("inTheHistory");
    QTest::newRow("a chat") << MessageFixture::kPrivate << true;
    // Alice's account names a person, not a chat; her one-to-one chat with Bob is the same private
    // chat as in the row above.
    QTest::newRow("a person") << MessageFixture::kAlice << true;
    QTest::newRow("not in the history") << MessageFixture::kPrivate << false;
}

// A call record chosen for a chat is forwarded there, and that chat is shown; a record the
// call history does not hold forwards nothing.
void TestMessageModes::callRecordGoesToTheChosenChat()
{
    QFETCH(QString, account);
    QFETCH(bool, inTheHistory);
    MessageFixture f;
    const QString sid = f.AliceWrites(MessageFixture::kTeam, QStringLiteral("the call"));
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kTeam));
    QVERIFY(ModesShown(f, sid));
    // An ordinary message from the team chat serves as the record, since the list asks only for a
    // message object by its id.
    const ks::chat::IMessagePtr record = f.model->FindMessageByIds(sid, QString());
    QVERIFY(record);
    auto environment = Models::MessageListEnvironment();
    environment.session = [&f] { return f.session; };
    // Answers with an empty pointer for an unknown id, and for any id in the row that tests a
    // missing record.
    environment.callRecord = [&](const QString &id) {
        return inTheHistory && id == sid ? record : ks::chat::IMessagePtr();
    };
    f.model->setEnvironment(environment);
    const int before =
        f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob).size();
    f.model->sendRecord(account, sid);
    // The target chat is shown in all three cases, even when there is nothing to forward.
    QCOMPARE(f.model->conversationAccount(), MessageFixture::kPrivate);
    if (inTheHistory) {
        QTRY_COMPARE_WITH_TIMEOUT(
            f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob).size(),
            before + 1, 5000);
        const auto sent = f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob);
        QCOMPARE(sent.last().value(QStringLiteral("text")).toString(), QStringLiteral("the call"));
    } else {
        // A message written after it arrives alone: no forward went before it.
        QVERIFY(f.model->sendMessage(QStringLiteral("after")));
        // Exactly one message more, and it is "after". A forward sent by mistake would have made
        // the number two higher.
        QTRY_COMPARE_WITH_TIMEOUT(
            f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob).size(),
            before + 1, 5000);
        const auto sent = f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob);
        QCOMPARE(sent.last().value(QStringLiteral("text")).toString(), QStringLiteral("after"));
    }
}

void TestMessageModes::forwardToAPersonGoesToTheirChat()
{
    MessageFixture f;
    QVERIFY(!ModesForwardFromTeam(f).isEmpty());
    // The employee row names the person; their one-to-one chat takes the forward.
    f.model->startForwarding(MessageFixture::kAlice);
    // The person's account was turned into the chat's, so later sends go to the one-to-one chat.
    QCOMPARE(f.model->conversationAccount(), MessageFixture::kPrivate);
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendForward);
}

void TestMessageModes::leavingTheChosenChatCancelsTheForward()
{
    MessageFixture f;
    QVERIFY(!ModesForwardFromTeam(f).isEmpty());
    f.model->startForwarding(MessageFixture::kPrivate);
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendForward);
    // Going back to the source chat counts as leaving too. The mode, the collected messages and
    // the title all go, so the next text sent in the team chat carries no forward.
    QVERIFY(f.Open(MessageFixture::kTeam));
    QCOMPARE(f.model->sendMode(), MessageListModel::kSendNone);
    QVERIFY(f.model->ForwardList().isEmpty());
    QVERIFY(f.model->displayingTitle().isEmpty());
}

// The class is declared in a .cpp file, so its moc output has to be included below for the test
// slots to be found.
QTEST_MAIN(TestMessageModes)
#include "tst_messagemodes.moc"
