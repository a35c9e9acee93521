#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

#include <algorithm>

#include "chatfixture.h"
#include "kschat/imessage.h"
#include "libks/addressbook/contact.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"
#include "libks/gui/history/base/utils/historycontextmanager.h"

using namespace ks::gui::history;

namespace {

/// A book entry with a chat account.
class Colleague : public ks::addressbook::Contact
{
public:
    QString account;
    QString GetAccount() const override { return account; }
};

class TestConversations : public QObject
{
    Q_OBJECT

private slots:
    void memberOrder()
    {
        historytest::ChatFixture chat;
        ks::chat::test::ConversationRecord room;
        room.account = QStringLiteral("c-room");
        room.topic = QStringLiteral("   ");
        room.roles = { { QStringLiteral("u1"), QStringLiteral("member") },
            { QStringLiteral("a1"), QStringLiteral("admin") },
            { chat.kBob, QStringLiteral("member") },
            { QStringLiteral("o1"), QStringLiteral("owner") },
            { QStringLiteral("x1"), QStringLiteral("Owner") } };
        chat.service.AddConversation(room);
        QVERIFY(chat.SignIn(3));
        QTRY_VERIFY(chat.Conversation(room.account));
        const auto conversation = chat.Conversation(room.account);
        const QStringList members = GetMemberAccounts(conversation, chat.kBob);
        // The service keeps roles by account: its entry order is not the table's. Owners and
        // admins come first, then the user, then the others; "Owner" is an ordinary member.
        QCOMPARE(QSet<QString>(members.cbegin(), members.cbegin() + 2),
            (QSet<QString> { QStringLiteral("a1"), QStringLiteral("o1") }));
        QCOMPARE(members.at(2), chat.kBob);
        QCOMPARE(QSet<QString>(members.cbegin() + 3, members.cend()),
            (QSet<QString> { QStringLiteral("u1"), QStringLiteral("x1") }));
        QCOMPARE(GetOwnerAndAdminAccounts(conversation),
            (QSet<QString> { QStringLiteral("a1"), QStringLiteral("o1") }));

        // Member contacts follow the book, the user's own profile in front; the others leave it
        // out, and somebody of the book who is no member is never among them.
        const auto person = [](const QString &account) {
            auto contact = QSharedPointer<Colleague>::create();
            contact->account = account;
            return ks::addressbook::IContactPtr(contact);
        };
        const ks::addressbook::IContactPtr own = person(chat.kBob);
        const ks::addressbook::IContactList book { person(QStringLiteral("o1")),
            person(QStringLiteral("stranger")), person(QStringLiteral("u1")) };
        const auto accountsOf = [](const ks::addressbook::IContactList &contacts) {
            QStringList accounts;
            for (const auto &contact : contacts)
                accounts << contact->GetAccount();
            return accounts;
        };
        QCOMPARE(accountsOf(GetSortedMemberContacts(conversation, book, own, chat.kBob)),
            QStringList({ chat.kBob, QStringLiteral("o1"), QStringLiteral("u1") }));
        QCOMPARE(accountsOf(GetOtherMemberContacts(conversation, book, own, chat.kBob)),
            QStringList({ QStringLiteral("o1"), QStringLiteral("u1") }));
        QVERIFY(GetOtherMemberContacts(nullptr, book, own, chat.kBob).isEmpty());

        // The chat's contexts: a group without a topic, one context per conversation.
        HistoryContextManager contexts(nullptr);
        const auto context = contexts.GetConversationContext(conversation);
        QCOMPARE(context->DisplayName(), QStringLiteral("Без названия"));
        QCOMPARE(contexts.GetConversationContext(conversation), context);
    }

    // Pinned first, newer first, favourites before all; never both a < b and b < a.
    void orderIsStrictWeak()
    {
        historytest::ChatFixture chat;
        for (const QString &account :
            { QStringLiteral("c-1"), QStringLiteral("c-2"), FavoritesAccount() }) {
            ks::chat::test::ConversationRecord record;
            record.account = account;
            record.topic = QStringLiteral("Same");
            record.roles = { { chat.kBob, QStringLiteral("owner") } };
            chat.service.AddConversation(record);
        }
        QVERIFY(chat.SignIn(5));
        chat.Conversation(QStringLiteral("c-1"))->SetPinned(true);
        chat.Conversation(QStringLiteral("c-2"))->SetPinned(true);
        QTRY_VERIFY(chat.Conversation(QStringLiteral("c-2"))->IsPinned());
        QTRY_VERIFY(chat.Conversation(QStringLiteral("c-1"))->IsPinned());

        ks::chat::IConversationPtrList all = chat.session->GetConversations();
        all.append(ks::chat::IConversationPtr()); // a null handle orders too, last
        const auto name = [](const ks::chat::IConversationPtr &c) { return c->GetTopic(); };
        const auto less = [&name](const ks::chat::IConversationPtr &a,
                              const ks::chat::IConversationPtr &b) {
            return CompareConversations(a, b, name);
        };
        for (const auto &a : all) {
            QVERIFY(!less(a, a));
            QVERIFY(!CompareConversationsByDate(a, a));
            for (const auto &b : all) {
                QVERIFY(!(less(a, b) && less(b, a)));
                QVERIFY(!(CompareConversationsByDate(a, b) && CompareConversationsByDate(b, a)));
                for (const auto &c : all)
                    QVERIFY(!(less(a, b) && less(b, c)) || less(a, c));
            }
        }
        std::sort(all.begin(), all.end(), less);
        QVERIFY(IsFavorite(all.at(0)));
        QVERIFY(all.at(1)->IsPinned() && all.at(2)->IsPinned());
        // Equal names: the identifier decides, the same way in both orders.
        QCOMPARE(GetConversationAccount(all.at(1)), QStringLiteral("c-1"));
    }

    // What waits for the user in a group: the first unread message, the mentions; what the
    // user may do in each kind of conversation.
    void unreadMentionsAndModeration()
    {
        historytest::ChatFixture chat;
        ks::chat::test::ConversationRecord inquiry;
        inquiry.account = QStringLiteral("c-inquiry");
        inquiry.kind = 4;
        inquiry.roles = { { chat.kBob, QStringLiteral("member") } };
        chat.service.AddConversation(inquiry);
        QVERIFY(chat.SignIn(3));
        const auto team = chat.Conversation(chat.kTeam);
        QVERIFY(team);
        QVERIFY(GetUnreadMentionsOrReplies(team, chat.kBob).isEmpty());
        QVERIFY(!IsMentioned(team, chat.kBob));

        const QString plain = chat.AliceWrites(chat.kTeam, QStringLiteral("hello all"));
        const QJsonObject mention { { "text", "Bob, look" },
            { "mentions",
                QJsonArray { QJsonObject {
                    { "account", chat.kBob }, { "position", 0 }, { "length", 3 } } } } };
        const QString mentioning = chat.service.PostMessage(chat.kTeam, chat.kAlice, mention);
        QTRY_COMPARE_WITH_TIMEOUT(team->GetUnreadCount(), 2, 5000);
        QTRY_VERIFY(GetLoadedMessages(team).size() >= 2);
        QCOMPARE(GetFirstUnseenIncomingMessage(team)->GetSid(), plain);
        QVERIFY(HasUnreadMessages(team));
        QVERIFY(IsMentioned(team, chat.kBob));
        QVERIFY(!HasUnreadReplies(team, chat.kBob));
        QCOMPARE(GetUnreadMentionsOrReplies(team, chat.kBob), QStringList { mentioning });
        QCOMPARE(GetLastNonDraftMessage(team)->GetSid(), mentioning);
        QVERIFY(!GetDraftMessage(team));
        // Someone else's mention is not the user's.
        QVERIFY(!IsMentioned(team, chat.kAlice));

        QVERIFY(CanModerate(team, chat.kBob));
        QVERIFY(HasCurrentUserRole(team, chat.kBob));
        QVERIFY(!HasCurrentUserRole(team, chat.kAlice));
        QCOMPARE(GetOwnerAccounts(team), QSet<QString> { chat.kBob });
        QVERIFY(CanModerate(chat.Conversation(chat.kPrivate), chat.kBob));
        QTRY_VERIFY(chat.Conversation(inquiry.account));
        QVERIFY(!CanModerate(chat.Conversation(inquiry.account), chat.kBob));
        QVERIFY(!CanModerate({}, chat.kBob));
        // A group the user is not an active member of.
        QVERIFY(!CanModerate(team, QStringLiteral("u-carol")));
    }

    // Drafts are stored except in the service's own conversation; a message finds its
    // conversation in a given list; a group and a conversation without messages get their
    // own pictures.
    void draftsLookupsAndPictures()
    {
        historytest::ChatFixture chat;
        ks::chat::test::ConversationRecord system;
        system.account = SystemAccount().toUpper();
        system.roles = { { chat.kBob, QStringLiteral("member") } };
        chat.service.AddConversation(system);
        QVERIFY(chat.SignIn(3));
        const auto team = chat.Conversation(chat.kTeam);
        QTRY_VERIFY(chat.Conversation(system.account));
        const auto service = chat.Conversation(system.account);

        const auto draft = SetDraftMessage(
            team, QStringLiteral("later"), {}, {}, {}, QDateTime::currentDateTimeUtc(), {});
        QVERIFY(draft);
        QTRY_VERIFY(GetDraftMessage(team));
        QVERIFY(!SetDraftMessage(
            service, QStringLiteral("x"), {}, {}, {}, QDateTime::currentDateTimeUtc(), {}));
        QVERIFY(!SetDraftMessage({}, QStringLiteral("x"), {}, {}, {}, {}, {}));

        chat.AliceWrites(chat.kTeam, QStringLiteral("hello"));
        QTRY_VERIFY(GetLastNonDraftMessage(team));
        // A message names its conversation by its number.
        const auto message = ks::chat::CreateMessageFromJson(QJsonObject {
            { "type", 1 }, { "sid", "1" }, { "number", chat.kTeam }, { "text", "x" } });
        QCOMPARE(FindMessageConversationIn(message, GetAllConversations(chat.session)), team);
        QVERIFY(!FindMessageConversationIn(message, { service }));
        QVERIFY(!FindMessageConversationIn({}, GetAllConversations(chat.session)));
        QVERIFY(GetAllConversations({}).isEmpty());

        QVERIFY(GetLastMessageDateTime(team).isValid());
        QCOMPARE(GetLastMessageDateTime(team).toMSecsSinceEpoch(),
            GetLastActivityDateTime(team).toMSecsSinceEpoch());
        QVERIFY(!GetConversationAvatarColor({}).isValid());
        QCOMPARE(GetConversationAvatarColor(team), GetConversationAvatarColor(team));
        QVERIFY(!GetConversationAvatarImage(team).isNull());
        QCOMPARE(GetConversationAvatarImage({}), GetConversationAvatarImage({}));
        QVERIFY(GetConversationAvatarImage(team) != GetConversationAvatarImage({}));
    }

    // The pictures and names contexts give: fixed ones for the service's conversations, a
    // channel's and a group's own, and a customer inquiry named by its guest, who stays
    // bound whatever contact the book offers.
    void contextPicturesAndGuests()
    {
        historytest::ChatFixture chat;
        ks::chat::test::ConversationRecord favourites, news, inquiry;
        favourites.account = FavoritesAccount();
        favourites.kind = 2;
        news.account = QStringLiteral("c-news");
        news.channel = true;
        news.topic = QStringLiteral("News");
        inquiry.account = QStringLiteral("c-inquiry");
        inquiry.kind = 4;
        inquiry.guestAccount = QStringLiteral("guest-1");
        inquiry.guestSource = QStringLiteral("tg");
        for (auto *record : { &favourites, &news, &inquiry }) {
            record->roles = { { chat.kBob, QStringLiteral("member") } };
            chat.service.AddConversation(*record);
        }
        QVERIFY(chat.SignIn(5));
        QTRY_VERIFY(chat.Conversation(inquiry.account));
        HistoryContextManager contexts(nullptr);
        QImage image;

        const auto favouritesContext =
            contexts.GetConversationContext(chat.Conversation(favourites.account));
        QCOMPARE(
            favouritesContext->Avatar(image), QImage(QStringLiteral(":/history/favorite.png")));
        QVERIFY(!image.isNull());
        QVERIFY(!contexts.GetConversationContext(chat.Conversation(news.account))
                     ->Avatar(image)
                     .isNull());
        const auto team = contexts.GetConversationContext(chat.Conversation(chat.kTeam));
        QVERIFY(!team->Avatar(image).isNull());
        QVERIFY(team->GetAvatarWrapper()->IsEmpty());
        QVERIFY(!team->GetAvatarWrapper()->SetAvatar(QStringLiteral("/nonexistent.png")));

        // A one-to-one chat is known by its partner's account once the user's own is known,
        // so that the partner's contact (name, presence) binds to it.
        QCOMPARE(contexts.GetConversationContext(chat.Conversation(chat.kPrivate))->Number(),
            chat.kPrivate);
        contexts.SetOwnAccount([] { return historytest::ChatFixture::kBob; });
        const auto partner = contexts.GetConversationContext(chat.Conversation(chat.kPrivate));
        QCOMPARE(partner->Number(), chat.kAlice);
        QCOMPARE(partner->GetConversation(), chat.Conversation(chat.kPrivate));

        const auto guest = contexts.GetConversationContext(chat.Conversation(inquiry.account));
        QVERIFY(guest->GetContact());
        const auto bound = guest->GetContact();
        guest->SetContact({});
        QCOMPARE(guest->GetContact(), bound);
        QVERIFY(!guest->HasContact());
    }

    void numberContexts_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("room");
        QTest::addColumn<QString>("plain");
        QTest::newRow("room") << QStringLiteral("conf:1234") << true << QStringLiteral("1234");
        QTest::newRow("room written twice")
            << QStringLiteral("conf:conf:5") << true << QStringLiteral("5");
        // An ordinary number is the common library's to write: only the room mark matters.
        QTest::newRow("number") << QStringLiteral("+74950000000") << false << QString();
    }

    void numberContexts()
    {
        QFETCH(QString, number);
        QFETCH(bool, room);
        QFETCH(QString, plain);
        const auto context = CreateNumberContactContext(number);
        QCOMPARE(context->IsRoom(), room);
        QVERIFY(!context->Number().contains(QStringLiteral("conf:")));
        if (!plain.isEmpty())
            QCOMPARE(context->Number(), plain);
    }
};

} // namespace

QTEST_MAIN(TestConversations)

#include "tst_conversations.moc"
