/*
 * Drives a HistoryWidgetManager through a fake login and a chat fixture, then checks what reaches
 * the chat service and what is signalled to the interface. Control enters through signals emitted
 * on the login or through direct calls on the manager; results come back through signal spies, the
 * fixture's service and environment callbacks that append to member lists. The manager takes up
 * the session on chatRegistered, not on construction, so cases about the watcher, notices or the
 * badge emit that signal first. Effects that pass through the service arrive later and are awaited
 * with QTRY_ macros, while events and errors are compared directly.
 */
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "../appfakes.h"
#include "../call/callhistoryfixture.h"
#include "chatfixture.h"
#include "libks/gui/history/base/controllers/conversationschangeswatcher.h"
#include "libks/gui/history/base/controllers/totalmessagescountercontroller.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/historywidgetmanager.h"

using namespace ks::gui::history;

namespace {

/// A login whose user's rights change (the login interface's userChanged).
class RightsLogin : public apptest::FakeLogin
{
    Q_OBJECT
};

// Qt Test calls init and cleanup around each test function and each data row, so a case starts
// with a new chat, login and manager. The callbacks handed to the manager capture this and read
// the members when they are called, so a case may change m_chatAvailable or m_chosenFiles after
// init and still be heard.
class TestConversationsManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<historytest::ChatFixture> m_chat;
    // The manager gets this as a raw pointer and reacts to its signals, so it has to outlive
    // m_manager.
    std::unique_ptr<apptest::FakeLogin> m_login;
    std::unique_ptr<HistoryWidgetManager> m_manager;
    // The answer of checkChatAvailable. With false, SendMessage drops the text without an event, a
    // scroll or an error.
    bool m_chatAvailable = true;
    QStringList m_errors;
    // Tracked events in call order, as "category/action" or "category/action=value".
    QStringList m_events;
    // Answers for the file dialog, taken from the front; an exhausted list stands for a cancelled
    // dialog.
    QStringList m_chosenFiles;

    // Counts what the service holds for the chat as kBob sees it, not what the client has shown.
    // Messages from both sides are included, so cases compare with a count taken beforehand.
    int MessageCount(const QString &chat) const
    {
        return int(m_chat->service.ChatMessages(chat, m_chat->kBob).size());
    }

private slots:
    void init()
    {
        m_chat = std::make_unique<historytest::ChatFixture>();
        QVERIFY(m_chat->SignIn());
        m_login = std::make_unique<apptest::FakeLogin>();
        m_login->session = m_chat->session;
        m_chatAvailable = true;
        m_errors.clear();
        m_events.clear();
        ConversationsEnvironment environment;
        environment.checkChatAvailable = [this] { return m_chatAvailable; };
        environment.showError = [this](const QString &text) { m_errors << text; };
        // A negative value means that the event carries no number and leaves out the "=" part: a
        // value of 3 gives "msg/unpinSelectedMessages=3", a negative one plain
        // "sending/sendGroupMsg".
        environment.track = [this](const QString &category, const QString &action, qint64 value) {
            m_events << category + QLatin1Char('/') + action +
                    (value >= 0 ? QLatin1Char('=') + QString::number(value) : QString());
        };
        environment.chooseFile = [this] {
            return m_chosenFiles.isEmpty() ? QString() : m_chosenFiles.takeFirst();
        };
        // The notice environment is left without callbacks here; the cases about notices and
        // changed rights build a second manager with their own.
        m_manager = std::make_unique<HistoryWidgetManager>(
            m_login.get(), MessagesNotifyEnvironment(), nullptr, nullptr, environment);
    }

    // Tears down in reverse order of dependency: the manager uses the login's pointer, and the
    // login holds the chat's session.
    void cleanup()
    {
        m_manager.reset();
        m_login.reset();
        m_chat.reset();
    }

    // The watcher follows the chat's sign-in; a second registration does not start again.
    void followsTheChatSignIn()
    {
        const auto watcher = m_manager->GetChangesWatcher();
        // init has already put the session into the login, yet the watcher has none: it picks the
        // session up when chatRegistered arrives.
        QVERIFY(!watcher->GetSession());
        emit m_login->chatRegistered();
        QCOMPARE(watcher->GetSession(), m_chat->session);
        // The spy starts after the first sign-in, so a reset caused by that one is not counted and
        // the repeated registration must leave it at 0.
        QSignalSpy resets(watcher.data(), &BaseConversationsChangesWatcher::conversationsReset);
        emit m_login->chatRegistered();
        QCOMPARE(resets.count(), 0);
        emit m_login->unregistered();
        QVERIFY(!watcher->GetSession());
        emit m_login->chatRegistered();
        QCOMPARE(watcher->GetSession(), m_chat->session);
    }

    // Opening a chat in the list makes its messages visible: no notice while its page shows.
    void theOpenedChatGivesNoNotices()
    {
        // Captured by reference below, so flipping it later changes what the running manager is
        // told.
        bool shown = true;
        MessagesNotifyEnvironment notices;
        notices.session = [this] { return m_chat->session; };
        notices.chatAccessAllowed = [] { return true; };
        notices.profileSettings = [this] { return m_chat->profile.get(); };
        notices.chatPageShown = [&shown] { return shown; };
        // This manager listens to the same login as m_manager, so the chatRegistered below signs
        // both in; the spy watches only the local one.
        HistoryWidgetManager manager(m_login.get(), notices, nullptr, nullptr, {});
        QSignalSpy shownNotices(
            manager.GetNotifyController(), &BaseMessagesNotifyController::messageNotice);
        emit m_login->chatRegistered();
        // The notifier has to know the conversations before messages are written, or the absence
        // of a notice would prove nothing.
        QTRY_VERIFY(!manager.GetNotifyController()->GetConversations().isEmpty());

        emit manager.selectConversation(m_chat->Conversation(m_chat->kPrivate), false);
        m_chat->AliceWrites(m_chat->kPrivate, QStringLiteral("read at once"));
        // The team chat is not open, so its message must give a notice. It shows that the notifier
        // is working while the private chat stays silent.
        m_chat->AliceWrites(m_chat->kTeam, QStringLiteral("elsewhere"));
        QTRY_COMPARE(shownNotices.count(), 1);
        // A notice for the private chat could still be on its way when the first one is counted.
        // Two processing periods give it time to appear before the count is checked again.
        QTest::qWait(BaseMessagesNotifyController::kProcessMs * 2);
        QCOMPARE(shownNotices.count(), 1);

        // Another page in front: the open chat notifies again.
        shown = false;
        m_chat->AliceWrites(m_chat->kPrivate, QStringLiteral("away"));
        QTRY_COMPARE(shownNotices.count(), 2);
    }

    // Rights that change with the user recount the badge at once, not after the quiet period.
    void aChangedUserRecountsAtOnce()
    {
        // The manager asks through a reference to this flag, and changing the flag alone signals
        // nothing; userChanged is what makes it ask again.
        bool chatAccess = true;
        MessagesNotifyEnvironment environment;
        environment.chatAccessAllowed = [&chatAccess] { return chatAccess; };
        RightsLogin login;
        login.session = m_chat->session;
        HistoryWidgetManager manager(&login, environment, nullptr, nullptr, {});
        emit login.chatRegistered();
        ApplicationIconController *badge = manager.GetApplicationIconController();
        QSignalSpy totals(badge, &ApplicationIconController::totalChanged);
        m_chat->AliceWrites(m_chat->kPrivate, QStringLiteral("unread"));
        // A total above 0 must be reached first, otherwise the drop to 0 below would not show that
        // the rights were applied.
        QTRY_VERIFY(!totals.isEmpty() && totals.last().at(0).toInt() > 0);

        chatAccess = false;
        const qsizetype before = totals.count();
        emit login.userChanged();
        // Compared without waiting: the recount has to happen inside the emit. A recount left to
        // the timer would still show the old number of signals here.
        QCOMPARE(totals.count(), before + 1);
        QCOMPARE(totals.last().at(0).toInt(), 0);
    }

    // The events column is the exact log expected after one call, so an empty list also demands
    // that nothing was tracked.
    void sendMessage_data()
    {
        QTest::addColumn<QString>("chat");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mention");
        QTest::addColumn<bool>("chatAvailable");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QStringList>("events");
        const QStringList none;
        QTest::newRow("blanks") << historytest::ChatFixture::kTeam << QStringLiteral("   ") << false
                                << true << 0 << none;
        QTest::newRow("chat unavailable") << historytest::ChatFixture::kTeam << QStringLiteral("hi")
                                          << false << false << 0 << none;
        QTest::newRow("group") << historytest::ChatFixture::kTeam << QStringLiteral(" hi ") << false
                               << true << 1
                               << QStringList { QStringLiteral("sending/sendGroupMsg") };
        // A mention adds a second event after the ordinary group one; it does not replace it.
        QTest::newRow("group with a mention")
            << historytest::ChatFixture::kTeam << QStringLiteral("Alice?") << true << true << 1
            << QStringList { QStringLiteral("sending/sendGroupMsg"),
                   QStringLiteral("sending/sendGroupMsgMention") };
        // One-to-one messages are counted by fives.
        QTest::newRow("one-to-one") << historytest::ChatFixture::kPrivate << QStringLiteral("hi")
                                    << false << true << 1 << none;
    }

    void sendMessage()
    {
        QFETCH(QString, chat);
        QFETCH(QString, text);
        QFETCH(bool, mention);
        QFETCH(bool, chatAvailable);
        QFETCH(int, sent);
        QFETCH(QStringList, events);
        m_chatAvailable = chatAvailable;
        const int before = MessageCount(chat);
        // The view scrolls down once for a sent message and stays put for a refused one, which is
        // why the spy's count is compared with sent.
        QSignalSpy scrolls(m_manager.get(), &BaseConversationsManager::scrollToMessagesBottom);
        QList<ks::chat::MentionPayload> mentions;
        // Position 0 and length 5 cover "Alice" in "Alice?", leaving the question mark outside the
        // mention.
        if (mention)
            mentions.append(ks::chat::MentionPayload { m_chat->kAlice, 0, 5 });
        m_manager->SendMessage(m_chat->Conversation(chat), text, QString(), {}, mentions);
        QTRY_COMPARE(MessageCount(chat), before + sent);
        QCOMPARE(m_events, events);
        QCOMPARE(scrolls.count(), sent);
        QVERIFY(m_errors.isEmpty());
        // The surrounding blanks are removed before sending: " hi " is stored as "hi". Text of
        // blanks alone has nothing left and is not sent.
        if (sent)
            QCOMPARE(m_chat->service.ChatMessages(chat, m_chat->kBob)
                         .last()
                         .value(QStringLiteral("text"))
                         .toString(),
                text.trimmed());
    }

    // Ten messages in a row pass a multiple of five exactly twice, wherever the count started, so
    // two events are due. They are checked without waiting because they are tracked during
    // SendMessage, not when the service answers.
    void everyFifthOneToOneMessageIsCounted()
    {
        const auto chat = m_chat->Conversation(m_chat->kPrivate);
        for (int i = 0; i < 10; ++i)
            m_manager->SendMessage(chat, QStringLiteral("m%1").arg(i));
        QCOMPARE(m_events, QStringList(2, QStringLiteral("sending/sendPrivateMsg_5")));
    }

    void unpinMessages_data()
    {
        QTest::addColumn<QStringList>("sids");
        QTest::addColumn<QStringList>("events");
        // The number tracked is 3, the length of the list as given, although one of its ids is
        // empty. The next row shows that a list without a usable id tracks nothing.
        QTest::newRow("one empty, two ids") << QStringList { QString(), QStringLiteral("1"),
            QStringLiteral("2") } << QStringList { QStringLiteral("msg/unpinSelectedMessages=3") };
        QTest::newRow("only empty ids") << QStringList { QString(), QString() } << QStringList();
    }

    void unpinMessages()
    {
        QFETCH(QStringList, sids);
        QFETCH(QStringList, events);
        m_manager->UnpinMessages(m_chat->Conversation(m_chat->kTeam), sids);
        QCOMPARE(m_events, events);
    }

    // The file dialog opens again after an empty or too large file; cancelling ends quietly.
    void selectFilesToSend()
    {
        QTemporaryDir folder;
        // Returning destroys the QFile, which flushes and closes it, so the size on disk is final
        // before the manager looks at it.
        const auto write = [&folder](const QString &name, int size) {
            QFile file(folder.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray(size, 'x'));
            return file.fileName();
        };
        const QString empty = write(QStringLiteral("empty"), 0);
        // The limit passed below is 10 bytes and is inclusive: 11 is refused, exactly 10 is
        // accepted.
        const QString large = write(QStringLiteral("large"), 11);
        const QString fits = write(QStringLiteral("fits"), 10);
        m_chosenFiles = { empty, large, fits };
        // One call consumes all three answers: the empty file and the large one each add an error
        // and reopen the dialog, and the third is returned with the platform's separators.
        QCOMPARE(m_manager->SelectFilesToSend(10), QDir::toNativeSeparators(fits));
        QCOMPARE(m_errors.size(), 2);
        QCOMPARE(m_errors.at(0), QStringLiteral("Файл для отправки не должен быть пустым."));
        QVERIFY(m_errors.at(1).startsWith(QStringLiteral("Слишком большой файл для отправки.")));
        m_errors.clear();
        m_chosenFiles = {};
        QCOMPARE(m_manager->SelectFilesToSend(), QString());
        QVERIFY(m_errors.isEmpty());
    }

    // A chat with an account opens the chat tab at its conversation.
    void sendChatMessageOpensTheChat()
    {
        QSignalSpy tabs(m_manager.get(), &BaseConversationsManager::openTab);
        QSignalSpy smsContacts(m_manager.get(), &BaseConversationsManager::selectSmsContact);
        m_manager->SendChatMessage(m_chat->kAlice);
        QCOMPARE(tabs.count(), 1);
        QCOMPARE(smsContacts.count(), 1);
        // Without chat the call must not open another tab, so the count stays at the 1 from
        // before.
        m_chatAvailable = false;
        m_manager->SendChatMessage(m_chat->kAlice);
        QCOMPARE(tabs.count(), 1);
    }

    // The call's downloaded record goes as a file into the colleague's chat; a record that is
    // not on the disk is refused with a notice.
    void forwardRecordSendsTheFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("record.mp3"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ID3 record");
        // Closing writes the buffered bytes out, so the record is complete on disk before it is
        // forwarded.
        file.close();
        // Builds a recorded call whose local.filePath names the given path. Nothing is checked
        // here, so the same helper makes both the missing record and the present one.
        const auto recordAt = [](const QString &filePath) {
            callhistory::CallSpec spec;
            spec.sid = QStringLiteral("r-1");
            spec.extra = { { QStringLiteral("callId"), 4 }, { QStringLiteral("recorded"), true } };
            QJsonObject json = callhistory::MakeCall(spec)->GetJson();
            // The record as this client keeps it once it saved the file.
            json.insert(
                QStringLiteral("local"), QJsonObject { { QStringLiteral("filePath"), filePath } });
            return ks::chat::CreateOwnMessageFromJson(json);
        };
        // Taken before both attempts: a total of before + 1 at the end means that the missing
        // record added no message.
        const int before = MessageCount(m_chat->kPrivate);
        m_manager->ForwardRecord(
            recordAt(folder.filePath(QStringLiteral("missing.mp3"))), m_chat->kAlice);
        QCOMPARE(m_errors, QStringList { QStringLiteral("Не удалось отправить файлы") });
        m_manager->ForwardRecord(recordAt(path), m_chat->kAlice);
        QTRY_COMPARE(MessageCount(m_chat->kPrivate), before + 1);
        QCOMPARE(m_errors.size(), 1);
    }

    void setMuteFollowsTheChat()
    {
        const auto team = m_chat->Conversation(m_chat->kTeam);
        // The link gets its manager from a function, so it can exist without one; when the
        // function returns null, SetMute does nothing.
        ConversationsManagerLink link([this] { return m_manager.get(); });
        link.SetMute(team, true);
        QTRY_VERIFY(team->IsMuted());
        ConversationsManagerLink none([]() -> IConversationsManager * { return nullptr; });
        none.SetMute(team, false);
        // Mute changes arrive with a delay, so an immediate check would pass even if a request had
        // gone out. The pause gives such a request time to take effect.
        QTest::qWait(50);
        QVERIFY(team->IsMuted());
    }
};

} // namespace

// Supplies main() with an application object. The moc include after it is needed because classes
// with Q_OBJECT are defined in this .cpp.
QTEST_MAIN(TestConversationsManager)

#include "tst_conversationsmanager.moc"
