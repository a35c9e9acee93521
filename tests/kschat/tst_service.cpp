/*
 * Checks how the simulated chat service decides who may change roles, remove members, and delete
 * messages or chats. Before each test or data row, init rebuilds the accounts, one chat and three
 * signed-in sessions. A test then sends a request through the session of the acting account and
 * compares the error number in the reply. Where state matters it also asks the controller
 * directly, so a refusal has to leave the chat untouched and a success has to show there.
 */
#include "kschattesting.h"

#include "support/temphome.h"

#include "kschat/session/session.h"

#include <QtCore/QJsonArray>

using namespace kschattest;

// Runs with three people of different rank in chat-1: Alice is the owner, Bob an admin and Carol a
// plain member. The data rows rely on this cast, so changing a role in init changes what the rows
// mean.
class TestService : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rolesAreHandedOutByTheOwnerOnly_data();
    void rolesAreHandedOutByTheOwnerOnly();
    void membersAreRemovedByRank_data();
    void membersAreRemovedByRank();
    void deletingForEverybodyIsChecked_data();
    void deletingForEverybodyIsChecked();
    void onlyTheOwnerDeletesTheChatForEverybody();
    void outsidersAndUnknownChatsAreRefused();
    void scriptedFailuresAndUnknownMethods();
    void requestsNeedASignedInConnection();

private:
    // Maps the actor column of a data row to a session. Any name other than "owner" and "admin"
    // yields the member's session, so a new actor needs its own branch here.
    ISessionPtr SessionOf(const QString &who) const
    {
        return who == QLatin1String("owner") ? m_owner
            : who == QLatin1String("admin")  ? m_admin
                                             : m_member;
    }

    // Declared before the sessions and therefore destroyed after them, so their directories
    // outlast them. It is created once per test object, which means the same three paths serve
    // each test.
    kstest::TempHome m_home;
    test::Controller m_service;
    ISessionPtr m_owner;
    ISessionPtr m_admin;
    ISessionPtr m_member;
};

// Qt Test calls this before each test function and each data row, so a row that removes Carol or
// deletes a message does not affect the next one. If a QVERIFY in here fails, Qt Test skips the
// test function that would have followed.
void TestService::init()
{
    m_service.Reset();
    // Carol starts as a copy of Bob, so fields not replaced below keep his values. The SIP id,
    // password and user must be replaced, or she would share Bob's login and identity.
    test::AccountRecord carol = Bob();
    carol.sipId = QStringLiteral("carol@sip.invalid");
    carol.password = QStringLiteral("carol-secret");
    carol.user =
        MakeUser(QStringLiteral("u-carol"), 3, QStringLiteral("Carol"), QStringLiteral("Cook"));
    for (const test::AccountRecord &account : { Alice(), Bob(), carol })
        m_service.AddAccount(account);
    m_service.AddChat(QStringLiteral("chat-1"),
        { { QStringLiteral("u-alice"), QStringLiteral("owner") },
            { QStringLiteral("u-bob"), QStringLiteral("admin") },
            { QStringLiteral("u-carol"), QStringLiteral("member") } });
    // One message by the owner and one by the plain member, so that deleting one's own message and
    // deleting another's can be told apart.
    m_service.AddChatMessage(
        QStringLiteral("chat-1"), QStringLiteral("m-alice"), QStringLiteral("u-alice"));
    m_service.AddChatMessage(
        QStringLiteral("chat-1"), QStringLiteral("m-carol"), QStringLiteral("u-carol"));
    m_owner = MakeSession(m_home.path() + QStringLiteral("/owner"));
    m_admin = MakeSession(m_home.path() + QStringLiteral("/admin"), QStringLiteral("bob"));
    m_member = MakeSession(m_home.path() + QStringLiteral("/member"), QStringLiteral("carol"));
    // Each of these logins lists the rooms once; scriptedFailuresAndUnknownMethods counts on there
    // being exactly three.
    QVERIFY(LogIn(m_owner, Alice()));
    QVERIFY(LogIn(m_admin, Bob()));
    QVERIFY(LogIn(m_member, carol));
}

// Releases the sessions before the next init resets the controller and opens new ones on the same
// directories.
void TestService::cleanup()
{
    m_owner.reset();
    m_admin.reset();
    m_member.reset();
}

// Qt Test runs a function with the _data suffix first and then calls the test of the same name
// once per row. Values must be streamed in the order and type of the columns; string literals
// arrive as QString.
void TestService::rolesAreHandedOutByTheOwnerOnly_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("error");

    QTest::newRow("owner promotes a member") << "owner"
                                             << "u-carol"
                                             << "admin" << 0;
    QTest::newRow("owner demotes an admin") << "owner"
                                            << "u-bob"
                                            << "member" << 0;
    QTest::newRow("admin promotes a member") << "admin"
                                             << "u-carol"
                                             << "admin" << 403;
    QTest::newRow("member promotes itself") << "member"
                                            << "u-carol"
                                            << "admin" << 403;
    QTest::newRow("admin demotes the owner") << "admin"
                                             << "u-alice"
                                             << "member" << 403;
    // Even the owner may not give up the role this way: the answer is 403, the same as for an
    // admin who tries to demote the owner.
    QTest::newRow("owner demotes itself") << "owner"
                                          << "u-alice"
                                          << "member" << 403;
    // Here the role value itself is refused, hence 400 and not 403, although the owner is asking.
    QTest::newRow("ownership is not handed out") << "owner"
                                                 << "u-carol"
                                                 << "owner" << 400;
    // The actor has the right to change roles, so what is reported is the missing target.
    QTest::newRow("not a member") << "owner"
                                  << "u-nobody"
                                  << "admin" << 404;
}

void TestService::rolesAreHandedOutByTheOwnerOnly()
{
    QFETCH(QString, actor);
    QFETCH(QString, target);
    QFETCH(QString, role);
    QFETCH(int, error);
    // Read before the request, because a refused change must leave exactly this role. For "admin
    // demotes the owner" it is "owner", and after the 403 it still has to be; for "owner promotes
    // a member" the error is 0 and the role must now be "admin".
    const QString before = m_service.MemberRole(QStringLiteral("chat-1"), target);
    const ServiceReply reply = Ask(SessionOf(actor), QStringLiteral("chats.setRole"),
        QJsonObject { { QStringLiteral("chat"), QStringLiteral("chat-1") },
            { QStringLiteral("account"), target }, { QStringLiteral("role"), role } });
    QCOMPARE(reply.error, error);
    QCOMPARE(m_service.MemberRole(QStringLiteral("chat-1"), target), error == 0 ? role : before);
}

void TestService::membersAreRemovedByRank_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("error");

    QTest::newRow("owner removes an admin") << "owner"
                                            << "u-bob" << 0;
    QTest::newRow("admin removes a member") << "admin"
                                            << "u-carol" << 0;
    // Actor and target are the same account here. Leaving goes through the same method as removing
    // somebody else, and a plain member may do it.
    QTest::newRow("member leaves") << "member"
                                   << "u-carol" << 0;
    QTest::newRow("member removes an admin") << "member"
                                             << "u-bob" << 403;
    QTest::newRow("admin removes the owner") << "admin"
                                             << "u-alice" << 403;
    // The owner outranks everybody but cannot leave, so removal never takes the owner out of the
    // chat in these rows.
    QTest::newRow("owner leaves") << "owner"
                                  << "u-alice" << 403;
}

void TestService::membersAreRemovedByRank()
{
    QFETCH(QString, actor);
    QFETCH(QString, target);
    QFETCH(int, error);
    const ServiceReply reply = Ask(SessionOf(actor), QStringLiteral("chats.removeMembers"),
        QJsonObject { { QStringLiteral("chat"), QStringLiteral("chat-1") },
            { QStringLiteral("accounts"), QJsonArray { target } } });
    QCOMPARE(reply.error, error);
    // An empty role stands for "not in the chat", so the role must be empty exactly when the
    // request succeeded. After a 403 the target still has one.
    QCOMPARE(m_service.MemberRole(QStringLiteral("chat-1"), target).isEmpty(), error == 0);
}

void TestService::deletingForEverybodyIsChecked_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("sid");
    QTest::addColumn<bool>("forEverybody");
    QTest::addColumn<int>("error");

    QTest::newRow("sender deletes own") << "member"
                                        << "m-carol" << true << 0;
    QTest::newRow("admin deletes any") << "admin"
                                       << "m-alice" << true << 0;
    QTest::newRow("member deletes another's") << "member"
                                              << "m-alice" << true << 403;
    // The counterpart of the row above with forEverybody off: the same member and message, but
    // hiding it for oneself needs no rank.
    QTest::newRow("member hides another's for itself") << "member"
                                                       << "m-alice" << false << 0;
    QTest::newRow("unknown message") << "owner"
                                     << "m-none" << true << 404;
}

void TestService::deletingForEverybodyIsChecked()
{
    QFETCH(QString, actor);
    QFETCH(QString, sid);
    QFETCH(bool, forEverybody);
    QFETCH(int, error);
    const ServiceReply reply = Ask(SessionOf(actor), QStringLiteral("messages.delete"),
        QJsonObject { { QStringLiteral("chat"), QStringLiteral("chat-1") },
            { QStringLiteral("sids"), QJsonArray { sid } },
            { QStringLiteral("forEverybody"), forEverybody } });
    QCOMPARE(reply.error, error);
    // The message is gone only if the request succeeded and was meant for everybody. With error 0
    // and forEverybody false the expression gives true, so the message must still exist. The
    // unknown id is left out because it never existed, while the expression would expect it to be
    // there after the 404.
    if (sid != QLatin1String("m-none"))
        QCOMPARE(
            m_service.HasChatMessage(QStringLiteral("chat-1"), sid), !(error == 0 && forEverybody));
}

void TestService::onlyTheOwnerDeletesTheChatForEverybody()
{
    const QJsonObject params { { QStringLiteral("chat"), QStringLiteral("chat-1") },
        { QStringLiteral("forEverybody"), true } };
    // The refused attempt has to come first, since the owner's request removes the chat that it is
    // tested against.
    QCOMPARE(Ask(m_admin, QStringLiteral("chats.delete"), params).error, 403);
    QVERIFY(m_service.HasChat(QStringLiteral("chat-1")));
    QCOMPARE(Ask(m_owner, QStringLiteral("chats.delete"), params).error, 0);
    QVERIFY(!m_service.HasChat(QStringLiteral("chat-1")));
}

void TestService::outsidersAndUnknownChatsAreRefused()
{
    // Bob is only an admin in chat-1 but owns this chat, and Alice is not in it. Rank in one chat
    // must not count in another.
    m_service.AddChat(
        QStringLiteral("chat-2"), { { QStringLiteral("u-bob"), QStringLiteral("owner") } });
    QCOMPARE(Ask(m_owner, QStringLiteral("chats.addMembers"),
                 QJsonObject { { QStringLiteral("chat"), QStringLiteral("chat-2") },
                     { QStringLiteral("accounts"), QJsonArray { QStringLiteral("u-alice") } } })
                 .error,
        403);
    // No accounts are passed, and the answer is still about the unknown chat.
    QCOMPARE(Ask(m_owner, QStringLiteral("chats.addMembers"),
                 QJsonObject { { QStringLiteral("chat"), QStringLiteral("nope") } })
                 .error,
        404);
    QCOMPARE(Ask(m_admin, QStringLiteral("chats.addMembers"),
                 QJsonObject { { QStringLiteral("chat"), QStringLiteral("chat-2") },
                     { QStringLiteral("accounts"), QJsonArray { QStringLiteral("u-carol") } } })
                 .error,
        0);
    // The request names no role, so a newly added account starts as a plain member.
    QCOMPARE(m_service.MemberRole(QStringLiteral("chat-2"), QStringLiteral("u-carol")),
        QStringLiteral("member"));
}

void TestService::scriptedFailuresAndUnknownMethods()
{
    // The last argument is how many requests fail: the first two calls get the 502 with its text
    // and the third succeeds.
    m_service.FailNext(QStringLiteral("rooms.list"), 502, QStringLiteral("gateway"), 2);
    QCOMPARE(Ask(m_owner, QStringLiteral("rooms.list"), {}).error, 502);
    QCOMPARE(Ask(m_owner, QStringLiteral("rooms.list"), {}).text, QStringLiteral("gateway"));
    QCOMPARE(Ask(m_owner, QStringLiteral("rooms.list"), {}).error, 0);
    // Failed requests count as well: three from the logins in init and three from the calls above.
    QCOMPARE(
        m_service.RequestCount(QStringLiteral("rooms.list")), 3 + 3); // three logins listed too
    // The star matches whichever method comes next, and without a count just one request fails.
    m_service.FailNext(QStringLiteral("*"), 500);
    QCOMPARE(Ask(m_owner, QStringLiteral("users.list"), {}).error, 500);
    QCOMPARE(Ask(m_owner, QStringLiteral("users.list"), {}).error, 0);
    QCOMPARE(Ask(m_owner, QStringLiteral("no.such.method"), {}).error, 400);
}

// Goes past the session and talks to its service directly, to see what the service itself answers
// to a token whose connection has been signed out.
void TestService::requestsNeedASignedInConnection()
{
    auto *impl = qobject_cast<session::Session *>(m_member.data());
    // Taken before Logout, while the session is still signed in, so the request carries a token
    // that was valid until then.
    const QString token = impl->GetToken();
    m_member->Logout(false);
    // The -1 matches no expected result, so it cannot be mistaken for an answer.
    ServiceReply answer { -1, QString(), QJsonValue() };
    bool done = false;
    QObject context;
    impl->GetService()->Request(
        token, QStringLiteral("users.list"), {}, &context, [&](const ServiceReply &reply) {
            answer = reply;
            done = true;
        });
    // The reply arrives through a callback, so the event loop has to run until it has set the
    // flag.
    QTRY_VERIFY(done);
    QCOMPARE(answer.error, 401);
}

QTEST_GUILESS_MAIN(TestService)
#include "tst_service.moc"
