// The customer inquiries' list and search on the simulated chat service: which
// conversations become rows, the two sub-lists and their order, the unread counts, the
// take-over moving an inquiry for its operator only, and the search's sections.

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest/QtTest>

#include "libks/appfakes.h"
#include "libks/gui/history/base/controllers/treatmentcontrollers.h"
#include "libks/gui/history/base/utils/formatting.h"
#include "libks/history/chatfixture.h"
#include "models/conversations/kcclistsortfilterproxymodel.h"
#include "models/conversations/kccsearchlistsortfilterproxymodel.h"

using Models::KCCListModel;
using Models::KCCListSortFilterProxyModel;
using Models::KCCSearchListSortFilterProxyModel;
using Models::KCCSearchModel;

namespace {

using TreatmentChat = historytest::ChatFixture;

/// One operator's inquiries tab: the session, its inquiries' controller and the list.
struct TreatmentOperator
{
    apptest::FakeLogin login;
    std::unique_ptr<ks::gui::history::TreatmentWidgetManager> manager;
    std::unique_ptr<KCCListSortFilterProxyModel> list;
    std::unique_ptr<QAbstractItemModelTester> modelTester;
    std::unique_ptr<QAbstractItemModelTester> proxyTester;

    void Start(const ks::chat::ISessionPtr &session)
    {
        login.session = session;
        login.chat = true;
        manager = std::make_unique<ks::gui::history::TreatmentWidgetManager>(
            &login, nullptr, ks::gui::history::MessagesNotifyEnvironment(), nullptr);
        list = std::make_unique<KCCListSortFilterProxyModel>();
        modelTester = std::make_unique<QAbstractItemModelTester>(
            list->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxyTester = std::make_unique<QAbstractItemModelTester>(
            list.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QObject::connect(
            &login, &ks::app::ILoginService::unregistered, list->model(), &KCCListModel::Unbind);
        QObject::connect(&login, &ks::app::ILoginService::unregistered, list.get(),
            &KCCListSortFilterProxyModel::ClearScrollPositions);
        auto environment = QSharedPointer<Models::ChatListEnvironment>::create();
        environment->session = [this] { return login.chat ? login.session : nullptr; };
        environment->chatRegistered = [this] { return login.chat; };
        environment->conversations = [this] { return manager.get(); };
        list->setEnvironment(environment);
    }

    /// The identifiers the list shows from the top.
    QStringList Shown() const
    {
        QStringList shown;
        for (int row = 0; row < list->rowCount(); ++row)
            shown << list->data(list->index(row, 0), QByteArrayLiteral("identifier")).toString();
        return shown;
    }
};

class TestTreatments : public QObject
{
    Q_OBJECT

    static void AddInquiry(TreatmentChat &chat, const QString &account, int state,
        const QString &topic, const QString &source = QStringLiteral("tg"))
    {
        ks::chat::test::ConversationRecord inquiry;
        inquiry.account = account;
        inquiry.kind = ks::chat::IConversation::Treatment;
        inquiry.treatmentState = state;
        inquiry.topic = topic;
        inquiry.guestAccount = QStringLiteral("g-") + account;
        inquiry.guestSource = source;
        inquiry.roles = { { TreatmentChat::kBob, QStringLiteral("member") },
            { TreatmentChat::kAlice, QStringLiteral("member") } };
        chat.service.AddConversation(inquiry);
    }

    /// Bob's chats plus three inquiries: two incoming (the newer last written), one his.
    static bool SignInWithInquiries(TreatmentChat &chat)
    {
        AddInquiry(chat, QStringLiteral("t-1"), 0, QStringLiteral("Olga"), QStringLiteral("wa"));
        AddInquiry(chat, QStringLiteral("t-2"), 0, QStringLiteral("Ivan"));
        AddInquiry(chat, QStringLiteral("t-mine"), 1, QStringLiteral("Maria"));
        chat.AliceWrites(QStringLiteral("t-1"), QStringLiteral("first question"));
        QTest::qWait(5);
        chat.AliceWrites(QStringLiteral("t-2"), QStringLiteral("second question"));
        chat.AliceWrites(QStringLiteral("t-mine"), QStringLiteral("about the delivery"));
        return chat.SignIn(5);
    }

private slots:
    void subListsOrderAndRoles()
    {
        TreatmentChat chat;
        QVERIFY(SignInWithInquiries(chat));
        TreatmentOperator bob;
        bob.Start(chat.session);

        // Only inquiries are rows; anything not in work is incoming, newest first.
        QTRY_COMPARE(bob.list->model()->rowCount(), 3);
        QTRY_COMPARE(bob.Shown(), (QStringList { "t-2", "t-1" }));
        QCOMPARE(bob.list->unreadPending(), 2);
        QCOMPARE(bob.list->unreadMy(), 1);
        QSignalSpy unreadMy(bob.list.get(), &KCCListSortFilterProxyModel::unreadMyChanged);
        bob.list->setShowMyChats(true);
        QCOMPARE(bob.Shown(), QStringList { "t-mine" });
        // The counts cover both sub-lists whatever is shown.
        QCOMPARE(bob.list->unreadPending(), 2);
        QCOMPARE(bob.list->unreadMy(), 1);
        QCOMPARE(unreadMy.count(), 0);
        bob.list->setShowMyChats(false);

        const QModelIndex row = bob.list->index(bob.list->getConversationIndex("t-1"), 0);
        QCOMPARE(bob.list->data(row, "description").toString(),
            QStringLiteral("Обращение через WhatsApp"));
        QCOMPARE(bob.list->data(row, "chatSource").toString(), QStringLiteral("wa"));
        QCOMPARE(bob.list->data(row, "descriptionFilter").toString(), QString());
        QCOMPARE(bob.list->data(row, "unreadCount").toInt(), 1);
        QVERIFY(!bob.list->model()->data(bob.list->mapToSource(row), 999).isValid());
        QCOMPARE(bob.list->getConversationIndex("c-team"), -1);
        // A new message brings its inquiry to the top.
        QTest::qWait(5);
        chat.AliceWrites(QStringLiteral("t-1"), QStringLiteral("anyone there?"));
        QTRY_COMPARE(bob.Shown(), (QStringList { "t-1", "t-2" }));
        QTRY_COMPARE(bob.list->unreadPending(), 3);

        // A new chat is no row; a new inquiry is one, once however often it is announced.
        AddInquiry(chat, QStringLiteral("t-late"), 0, QStringLiteral("Petr"), QStringLiteral("vk"));
        ks::chat::test::ConversationRecord group;
        group.account = QStringLiteral("c-more");
        group.roles = { { TreatmentChat::kBob, QStringLiteral("member") } };
        chat.service.AddConversation(group);
        QTRY_VERIFY(chat.Conversation(QStringLiteral("c-more")));
        QTRY_COMPARE(bob.list->model()->rowCount(), 4);
        AddInquiry(chat, QStringLiteral("t-late"), 0, QStringLiteral("Petr"), QStringLiteral("vk"));
        QTest::qWait(100);
        QCOMPARE(bob.list->model()->rowCount(), 4);

        // The whole history, a period with no start date, goes back to the start of 2000.
        QSignalSpy dates(bob.list.get(), &KCCListSortFilterProxyModel::goToDate);
        bob.list->showOldMessages(QStringLiteral("t-2"), ks::gui::history::PeriodAll);
        bob.list->showOldMessages(QStringLiteral("t-none"), ks::gui::history::PeriodAll);
        QCOMPARE(dates.count(), 1);
        QCOMPARE(dates.last().at(0).toString(), QStringLiteral("t-2"));
        QCOMPARE(dates.last().at(1).toDateTime(), QDate(2000, 1, 1).startOfDay());

        // The end of the chat login empties the list and forgets the reading positions.
        bob.list->setScrollPosition(QStringLiteral("t-2"), QStringLiteral("42"), 12.5);
        QCOMPARE(bob.list->getScrollShift(QStringLiteral("t-2")), 12.5);
        bob.login.chat = false;
        emit bob.login.unregistered();
        QCOMPARE(bob.list->model()->rowCount(), 0);
        QCOMPARE(bob.list->getScrollMessageId(QStringLiteral("t-2")), QString());
    }

    // A chat event in an inquiry is previewed with the person's name, not the account.
    void eventPreviewNamesThePerson()
    {
        TreatmentChat chat;
        QVERIFY(SignInWithInquiries(chat));
        TreatmentOperator bob;
        bob.Start(chat.session);
        QTRY_COMPARE(bob.list->model()->rowCount(), 3);
        chat.service.PostMessage(QStringLiteral("t-1"), TreatmentChat::kAlice,
            QJsonObject { { QStringLiteral("type"), 14 },
                { QStringLiteral("payload"),
                    QJsonObject { { QStringLiteral("event"), 7 },
                        { QStringLiteral("actor"), TreatmentChat::kAlice } } } });
        const auto preview = [&bob] {
            return bob.list
                ->data(bob.list->index(bob.list->getConversationIndex("t-1"), 0), "lastMessage")
                .toString();
        };
        QTRY_COMPARE(preview(), QStringLiteral("Участник Alice Archer присоединился к чату"));
    }

    void takeOverIsForItsOperatorOnly()
    {
        TreatmentChat chat;
        QVERIFY(SignInWithInquiries(chat));
        TreatmentOperator bob;
        bob.Start(chat.session);
        const auto aliceSession =
            kschattest::MakeSession(chat.home.path() + "/alice", TreatmentChat::kAlice);
        QVERIFY(kschattest::LogIn(aliceSession, kschattest::Alice()));
        TreatmentOperator alice;
        alice.Start(aliceSession);
        QTRY_COMPARE(alice.Shown(), (QStringList { "t-2", "t-1" }));
        QTRY_COMPARE(bob.Shown(), (QStringList { "t-2", "t-1" }));

        // An account no row has changes nothing.
        alice.list->takeover(QStringLiteral("t-none"));
        alice.list->takeover(QStringLiteral("t-2"));
        QTRY_COMPARE(alice.Shown(), QStringList { "t-1" });
        alice.list->setShowMyChats(true);
        QVERIFY(alice.Shown().contains(QStringLiteral("t-2")));
        // It left the other operator's lists altogether.
        QTRY_COMPARE(bob.Shown(), QStringList { "t-1" });
        bob.list->setShowMyChats(true);
        QCOMPARE(bob.Shown(), QStringList { "t-mine" });
    }

    void searchSectionsFollowTheSubList()
    {
        TreatmentChat chat;
        QVERIFY(SignInWithInquiries(chat));
        TreatmentOperator bob;
        bob.Start(chat.session);
        QTRY_COMPARE(bob.list->model()->rowCount(), 3);

        Models::ChatModelSources sources;
        sources.session = [&chat] { return chat.session; };
        KCCSearchListSortFilterProxyModel search(sources);
        QAbstractItemModelTester tester(
            &search, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy handed(&search, &KCCSearchListSortFilterProxyModel::kccListModelChanged);
        search.setKccListModel(bob.list->model());
        search.setKccListModel(bob.list->model());
        QCOMPARE(handed.count(), 1);
        // With no text the first section is the current sub-list.
        QTRY_COMPARE(search.rowCount(), 2);
        QCOMPARE(search.index(0, 0).data(KCCSearchModel::SectionRole).toString(),
            QStringLiteral("Чаты"));
        QCOMPARE(search.index(0, 0).data(KCCSearchModel::MessageDateRole).toLongLong(), -1);

        // Two texts within the pause: one search, with the lower-cased text.
        search.setDebounceInterval(50);
        search.setFilter(QStringLiteral("IVAN"));
        search.setFilter(QStringLiteral("ivan"));
        QCOMPARE(search.filter(), QStringLiteral("ivan"));
        QTRY_COMPARE(search.rowCount(), 1);
        QCOMPARE(search.getAccount(0), QStringLiteral("t-2"));
        // A renamed inquiry is found by its new name only.
        AddInquiry(chat, QStringLiteral("t-2"), 0, QStringLiteral("Oleg"));
        const auto topic = [&bob] {
            const int row = bob.list->getConversationIndex(QStringLiteral("t-2"));
            return bob.list->data(bob.list->index(row, 0), "topic").toString();
        };
        QTRY_COMPARE(topic(), QStringLiteral("Oleg"));
        search.setFilter(QStringLiteral("oleg"));
        QTRY_COMPARE(search.getAccount(0), QStringLiteral("t-2"));
        QCOMPARE(search.rowCount(), 1);
        search.setFilter(QStringLiteral("ivan"));
        QTRY_COMPARE(search.rowCount(), 0);

        // Found messages of the shown sub-list only, after the matching inquiries.
        search.setFilter(QStringLiteral("question"));
        QTRY_COMPARE(search.rowCount(), 2);
        QCOMPARE(search.index(0, 0).data(KCCSearchModel::SectionRole).toString(),
            QStringLiteral("Сообщения"));
        QCOMPARE(search.getAccount(0), QStringLiteral("t-2"));
        search.setShowMyChats(true);
        QCOMPARE(search.rowCount(), 0);
        search.setFilter(QStringLiteral("delivery"));
        QTRY_COMPARE(search.rowCount(), 1);
        QCOMPARE(search.getAccount(0), QStringLiteral("t-mine"));

        // The list goes first: its section goes, the search goes on.
        bob.list.reset();
        bob.modelTester.reset();
        bob.proxyTester.reset();
        QCOMPARE(search.kccListModel(), nullptr);
        QCOMPARE(search.rowCount(), 1);
    }
};

} // namespace

QTEST_MAIN(TestTreatments)

#include "tst_treatments.moc"
