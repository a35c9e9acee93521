#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>

#include "chatlistfixture.h"
#include "kschat/iconversation.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcontext.h"
#include "libks/addressbook/contactnumber.h"
#include "libks/addressbook/fakebook.h"
#include "support/clientlanguage.h"

using Models::ConversationListModel;

namespace {

/// A colleague with a chat account and a downloaded picture.
class PicturedColleague : public ks::addressbook::Contact
{
public:
    QString account;
    QString picture;
    ks::addressbook::IContactNumberList extra;
    QString GetAvatarPath() const override { return picture; }
    ks::addressbook::IContactNumberList GetExtraNumbers() const override { return extra; }
    // The chat account is the address a conversation's contact is found by.
    ks::addressbook::IContactNumberPtr GetAccountContactNumber() const override
    {
        if (!m_account) {
            m_account = CreatePhoneNumber();
            m_account->SetNumber(account);
        }
        return m_account;
    }

private:
    mutable ks::addressbook::IContactNumberPtr m_account;
};

/// Alice as the employee book holds her, found by her chat account.
QSharedPointer<PicturedColleague> Colleague(const QString &account)
{
    auto alice = QSharedPointer<PicturedColleague>::create();
    alice->account = account;
    alice->SetType(ks::addressbook::EmployeeContact);
    alice->SetId(QStringLiteral("id-alice"));
    alice->SetName(QStringLiteral("Alice Archer"));
    return alice;
}

class TestChatList : public QObject
{
    Q_OBJECT

    std::unique_ptr<chatlisttest::ChatListFixture> m_fixture;

    ConversationListModel *Model() const { return m_fixture->list->model(); }

private slots:
    void initTestCase() { QVERIFY(kstest::UseClientLanguage()); }
    void init() { m_fixture = std::make_unique<chatlisttest::ChatListFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // The list fills when the chat registers, empties when it unregisters and fills again
    // from scratch at the next registration.
    void followsTheChatLogin()
    {
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        QCOMPARE(fixture.list->rowCount(), 2);
        QSignalSpy destinations(
            fixture.list.get(), &Models::ConversationListSortFilterProxyModel::destinationChanged);
        fixture.login.chat = false;
        emit fixture.login.unregistered();
        QCOMPARE(fixture.list->rowCount(), 0);
        QCOMPARE(destinations.count(), 1);
        QCOMPARE(destinations.first().first().toString(), QString());
        QSignalSpy initialized(
            fixture.list.get(), &Models::ConversationListSortFilterProxyModel::initialized);
        fixture.login.chat = true;
        emit fixture.login.chatRegistered();
        QCOMPARE(initialized.count(), 1);
        QCOMPARE(fixture.list->rowCount(), 2);
        // A second registration while bound changes nothing.
        emit fixture.login.chatRegistered();
        QCOMPARE(initialized.count(), 1);
    }

    // A client's list loads until the chat registers, and again once it unregistered; a
    // list without a client is only empty.
    void loadsUntilTheChatRegisters()
    {
        QVERIFY(!Models::ConversationListSortFilterProxyModel().loading());
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        fixture.list->model()->SetWaitsForChat(true);
        QVERIFY(!fixture.list->loading());
        QSignalSpy loading(
            fixture.list.get(), &Models::ConversationListSortFilterProxyModel::loadingChanged);
        fixture.login.chat = false;
        emit fixture.login.unregistered();
        QVERIFY(fixture.list->loading());
        QCOMPARE(fixture.list->property("loading").toBool(), true);
        fixture.login.chat = true;
        emit fixture.login.chatRegistered();
        QVERIFY(!fixture.list->loading());
        QCOMPARE(loading.count(), 2);
    }

    // Conversations the session creates enter at the top; removed ones leave; treatments
    // never get a row.
    void rowsComeAndGo()
    {
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        ks::chat::test::ConversationRecord group;
        group.account = QStringLiteral("c-new");
        group.topic = QStringLiteral("Проект");
        group.roles = { { fixture.chat.kAlice, QStringLiteral("owner") },
            { fixture.chat.kBob, QStringLiteral("member") } };
        fixture.chat.service.AddConversation(group);
        QTRY_COMPARE(Model()->rowCount(), 3);
        QCOMPARE(Model()->data(Model()->index(0), ConversationListModel::IdentifierRole).toString(),
            group.account);
        QCOMPARE(fixture.Value(group.account, "topic").toString(), group.topic);
        // A row moved down by the new one still goes up with its next message.
        fixture.chat.service.PostMessage(fixture.chat.kTeam, fixture.chat.kAlice,
            QJsonObject { { QStringLiteral("text"), QStringLiteral("after the new chat") },
                { QStringLiteral("time"), double(QDateTime::currentMSecsSinceEpoch() + 60000) } });
        QTRY_COMPARE(fixture.Order().first(), fixture.chat.kTeam);

        ks::chat::test::ConversationRecord treatment;
        treatment.account = QStringLiteral("c-inquiry");
        treatment.kind = ks::chat::IConversation::Treatment;
        treatment.roles = { { fixture.chat.kBob, QStringLiteral("member") } };
        fixture.chat.service.AddConversation(treatment);
        QTRY_VERIFY(fixture.chat.Conversation(treatment.account));
        QCOMPARE(Model()->rowCount(), 3);

        fixture.chat.service.RemoveConversation(group.account);
        QTRY_COMPARE(Model()->rowCount(), 2);
        QCOMPARE(fixture.list->getConversationIndex(group.account), -1);
    }

    // Feature 9 brings the support row at the top; switching it off removes it, on again
    // inserts it once and asks for its data once.
    void supportRowFollowsTheFeature()
    {
        m_fixture->chat.service.SetFeatures(m_fixture->chat.kBob, { { 9, true } });
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        QCOMPARE(Model()->rowCount(), 3);
        const QModelIndex first = Model()->index(0);
        QCOMPARE(first.data(ConversationListModel::IdentifierRole).toString(),
            QStringLiteral("__bpmitem__"));
        QCOMPARE(
            first.data(ConversationListModel::AvatarIdRole).toString(), QStringLiteral("__bpm__"));
        QCOMPARE(first.data(ConversationListModel::ChatTypeRole).toInt(), 3);
        QCOMPARE(first.data(ConversationListModel::IsPinnedRole).toBool(), false);
        QVERIFY(!first.data(ConversationListModel::IsMentionMutedRole).isValid());

        fixture.chat.service.SetFeatures(fixture.chat.kBob, { { 9, false } });
        QTRY_COMPARE(Model()->rowCount(), 2);
        QSignalSpy requests(Model(), &ConversationListModel::requestBpmData);
        fixture.chat.service.SetFeatures(fixture.chat.kBob, { { 9, true } });
        QTRY_COMPARE(Model()->rowCount(), 3);
        QCOMPARE(requests.count(), 1);

        // Its ticket date places it among the chats; its unread count shows.
        fixture.list->setBpmUnreadCount(4);
        fixture.list->setBpmLastUpdateDate(QDateTime::currentDateTime().addDays(1));
        QCOMPARE(fixture.Order().first(), QStringLiteral("__bpmitem__"));
        QCOMPARE(
            fixture.list->data(fixture.list->index(0, 0), QByteArrayLiteral("unreadCount")).toInt(),
            4);
        fixture.list->setBpmLastUpdateDate(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
        QCOMPARE(fixture.Order().last(), QStringLiteral("__bpmitem__"));
    }

    // The role table: numbers and names as the pages read them.
    void roleTable()
    {
        QVERIFY(m_fixture->Start());
        const auto names = Model()->roleNames();
        QCOMPARE(names.size(), 67);
        QCOMPARE(names.value(0), QByteArray("topic"));
        QCOMPARE(names.value(256), QByteArray("identifier"));
        QCOMPARE(names.value(285), QByteArray("returnAvailable"));
        QCOMPARE(names.value(310), QByteArray("groupReturnAvailable"));
        QCOMPARE(names.value(322), QByteArray("isJoinAvailable"));
        QVERIFY(!names.contains(295));
        const QModelIndex row = Model()->index(0);
        QCOMPARE(row.data(295).toString(), QStringLiteral("Чаты"));
        QCOMPARE(row.data(ConversationListModel::DescriptionFilterRole).toString(), QString());
        QVERIFY(!row.data(323).isValid());
        QVERIFY(!row.data(100).isValid());
    }

    // Per-kind values of the rows Bob sees.
    void rowValues()
    {
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        const QString team = fixture.chat.kTeam;
        const QString direct = fixture.chat.kPrivate;
        QCOMPARE(fixture.Value(team, "topic").toString(), QStringLiteral("Team"));
        QCOMPARE(fixture.Value(team, "chatType").toInt(), 1);
        QCOMPARE(fixture.Value(team, "isGroup").toBool(), true);
        QCOMPARE(fixture.Value(team, "statusDescription").toString(), QStringLiteral("Группа"));
        // Its two members, in the count's own form.
        QCOMPARE(fixture.Value(team, "description").toString(), QStringLiteral("2 участника"));
        // Bob owns the team: he may edit and delete it, not return to it.
        QCOMPARE(fixture.Value(team, "editAvailable").toBool(), true);
        QCOMPARE(fixture.Value(team, "deleteAndLeaveAvailable").toBool(), true);
        QCOMPARE(fixture.Value(team, "groupReturnAvailable").toBool(), false);
        QCOMPARE(fixture.Value(direct, "chatType").toInt(), 0);
        QCOMPARE(fixture.Value(direct, "deleteHistoryAvailable").toBool(), true);
        QCOMPARE(fixture.Value(direct, "topic").toString(), QStringLiteral("Alice Archer"));

        fixture.chat.AliceWrites(direct, QStringLiteral("Привет"));
        QTRY_COMPARE(fixture.Value(direct, "lastMessage").toString(), QStringLiteral("Привет"));
        QCOMPARE(fixture.Value(direct, "unreadCount").toInt(), 1);
        QCOMPARE(fixture.Value(direct, "section").toInt(), 0);
    }

    // A chat event's preview names the person who acted, not their account.
    void eventPreviewNamesThePerson()
    {
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        const QString team = fixture.chat.kTeam;
        const QString sid = fixture.chat.AliceWrites(team, QStringLiteral("pin me"));
        fixture.chat.service.PostMessage(team, fixture.chat.kAlice,
            QJsonObject { { QStringLiteral("type"), 14 },
                { QStringLiteral("payload"),
                    QJsonObject { { QStringLiteral("event"), 13 },
                        { QStringLiteral("actor"), fixture.chat.kAlice },
                        { QStringLiteral("value"), sid } } } });
        QTRY_COMPARE(fixture.Value(team, "lastMessage").toString(),
            QStringLiteral("Участник Alice Archer закрепил сообщение"));
        QCOMPARE(fixture.Value(team, "from").toString(), QString());
    }

    // An unread mention of the user marks the group's row and lists the message; a plain
    // message does neither.
    void mentions()
    {
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        const QString team = fixture.chat.kTeam;
        fixture.chat.AliceWrites(team, QStringLiteral("plain"));
        QTRY_COMPARE(fixture.Value(team, "lastMessage").toString(), QStringLiteral("plain"));
        QCOMPARE(fixture.Value(team, "isMentioned").toBool(), false);
        const QString sid = fixture.chat.service.PostMessage(team, fixture.chat.kAlice,
            QJsonObject { { QStringLiteral("text"), QStringLiteral("Bob, look") },
                { QStringLiteral("mentions"),
                    QJsonArray { QJsonObject { { QStringLiteral("account"), fixture.chat.kBob },
                        { QStringLiteral("position"), 0 }, { QStringLiteral("length"), 3 } } } } });
        QTRY_COMPARE(fixture.Value(team, "isMentioned").toBool(), true);
        QCOMPARE(
            fixture.Value(team, "unreadMentionsOrReplies").toStringList(), QStringList({ sid }));
    }

    // Pinned chats first by name, then the newest activity; a new message lifts its chat.
    void order()
    {
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        const QString team = fixture.chat.kTeam;
        const QString direct = fixture.chat.kPrivate;
        fixture.chat.AliceWrites(team, QStringLiteral("first"));
        QTRY_COMPARE(fixture.Order().first(), team);
        fixture.chat.AliceWrites(direct, QStringLiteral("second"));
        QTRY_COMPARE(fixture.Order().first(), direct);
        fixture.chat.Conversation(team)->SetPinned(true);
        QTRY_COMPARE(fixture.Value(team, "isPinned").toBool(), true);
        // The row's change, and the sort on it, are announced at the end of the turn.
        QTRY_COMPARE(fixture.Order(), QStringList({ team, direct }));
        QCOMPARE(fixture.Value(team, "section").toInt(), 8);
        fixture.chat.Conversation(direct)->SetPinned(true);
        QTRY_COMPARE(fixture.Value(direct, "isPinned").toBool(), true);
        // "Alice Archer" before "Team".
        QTRY_COMPARE(fixture.Order(), QStringList({ direct, team }));
    }

    // A one-to-one row shows the partner's picture; its id changes when the picture does,
    // never for another change of the chat.
    void partnersPicture()
    {
        auto alice = Colleague(m_fixture->chat.kAlice);
        alice->picture = QStringLiteral("/avatars/a1b2_200.png");
        abtest::FakeBook book({ alice });
        m_fixture->book = &book;
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        const QString direct = fixture.chat.kPrivate;
        QTRY_VERIFY(
            fixture.Value(direct, "avatarId").toString().startsWith(QStringLiteral("a1b2/")));
        const QString first = fixture.Value(direct, "avatarId").toString();
        fixture.chat.AliceWrites(direct, QStringLiteral("Привет"));
        QTRY_COMPARE(fixture.Value(direct, "lastMessage").toString(), QStringLiteral("Привет"));
        QCOMPARE(fixture.Value(direct, "avatarId").toString(), first);

        alice->picture = QStringLiteral("/avatars/c3d4_200.png");
        emit alice->contactAvatarUpdated();
        QTRY_VERIFY(
            fixture.Value(direct, "avatarId").toString().startsWith(QStringLiteral("c3d4/")));
        // The same picture downloaded again is new to the views.
        const QString second = fixture.Value(direct, "avatarId").toString();
        emit alice->contactAvatarUpdated();
        QTRY_VERIFY(fixture.Value(direct, "avatarId").toString() != second);
        alice->picture.clear();
        emit alice->contactAvatarUpdated();
        QTRY_COMPARE(fixture.Value(direct, "avatarId").toString(), QString());
        m_fixture.reset();
    }

    void contactNumbers_data()
    {
        QTest::addColumn<QStringList>("phones");
        QTest::addColumn<QStringList>("extras");
        QTest::addColumn<QStringList>("faxable");
        QTest::addColumn<QStringList>("sms");
        QTest::addColumn<QStringList>("fax");
        QTest::addColumn<QString>("first");
        const QString office = QStringLiteral("+74951234567");
        const QString mobile = QStringLiteral("+79161234567");
        const QString shortNumber = QStringLiteral("1234");
        QTest::newRow("internal only")
            << QStringList { shortNumber } << QStringList() << QStringList() << QStringList()
            << QStringList() << shortNumber;
        QTest::newRow("outside and extra")
            << QStringList { shortNumber, office } << QStringList { mobile }
            << QStringList { office, mobile } << QStringList { office, mobile }
            << QStringList { office, mobile } << shortNumber;
        QTest::newRow("only an extra, no fax")
            << QStringList() << QStringList { mobile } << QStringList() << QStringList { mobile }
            << QStringList() << mobile;
        QTest::newRow("the same number twice")
            << QStringList { office } << QStringList { office } << QStringList { office }
            << QStringList { office } << QStringList { office } << office;
    }

    // A one-to-one chat offers SMS to its contact's outside numbers, extra ones included,
    // and faxes where a fax may go; each number once.
    void contactNumbers()
    {
        QFETCH(QStringList, phones);
        QFETCH(QStringList, extras);
        QFETCH(QStringList, faxable);
        QFETCH(QStringList, sms);
        QFETCH(QStringList, fax);
        QFETCH(QString, first);
        using ks::addressbook::CreateContactNumber;
        using ks::addressbook::NumberType;
        auto alice = Colleague(m_fixture->chat.kAlice);
        for (const QString &phone : phones)
            alice->AddPhoneNumber(CreateContactNumber(phone, NumberType::Work));
        for (const QString &number : extras)
            alice->extra << CreateContactNumber(number, NumberType::Mobile, true);
        abtest::FakeBook book({ alice });
        m_fixture->book = &book;
        m_fixture->faxNumbers = faxable;
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        const QString direct = fixture.chat.kPrivate;
        QTRY_COMPARE(fixture.Value(direct, "contactNumber").toString(), first);
        QCOMPARE(fixture.Value(direct, "smsNumbers").toStringList(), sms);
        QCOMPARE(fixture.Value(direct, "smsNumberTypes").toStringList().size(), sms.size());
        QCOMPARE(fixture.Value(direct, "faxNumbers").toStringList(), fax);
        QCOMPARE(fixture.Value(direct, "faxNumberTypes").toStringList().size(), fax.size());
        // A group offers none.
        QCOMPARE(fixture.Value(fixture.chat.kTeam, "smsNumbers").toStringList(), QStringList());
        m_fixture.reset();
    }

    void talking_data()
    {
        QTest::addColumn<bool>("openPrivate");
        QTest::addColumn<bool>("inCall");
        QTest::newRow("open and in a call") << true << true;
        QTest::newRow("open, not in a call") << true << false;
        QTest::newRow("in a call, another chat open") << false << true;
    }

    // The open one-to-one chat shows its contact talking while the presence monitor sees
    // the contact in a call, and stops when the call ends or another chat opens.
    void talking()
    {
        QFETCH(bool, openPrivate);
        QFETCH(bool, inCall);
        auto alice = Colleague(m_fixture->chat.kAlice);
        const QString sip = QStringLiteral("alice@sip.invalid");
        alice->AddSipId(
            ks::addressbook::CreateContactNumber(sip, ks::addressbook::NumberType::Work));
        abtest::FakeBook book({ alice });
        m_fixture->book = &book;
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        const QString direct = fixture.chat.kPrivate;
        QTRY_COMPARE(fixture.Value(direct, "contactId").toString(), QStringLiteral("id-alice"));
        fixture.list->setCurrentConversation(openPrivate ? direct : fixture.chat.kTeam);
        if (openPrivate)
            QVERIFY(fixture.chatContacts.value(fixture.chatContacts.size() - 1) == alice);
        if (inCall)
            fixture.inCall << sip;
        QSignalSpy changes(fixture.list.get(), &QAbstractItemModel::dataChanged);
        Model()->OnCallPresenceUpdated(sip, true);
        const bool talking = openPrivate && inCall;
        QCOMPARE(fixture.Value(direct, "talking").toBool(), talking);
        QCOMPARE(changes.isEmpty(), !talking);
        if (!talking)
            return;
        QCOMPARE(fixture.Value(direct, "lastMessage").toString(), QStringLiteral("Разговаривает…"));
        // The call ends.
        fixture.inCall.clear();
        Model()->OnCallPresenceUpdated(sip, true);
        QCOMPARE(fixture.Value(direct, "talking").toBool(), false);
        // In a call again, then another chat opens.
        fixture.inCall << sip;
        Model()->OnCallPresenceUpdated(sip, true);
        QCOMPARE(fixture.Value(direct, "talking").toBool(), true);
        fixture.list->setCurrentConversation(fixture.chat.kTeam);
        QCOMPARE(fixture.Value(direct, "talking").toBool(), false);
        m_fixture.reset();
    }

    // An SMS asked for a chat the page has not opened yet (an sms: link while another page
    // shows) goes to that chat's number once the page opens it, not to the chat open before.
    void smsNumberChosenBeforeThePageOpensTheChat()
    {
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        fixture.list->setCurrentConversation(fixture.chat.kTeam);
        QSignalSpy destinations(
            fixture.list.get(), &Models::ConversationListSortFilterProxyModel::destinationChanged);
        const auto number =
            ks::addressbook::contact::ContactContext::Create(QStringLiteral("74950000001"));
        emit fixture.manager->selectConversation(
            fixture.chat.Conversation(fixture.chat.kPrivate), false);
        emit fixture.manager->selectSmsContact(number);
        // The team chat, still open, writes no SMS.
        QCOMPARE(destinations.last().first().toString(), QString());
        fixture.list->setCurrentConversation(fixture.chat.kPrivate);
        QCOMPARE(destinations.last().first().toString(), QStringLiteral("74950000001"));
        fixture.list->setCurrentConversation(fixture.chat.kTeam);
        QCOMPARE(destinations.last().first().toString(), QString());
    }

    // Typing names stand in for the last message: one member of a group by name.
    void typingCaption()
    {
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        fixture.chat.service.SetTyping(fixture.chat.kTeam, fixture.chat.kAlice, true);
        QTRY_VERIFY(fixture.Value(fixture.chat.kTeam, "typing").toBool());
        QCOMPARE(fixture.Value(fixture.chat.kTeam, "lastMessage").toString(),
            QStringLiteral("Alice Archer печатает"));
        fixture.chat.service.SetTyping(fixture.chat.kPrivate, fixture.chat.kAlice, true);
        QTRY_COMPARE(fixture.Value(fixture.chat.kPrivate, "lastMessage").toString(),
            QStringLiteral("Печатает"));
    }

    // A row follows its typing once it has been read: views hear of it without asking.
    void readRowAnnouncesTyping()
    {
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        const QString team = fixture.chat.kTeam;
        QVERIFY(!fixture.Value(team, "typing").toBool());
        const int row = Model()->RowOf(fixture.chat.Conversation(team));
        QVERIFY(row >= 0);
        QSignalSpy changes(Model(), &QAbstractItemModel::dataChanged);
        fixture.chat.service.SetTyping(team, fixture.chat.kAlice, true);
        QTRY_VERIFY(
            std::any_of(changes.cbegin(), changes.cend(), [row](const QList<QVariant> &args) {
                return args.at(0).toModelIndex().row() == row &&
                    args.at(2).value<QList<int>>().contains(ConversationListModel::TypingRole);
            }));
    }

    // A chat's numbers are read from its contact once, not again with each message that
    // changes the chat, and afresh when the contact changes.
    void numbersFollowTheContactNotTheMessages()
    {
        using ks::addressbook::CreateContactNumber;
        using ks::addressbook::NumberType;
        const QString office = QStringLiteral("+74951234567");
        const QString mobile = QStringLiteral("+79161234567");
        auto alice = Colleague(m_fixture->chat.kAlice);
        alice->AddPhoneNumber(CreateContactNumber(office, NumberType::Work));
        abtest::FakeBook book({ alice });
        m_fixture->book = &book;
        m_fixture->faxNumbers = QStringList { office, mobile };
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        const QString direct = fixture.chat.kPrivate;
        QTRY_COMPARE(fixture.Value(direct, "smsNumbers").toStringList(), QStringList { office });
        const int asked = fixture.faxQuestions;
        QVERIFY(asked > 0);
        for (int i = 0; i < 3; ++i)
            fixture.chat.AliceWrites(direct, QStringLiteral("m%1").arg(i));
        QTRY_COMPARE(fixture.Value(direct, "lastMessage").toString(), QStringLiteral("m2"));
        QTRY_COMPARE(fixture.Value(direct, "unreadCount").toInt(), 3);
        QCOMPARE(fixture.faxQuestions, asked);

        alice->AddPhoneNumber(CreateContactNumber(mobile, NumberType::Mobile));
        emit alice->contactUpdated();
        QTRY_COMPARE(
            fixture.Value(direct, "smsNumbers").toStringList(), (QStringList { office, mobile }));
        QCOMPARE(
            fixture.Value(direct, "faxNumbers").toStringList(), (QStringList { office, mobile }));
        m_fixture.reset();
    }

    // The service's SMS-and-fax feature often comes after the stored chats are read: a row
    // read before it offers the fax once the feature changes (or the user's rights do).
    void faxNumbersFollowTheFeature()
    {
        using ks::addressbook::CreateContactNumber;
        using ks::addressbook::NumberType;
        const QString office = QStringLiteral("+74951234567");
        auto alice = Colleague(m_fixture->chat.kAlice);
        alice->AddPhoneNumber(CreateContactNumber(office, NumberType::Work));
        abtest::FakeBook book({ alice });
        m_fixture->book = &book;
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        const QString direct = fixture.chat.kPrivate;
        QTRY_COMPARE(fixture.Value(direct, "smsNumbers").toStringList(), QStringList { office });
        QCOMPARE(fixture.Value(direct, "faxNumbers").toStringList(), QStringList());

        fixture.faxNumbers = QStringList { office };
        fixture.chat.service.SetFeatures(
            fixture.chat.kBob, { { int(ks::chat::IProfile::SmsAndFax), true } });
        QTRY_COMPARE(fixture.Value(direct, "faxNumbers").toStringList(), QStringList { office });

        fixture.faxNumbers.clear();
        fixture.list->model()->RecheckNumbers();
        QTRY_COMPARE(fixture.Value(direct, "faxNumbers").toStringList(), QStringList());
        m_fixture.reset();
    }

    // A message changes its chat's row through several signals of the chat, a burst of
    // messages through many: the row is announced once, at the end of the turn, with every
    // role any of them changed.
    void aRowChangedManyTimesInATurnIsAnnouncedOnce()
    {
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        const auto team = fixture.chat.Conversation(fixture.chat.kTeam);
        const auto direct = fixture.chat.Conversation(fixture.chat.kPrivate);
        QVERIFY(!fixture.Value(fixture.chat.kTeam, "typing").toBool()); // the row is read
        const int teamRow = Model()->RowOf(team);
        const int directRow = Model()->RowOf(direct);
        QVERIFY(teamRow >= 0 && directRow >= 0);
        QSignalSpy changes(Model(), &QAbstractItemModel::dataChanged);
        for (int i = 0; i < 10; ++i) {
            emit team->avatarChanged();
            emit team->unreadCountChanged(i);
            emit team->changed();
        }
        emit direct->unreadCountChanged(1);
        QVERIFY(changes.isEmpty());
        QTRY_COMPARE(changes.count(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), teamRow);
        QCOMPARE(changes.at(0).at(1).toModelIndex().row(), teamRow);
        // A change of anything on the row: every role.
        QVERIFY(changes.at(0).at(2).value<QList<int>>().isEmpty());
        QCOMPARE(changes.at(1).at(0).toModelIndex().row(), directRow);
    }

    // An arrival changes only what the row shows of the last message and the unread marks:
    // the delegates read those again, and the lists place the row anew on the display role.
    void anArrivalAnnouncesOnlyTheRolesItChanges()
    {
        QVERIFY(m_fixture->Start());
        auto &fixture = *m_fixture;
        const QString direct = fixture.chat.kPrivate;
        QVERIFY(!fixture.Value(direct, "typing").toBool()); // the row is read
        const int row = Model()->RowOf(fixture.chat.Conversation(direct));
        QVERIFY(row >= 0);
        QSignalSpy changes(Model(), &QAbstractItemModel::dataChanged);
        fixture.chat.AliceWrites(direct, QStringLiteral("news"));
        QTRY_COMPARE(fixture.Value(direct, "lastMessage").toString(), QStringLiteral("news"));
        QTRY_VERIFY(!changes.isEmpty());
        for (const auto &change : std::as_const(changes)) {
            QCOMPARE(change.at(0).toModelIndex().row(), row);
            const auto roles = change.at(2).value<QList<int>>();
            QVERIFY(!roles.isEmpty());
            for (int role : { int(Qt::DisplayRole), int(ConversationListModel::LastMessageRole),
                     int(ConversationListModel::DateRole),
                     int(ConversationListModel::UnreadCountRole) })
                QVERIFY(roles.contains(role));
            QVERIFY(!roles.contains(ConversationListModel::AvatarIdRole));
        }
        QCOMPARE(fixture.Value(direct, "unreadCount").toInt(), 1);
        QCOMPARE(fixture.Order().first(), direct);
    }
};

} // namespace

QTEST_GUILESS_MAIN(TestChatList)
#include "tst_chatlist.moc"
