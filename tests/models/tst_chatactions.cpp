#include <algorithm>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "chatlistfixture.h"
#include "kschat/conversationtesting.h"
#include "kschat/iconversation.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/fakebook.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"

using Models::ConversationListSortFilterProxyModel;

namespace {

// A folder over the main list: it hides the chats whose identifier is in `hidden`.
class ChatActionsFolder : public Models::ConversationListProxyModelBase
{
public:
    using ConversationListProxyModelBase::ConversationListProxyModelBase;
    QStringList hidden;

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const QModelIndex at = sourceModel()->index(row, 0, parent);
        return !hidden.contains(at.data(Models::ConversationListModel::IdentifierRole).toString());
    }
};

// An employee with a chat account (the number the chat's contact is found by, as the
// service's own contacts carry it) and an extension.
class ColleagueWithNumber : public ks::addressbook::Contact
{
public:
    QString account;
    QString internal;
    QString GetAccount() const override { return account; }
    QString GetInternalNumber() const override { return internal; }
    ks::addressbook::IContactNumberPtr GetAccountContactNumber() const override
    {
        const auto number = CreatePhoneNumber();
        number->SetNumber(account);
        return number;
    }
};

class TestChatActions : public QObject
{
    Q_OBJECT

    // Before the fixture: it outlives the manager reading it.
    abtest::FakeBook m_book;
    std::unique_ptr<chatlisttest::ChatListFixture> m_fixture;

private slots:
    void init()
    {
        m_fixture = std::make_unique<chatlisttest::ChatListFixture>();
        QVERIFY(m_fixture->Start());
    }
    void cleanup() { m_fixture.reset(); }

    // Every action on a chat the list does not have does nothing and answers its default.
    void missingChat()
    {
        auto &list = *m_fixture->list;
        const QString nope = QStringLiteral("c-nope");
        QSignalSpy dates(&list, &ConversationListSortFilterProxyModel::goToDate);
        QSignalSpy members(&list, &ConversationListSortFilterProxyModel::addMembersToConversation);
        list.makeCall(nope);
        list.makeVideoCall(nope);
        list.showContactInfo(nope);
        list.removeConversation(nope);
        list.returnToConversation(nope);
        list.leaveConversation(nope);
        list.setPinnedConversation(nope, true);
        list.setMutedConversation(nope, true);
        list.showOldMessages(nope, 2);
        list.deleteAndLeaveConversation(nope);
        list.deleteHistory(nope);
        list.addToConversation(nope);
        list.createChatJoinLink(nope, false);
        list.copyChatJoinLinkToClipboard(nope);
        list.joinPublicConversation(nope);
        list.createPublicChatLocally(nope, {});
        list.setTopic(nope, QStringLiteral("x"));
        list.setDescription(nope, QStringLiteral("x"));
        list.setAvatar(nope, QStringLiteral("file:///nope.png"));
        list.setIsPublic(nope, true);
        list.removeAvatar(nope);
        list.setChannelType(nope, true);
        QCOMPARE(list.getConversationIndex(nope), -1);
        QCOMPARE(list.getNumberParticipantsInConversation(nope), 0);
        QCOMPARE(list.createChatWithContact(QStringLiteral("nobody")), false);
        list.createGroupChat({ QStringLiteral("nobody") }, QStringLiteral("x"), {}, {}, false);
        QCOMPARE(dates.count(), 0);
        QCOMPARE(members.count(), 0);
        QVERIFY(m_fixture->calls.isEmpty());
        QVERIFY(m_fixture->clipboard.isEmpty());
        QCOMPARE(m_fixture->list->rowCount(), 2);
        // The copy is counted even without a link.
        QCOMPARE(m_fixture->events, QStringList({ QStringLiteral("ChatLink/copying_link") }));
    }

    // Pin and mute go through the conversations manager to the service and come back.
    void pinAndMute()
    {
        auto &fixture = *m_fixture;
        const QString team = fixture.chat.kTeam;
        fixture.list->setPinnedConversation(team, true);
        QTRY_COMPARE(fixture.Value(team, "isPinned").toBool(), true);
        // The row's change, and the sort on it, are announced at the end of the turn.
        QTRY_COMPARE(fixture.Order().first(), team);
        fixture.list->setMutedConversation(team, true);
        QTRY_COMPARE(fixture.Value(team, "isMuted").toBool(), true);
        fixture.list->setPinnedConversation(team, false);
        QTRY_COMPARE(fixture.Value(team, "isPinned").toBool(), false);
    }

    // The owner edits the group: each change comes back from the service; an empty title, the
    // current one and a channel type on a group send nothing.
    void editing()
    {
        auto &fixture = *m_fixture;
        auto &list = *fixture.list;
        const QString team = fixture.chat.kTeam;
        list.setTopic(team, QStringLiteral("Проект"));
        QTRY_COMPARE(fixture.Value(team, "topic").toString(), QStringLiteral("Проект"));
        list.setDescription(team, QStringLiteral("  Планы  "));
        QTRY_COMPARE(
            fixture.Value(team, "conversationDescription").toString(), QStringLiteral("Планы"));
        list.setIsPublic(team, true);
        QTRY_COMPARE(fixture.Value(team, "isPublic").toBool(), true);
        list.setTopic(team, QString());
        list.setChannelType(team, true);
        // Blanks clear the description; the title stays as it was.
        list.setDescription(team, QStringLiteral("   "));
        QTRY_COMPARE(fixture.Value(team, "conversationDescription").toString(), QString());
        QCOMPARE(fixture.Value(team, "topic").toString(), QStringLiteral("Проект"));
        QCOMPARE(fixture.Value(team, "isOpenChannel").toBool(), false);
    }

    void showOldMessages_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("day");
        const QDate today = QDate::currentDate();
        QTest::newRow("yesterday") << 2 << today.addDays(-1);
        QTest::newRow("from the start") << 128 << QDate(2000, 1, 1);
        QTest::newRow("unknown period") << 3 << today;
    }

    void showOldMessages()
    {
        QFETCH(int, period);
        QFETCH(QDate, day);
        QSignalSpy dates(m_fixture->list.get(), &ConversationListSortFilterProxyModel::goToDate);
        m_fixture->list->showOldMessages(m_fixture->chat.kTeam, period);
        QCOMPARE(dates.count(), 1);
        QCOMPARE(dates.first().at(0).toString(), m_fixture->chat.kTeam);
        QCOMPARE(dates.first().at(1).toDateTime(), day.startOfDay());
    }

    // Reading positions are kept per chat and forgotten at sign-out.
    void scrollPositions()
    {
        auto &list = *m_fixture->list;
        list.setScrollPosition(m_fixture->chat.kTeam, QStringLiteral("42"), 12.5);
        QCOMPARE(list.getScrollMessageId(m_fixture->chat.kTeam), QStringLiteral("42"));
        QCOMPARE(list.getScrollShift(m_fixture->chat.kTeam), 12.5);
        m_fixture->login.chat = false;
        emit m_fixture->login.unregistered();
        QCOMPARE(list.getScrollMessageId(m_fixture->chat.kTeam), QString());
        QCOMPARE(list.getScrollShift(m_fixture->chat.kTeam), 0.0);
    }

    // A meeting link goes to the chat it was last asked for, once, with the access key read
    // by name.
    void meetingLinkGoesToTheLastRequest()
    {
        auto &fixture = *m_fixture;
        QSignalSpy links(fixture.list.get(), &ConversationListSortFilterProxyModel::openVideoLink);
        fixture.list->makeVideoCall(fixture.chat.kPrivate);
        fixture.list->makeVideoCall(fixture.chat.kPrivate);
        const int invites = fixture.chat.service.RequestCount(QStringLiteral("chats.vcsInvite"));
        const QString link = QStringLiteral("https://meet.invalid/?sessionId=S&accessKey=K");
        emit fixture.list->model()->vcsLinkCreated(link);
        emit fixture.list->model()->vcsLinkCreated(link);
        QCOMPARE(links.count(), 1);
        QCOMPARE(links.first().first().toString(), link);
        QTRY_COMPARE(
            fixture.chat.service.RequestCount(QStringLiteral("chats.vcsInvite")), invites + 1);
    }

    // "Позвонить" in a one-to-one chat dials the colleague's number, not the chat account.
    void privateCallDialsTheColleaguesNumber()
    {
        m_fixture = std::make_unique<chatlisttest::ChatListFixture>();
        const auto contact = QSharedPointer<ColleagueWithNumber>::create();
        contact->account = m_fixture->chat.kAlice;
        contact->internal = QStringLiteral("1001");
        contact->SetId(QStringLiteral("id-alice"));
        contact->SetType(ks::addressbook::EmployeeContact);
        m_book.AddContact(contact);
        m_fixture->book = &m_book;
        QVERIFY(m_fixture->Start());
        // The chat's contact is looked up in the book a moment after the row comes.
        QTRY_VERIFY([this] {
            m_fixture->calls.clear();
            m_fixture->list->makeCall(m_fixture->chat.kPrivate);
            return m_fixture->calls == QStringList { QStringLiteral("1001") };
        }());
    }

    // The group call reaches every other member at once; a channel would call nobody.
    void groupCall()
    {
        m_fixture->list->makeCall(m_fixture->chat.kTeam);
        QCOMPARE(m_fixture->calls, QStringList({ m_fixture->chat.kAlice }));
    }

    // A folder answers with its own rows and passes every action on to the main list.
    void folderForwards()
    {
        auto &fixture = *m_fixture;
        ChatActionsFolder folder;
        folder.hidden = { fixture.chat.kTeam };
        folder.setSourceModel(fixture.list.get());
        QAbstractItemModelTester tester(
            &folder, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(folder.rowCount(), 1);
        QCOMPARE(folder.getConversationIndex(fixture.chat.kTeam), -1);
        QCOMPARE(folder.getConversationIndex(fixture.chat.kPrivate), 0);
        QVERIFY(!folder.data(folder.index(0, 0), QByteArrayLiteral("noSuchRole")).isValid());
        QCOMPARE(fixture.list->data(fixture.list->index(0, 0), QByteArrayLiteral("noSuchRole")),
            fixture.list->data(fixture.list->index(0, 0), QByteArrayLiteral("topic")));
        // The hidden chat is still acted on through the main list.
        folder.setMutedConversation(fixture.chat.kTeam, true);
        QTRY_COMPARE(fixture.Value(fixture.chat.kTeam, "isMuted").toBool(), true);
    }

    // A public chat found by the search is shown once, to look at; joining makes it the
    // user's; looking elsewhere first drops it again.
    void publicChatFromTheSearch()
    {
        auto &fixture = *m_fixture;
        auto &list = *fixture.list;
        for (const char *account : { "c-news", "c-sales" }) {
            ks::chat::test::ConversationRecord news;
            news.account = QLatin1String(account);
            news.topic = QLatin1String(account);
            news.channel = true;
            news.isPublic = true;
            news.roles = { { fixture.chat.kAlice, QStringLiteral("owner") } };
            fixture.chat.service.AddConversation(news);
        }
        const auto record = [](const QString &account) {
            return QJsonObject { { QStringLiteral("account"), account },
                { QStringLiteral("topic"), account }, { QStringLiteral("isChannel"), true } };
        };
        const QString news = QStringLiteral("c-news");
        // A record of another chat than the one asked for shows nothing.
        list.createPublicChatLocally(news, record(QStringLiteral("c-sales")));
        QCOMPARE(list.rowCount(), 2);
        list.createPublicChatLocally(news, record(news));
        list.createPublicChatLocally(news, record(news));
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(fixture.Value(news, "isJoinAvailable").toBool(), true);
        QCOMPARE(fixture.Value(news, "isPublic").toBool(), true);
        QCOMPARE(fixture.Value(news, "topic").toString(), news);

        // The join bar goes at once, not at the row's next change.
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        list.joinPublicConversation(news);
        QCOMPARE(fixture.Value(news, "isJoinAvailable").toBool(), false);
        const int newsRow = list.getConversationIndex(news);
        QVERIFY(std::any_of(changed.cbegin(), changed.cend(), [newsRow](const QVariantList &args) {
            return args.at(0).toModelIndex().row() <= newsRow &&
                args.at(1).toModelIndex().row() >= newsRow;
        }));
        QTRY_COMPARE(
            fixture.chat.service.MemberRole(news, fixture.chat.kBob), QStringLiteral("member"));
        QTRY_COMPARE(fixture.Value(news, "isJoinAvailable").toBool(), false);

        const QString sales = QStringLiteral("c-sales");
        list.createPublicChatLocally(sales, record(sales));
        QCOMPARE(list.rowCount(), 4);
        list.setCurrentConversation(sales);
        list.setCurrentConversation(fixture.chat.kTeam);
        QTRY_COMPARE(list.getConversationIndex(sales), -1);
        QVERIFY(list.getConversationIndex(news) >= 0);
        QVERIFY(fixture.chat.service.MemberRole(sales, fixture.chat.kBob).isEmpty());
    }

    void memberCard_data()
    {
        QTest::addColumn<QString>("contactId");
        QTest::addColumn<bool>("throughFolder");
        QTest::addColumn<QStringList>("shown");
        const QStringList alice { QStringLiteral("id-alice") };
        QTest::newRow("a colleague") << QStringLiteral("id-alice") << false << alice;
        QTest::newRow("a colleague, from a folder") << QStringLiteral("id-alice") << true << alice;
        QTest::newRow("unknown") << QStringLiteral("id-nobody") << false << QStringList();
        QTest::newRow("no id") << QString() << false << QStringList();
    }

    // A member's row opens the member's card, also while a folder is the list in use; an id
    // of nobody known opens nothing.
    void memberCard()
    {
        QFETCH(QString, contactId);
        QFETCH(bool, throughFolder);
        QFETCH(QStringList, shown);
        auto alice = QSharedPointer<ks::addressbook::Contact>::create();
        alice->SetId(QStringLiteral("id-alice"));
        m_fixture->employees.insert(alice->GetId(), alice);
        ChatActionsFolder folder;
        folder.setSourceModel(m_fixture->list.get());
        Models::ConversationListProxyModelBase *list = m_fixture->list.get();
        if (throughFolder)
            list = &folder;
        list->showContact(contactId);
        QCOMPARE(m_fixture->shownContacts, shown);
    }

    void leavingANewChat_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("kept");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("only a draft") << QStringLiteral("see you at ten") << true;
    }

    // A new one-to-one chat the user leaves for another is dropped only when it holds
    // neither a message nor a draft; a draft keeps it, also in the store.
    void leavingANewChat()
    {
        QFETCH(QString, draft);
        QFETCH(bool, kept);
        auto &fixture = *m_fixture;
        fixture.chat.service.AddAccount(kschattest::Carol());
        const QString carol = QStringLiteral("u-carol");
        const auto chat = fixture.chat.session->GetAccountConversation(carol);
        QVERIFY(chat);
        const QString account = chat->GetAccount();
        fixture.list->setCurrentConversation(account);
        QTRY_VERIFY(fixture.list->getConversationIndex(account) >= 0);
        if (!draft.isEmpty())
            QVERIFY(ks::gui::history::SetDraftMessage(
                chat, draft, {}, {}, {}, QDateTime::currentDateTimeUtc(), {}));
        fixture.list->setCurrentConversation(fixture.chat.kTeam);
        QTRY_COMPARE(fixture.list->getConversationIndex(account) >= 0, kept);
        QCOMPARE(!fixture.chat.session->GetConversation(account).isNull(), kept);
        if (!kept)
            return;
        QCOMPARE(ks::gui::history::GetText(ks::gui::history::GetDraftMessage(chat)), draft);
        // Its row shows the draft.
        QCOMPARE(fixture.Value(account, "lastMessageIsDraft").toBool(), true);
        QCOMPARE(fixture.Value(account, "lastMessage").toString(), draft);
        // Also in a one-to-one chat, the draft says it is one.
        QCOMPARE(fixture.Value(account, "from").toString(), QStringLiteral("Черновик:"));
        // After a restart the chat and its draft are still there.
        fixture.proxyTester.reset();
        fixture.modelTester.reset();
        fixture.list.reset();
        fixture.manager.reset();
        fixture.login.session.reset();
        fixture.chat.session.reset();
        QVERIFY(fixture.Start(3));
        QVERIFY(fixture.list->getConversationIndex(account) >= 0);
        const auto restored = fixture.chat.session->GetConversation(account);
        QVERIFY(restored);
        // The store is read while the service lists the chats: the draft follows.
        QTRY_COMPARE(ks::gui::history::GetText(ks::gui::history::GetDraftMessage(restored)), draft);
        QTRY_COMPARE(fixture.Value(account, "lastMessage").toString(), draft);
        QCOMPARE(fixture.Value(account, "lastMessageIsDraft").toBool(), true);
    }

    void openRequest_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("reloading");
        QTest::addColumn<bool>("otherChosen");
        QTest::newRow("a listed chat") << true << false << false;
        QTest::newRow("a chat made by the request") << false << false << false;
        QTest::newRow("a chat whose row comes later") << false << true << false;
        QTest::newRow("another chat chosen before the row comes") << false << true << true;
    }

    // A chat asked for from elsewhere ("Сообщение" on a card) is announced once its row is in
    // the list, also when the row comes only later (the list was filling again), and only until
    // the page takes it; the user choosing another chat meanwhile ends the request.
    void openRequest()
    {
        QFETCH(bool, existing);
        QFETCH(bool, reloading);
        QFETCH(bool, otherChosen);
        // The manager selects chats only with an address book to find their people in.
        m_fixture = std::make_unique<chatlisttest::ChatListFixture>();
        m_fixture->book = &m_book;
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        auto &list = *fixture.list;
        fixture.chat.service.AddAccount(kschattest::Carol());
        const QString person = existing ? fixture.chat.kAlice : QStringLiteral("u-carol");
        QStringList announced;
        connect(&list, &ConversationListSortFilterProxyModel::openRequestChanged, this, [&] {
            announced << list.openRequest();
            // Never before the list has the row the page is to open.
            if (!list.openRequest().isEmpty())
                QVERIFY(list.getConversationIndex(list.openRequest()) >= 0);
        });
        if (reloading)
            emit fixture.login.unregistered();
        fixture.manager->SendChatMessage(person);
        const auto chat = fixture.chat.session->GetAccountConversation(person);
        QVERIFY(chat);
        const QString account = ks::gui::history::GetConversationAccount(chat);
        if (reloading)
            QVERIFY(announced.isEmpty());
        if (otherChosen)
            list.setCurrentConversation(fixture.chat.kTeam);
        if (reloading)
            emit fixture.login.chatRegistered();
        QTRY_VERIFY(list.getConversationIndex(account) >= 0);
        if (otherChosen) {
            // The page opens the user's choice: nothing else is announced.
            QCoreApplication::processEvents();
            QCOMPARE(list.openRequest(), QString());
            QVERIFY(announced.isEmpty());
            return;
        }
        QTRY_COMPARE(list.openRequest(), account);
        QCOMPARE(list.takeOpenRequest(), account);
        QCOMPARE(list.openRequest(), QString());
        QCOMPARE(list.takeOpenRequest(), QString());
        // The page says the chat is open: that is no new request.
        list.setCurrentConversation(account);
        fixture.chat.AliceWrites(fixture.chat.kPrivate, QStringLiteral("ping"));
        QTRY_COMPARE(
            fixture.Value(fixture.chat.kPrivate, "lastMessage").toString(), QStringLiteral("ping"));
        QCOMPARE(announced, QStringList({ account, QString() }));
    }

    void unreadConversations()
    {
        QVERIFY(!m_fixture->list->hasUnreadConversations());
        m_fixture->chat.AliceWrites(m_fixture->chat.kPrivate, QStringLiteral("ping"));
        QTRY_VERIFY(m_fixture->list->hasUnreadConversations());
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestChatActions)
#include "tst_chatactions.moc"
