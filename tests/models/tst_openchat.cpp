#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtGui/QStandardItemModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "chatlistfixture.h"
#include "models/conversations/openchat.h"
#include "support/clientlanguage.h"

using Models::OpenChat;

// The open chat the chat list hands to its page: the values of the account's row, following
// the row, empty while the list has no row for it.
class TestOpenChat : public QObject
{
    Q_OBJECT

    std::unique_ptr<chatlisttest::ChatListFixture> m_fixture;

    OpenChat *Open(const QString &account) const
    {
        OpenChat *chat = m_fixture->list->openChat();
        chat->setAccount(account);
        return chat;
    }

private slots:
    void initTestCase() { QVERIFY(kstest::UseClientLanguage()); }
    void init()
    {
        m_fixture = std::make_unique<chatlisttest::ChatListFixture>();
        QVERIFY(m_fixture->Start());
    }
    void cleanup() { m_fixture.reset(); }

    // Each value is the row's own, for a group and a person's chat.
    void valuesOfTheRow_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("chatType");
        QTest::addColumn<bool>("editAvailable");
        QTest::newRow("group") << historytest::ChatFixture::kTeam << QStringLiteral("Team") << 1
                               << true;
        QTest::newRow("person") << historytest::ChatFixture::kPrivate
                                << QStringLiteral("Alice Archer") << 0 << false;
    }

    void valuesOfTheRow()
    {
        QFETCH(QString, account);
        QFETCH(QString, topic);
        QFETCH(int, chatType);
        QFETCH(bool, editAvailable);
        auto &fixture = *m_fixture;
        OpenChat *chat = Open(account);
        QCOMPARE(chat->account(), account);
        QVERIFY(chat->listed());
        QCOMPARE(chat->topic(), topic);
        QCOMPARE(chat->chatType(), chatType);
        QCOMPARE(chat->editAvailable(), editAvailable);
        QCOMPARE(chat->description(), fixture.Value(account, "description").toString());
        QCOMPARE(chat->initials(), fixture.Value(account, "initials").toString());
        QCOMPARE(chat->memberCount(), fixture.Value(account, "memberCount").toInt());
        QCOMPARE(chat->chatAvailable(), fixture.Value(account, "chatAvailable").toBool());
        QCOMPARE(chat->callAvailable(), fixture.Value(account, "callAvailable").toBool());
        QCOMPARE(chat->isChannel(), false);
        QCOMPARE(chat->unreadCount(), 0);
    }

    // A message and typing change the open chat's row: the values follow, each change
    // announced; another chat's change announces nothing.
    void followsTheRow()
    {
        auto &fixture = *m_fixture;
        OpenChat *chat = Open(fixture.chat.kPrivate);
        QSignalSpy changed(chat, &OpenChat::changed);
        fixture.chat.AliceWrites(fixture.chat.kTeam, QStringLiteral("В команде"));
        QTRY_COMPARE(fixture.Value(fixture.chat.kTeam, "unreadCount").toInt(), 1);
        QCOMPARE(changed.count(), 0);

        fixture.chat.AliceWrites(fixture.chat.kPrivate, QStringLiteral("Привет"));
        QTRY_COMPARE(chat->unreadCount(), 1);
        QVERIFY(changed.count() > 0);
        QVERIFY(!chat->typing());
        fixture.chat.service.SetTyping(fixture.chat.kPrivate, fixture.chat.kAlice, true);
        QTRY_VERIFY(chat->typing());
        fixture.chat.service.SetTyping(fixture.chat.kPrivate, fixture.chat.kAlice, false);
        QTRY_VERIFY(!chat->typing());

        // Another chat opened: its values at once.
        changed.clear();
        chat->setAccount(fixture.chat.kTeam);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(chat->topic(), QStringLiteral("Team"));
        QCOMPARE(chat->unreadCount(), 1);
    }

    // A chat the list has no row for yet fills once its row comes; a removed chat empties, as
    // does every chat when the list empties (the chat login gone), and fills again with it.
    void emptiesWhileTheListHasNoRow()
    {
        auto &fixture = *m_fixture;
        const QString account = QStringLiteral("c-new");
        OpenChat *chat = Open(account);
        QVERIFY(!chat->listed());
        QCOMPARE(chat->topic(), QString());
        QSignalSpy changed(chat, &OpenChat::changed);
        ks::chat::test::ConversationRecord group;
        group.account = account;
        group.topic = QStringLiteral("Проект");
        group.roles = { { fixture.chat.kAlice, QStringLiteral("owner") },
            { fixture.chat.kBob, QStringLiteral("member") } };
        fixture.chat.service.AddConversation(group);
        QTRY_VERIFY(chat->listed());
        QCOMPARE(chat->topic(), group.topic);
        QCOMPARE(chat->chatType(), 1);
        QVERIFY(changed.count() > 0);

        changed.clear();
        fixture.chat.service.RemoveConversation(account);
        QTRY_VERIFY(!chat->listed());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(chat->account(), account);
        QCOMPARE(chat->topic(), QString());
        QCOMPARE(chat->chatType(), 0);
        QCOMPARE(chat->chatAvailable(), false);
        QCOMPARE(chat->smsNumbers(), QStringList());

        chat->setAccount(fixture.chat.kTeam);
        QVERIFY(chat->listed());
        emit fixture.login.unregistered();
        QTRY_VERIFY(!chat->listed());
        QCOMPARE(chat->topic(), QString());
        emit fixture.login.chatRegistered();
        QTRY_VERIFY(chat->listed());
        QCOMPARE(chat->topic(), QStringLiteral("Team"));
    }

    // The list's rows re-sort under the open chat: it stays on its own row.
    void staysOnItsRowWhileTheListSorts()
    {
        auto &fixture = *m_fixture;
        OpenChat *chat = Open(fixture.chat.kTeam);
        const QString before = fixture.Order().first();
        const QString other =
            before == fixture.chat.kTeam ? fixture.chat.kPrivate : fixture.chat.kTeam;
        fixture.chat.service.PostMessage(other, fixture.chat.kAlice,
            QJsonObject { { QStringLiteral("text"), QStringLiteral("наверх") },
                { QStringLiteral("time"), double(QDateTime::currentMSecsSinceEpoch() + 60000) } });
        QTRY_COMPARE(fixture.Order().first(), other);
        QCOMPARE(chat->topic(), QStringLiteral("Team"));
        fixture.chat.AliceWrites(fixture.chat.kTeam, QStringLiteral("ещё"));
        QTRY_COMPARE(chat->unreadCount(), 1);
    }

    // A folder over the main list hands out the main list's open chat, announced when it is
    // put over it; a list over nothing has none.
    void aFolderHandsOutTheMainListsChat()
    {
        Models::ConversationListProxyModelBase folder;
        QCOMPARE(folder.openChat(), nullptr);
        QSignalSpy changed(&folder, &Models::ConversationListProxyModelBase::openChatChanged);
        folder.setSourceModel(m_fixture->list.get());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(folder.openChat(), m_fixture->list->openChat());
    }

    // Rows of any list with the roles' names do, one text standing for a list of it; a list
    // that goes away leaves the chat empty.
    void rowsOfAnotherList()
    {
        auto rows = std::make_unique<QStandardItemModel>();
        rows->setItemRoleNames({ { Qt::DisplayRole, "topic" }, { Qt::UserRole, "identifier" },
            { Qt::UserRole + 1, "isChannel" }, { Qt::UserRole + 2, "smsNumbers" } });
        auto *item = new QStandardItem(QStringLiteral("Новости"));
        item->setData(QStringLiteral("c-news"), Qt::UserRole);
        item->setData(true, Qt::UserRole + 1);
        rows->appendRow(item);
        OpenChat chat;
        chat.setAccount(QStringLiteral("c-news"));
        chat.setRows(rows.get());
        QVERIFY(chat.listed());
        QCOMPARE(chat.topic(), QStringLiteral("Новости"));
        QVERIFY(chat.isChannel());
        QCOMPARE(chat.chatType(), 0); // no such role
        QCOMPARE(chat.smsNumbers(), QStringList());
        item->setData(QStringLiteral("74950000002"), Qt::UserRole + 2);
        QCOMPARE(chat.smsNumbers(), QStringList { QStringLiteral("74950000002") });
        item->setData(QString(), Qt::UserRole + 2);
        QCOMPARE(chat.smsNumbers(), QStringList());
        item->setText(QStringLiteral("Новости компании"));
        QCOMPARE(chat.topic(), QStringLiteral("Новости компании"));
        rows.reset();
        QVERIFY(!chat.listed());
        QCOMPARE(chat.topic(), QString());
        QCOMPARE(chat.rows(), nullptr);
    }
};

QTEST_MAIN(TestOpenChat)
#include "tst_openchat.moc"
