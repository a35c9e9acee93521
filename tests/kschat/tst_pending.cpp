// Messages written while the service cannot be reached: pending until the service
// acknowledges them, kept in the store, sent again once, failed only when refused.

#include "conversationtesting.h"
#include "kschat/db/storage.h"
#include "support/fullfilesystem.h"

using namespace kschattest;

namespace {

/// Passes everything to the simulated service but never answers "messages.send" nor
/// passes the new message on: the service makes it, the client never hears of it.
class LosingService : public Service
{
public:
    // The session under test listens to this object and not to the simulated service, so both
    // signals have to be relayed here by hand. Without the second connection a dropped connection
    // would never be noticed.
    LosingService()
    {
        connect(LocalService::Instance(), &Service::pushed, this,
            [this](const QString &account, const QJsonObject &update) {
                // Other kinds of update still pass. A "message.new" would let the client match its
                // own message and count it as acknowledged although the answer was lost.
                if (update.value(QStringLiteral("kind")).toString() != QLatin1String("message.new"))
                    emit pushed(account, update);
            });
        connect(LocalService::Instance(), &Service::connectionLost, this, &Service::connectionLost);
    }

    void Request(const QString &token, const QString &method, const QJsonObject &params,
        QObject *context, ReplyHandler handler) override
    {
        if (method != QLatin1String("messages.send"))
            return LocalService::Instance()->Request(token, method, params, context, handler);
        // The caller's handler is dropped and an empty one given instead: the service does its
        // work and counts an answer, while the sending side keeps waiting.
        LocalService::Instance()->Request(
            token, method, params, context, [](const ServiceReply &) {});
    }
};

/// Holds the first "messages.send" until released: its request is still out when the
/// connection drops and the session signs in again.
class HoldingService : public Service
{
public:
    HoldingService()
    {
        connect(LocalService::Instance(), &Service::pushed, this, &Service::pushed);
        connect(LocalService::Instance(), &Service::connectionLost, this, &Service::connectionLost);
    }

    void Request(const QString &token, const QString &method, const QJsonObject &params,
        QObject *context, ReplyHandler handler) override
    {
        // m_held is never reset, so one send at most is held. With "one" waiting here, the sends
        // that follow go straight through and can overtake it.
        if (method == QLatin1String("messages.send") && !m_held && !m_released) {
            m_held = true;
            m_token = token;
            m_params = params;
            m_context = context;
            m_handler = std::move(handler);
            return;
        }
        LocalService::Instance()->Request(token, method, params, context, std::move(handler));
    }

    bool IsHolding() const { return m_held && !m_released; }

    /// The held request reaches the service now, or is answered as timed out.
    void Release(bool reaches)
    {
        // Set before the request is passed on, so IsHolding() is already false when the handler
        // runs.
        m_released = true;
        // The request goes out with the token it was made with, the one from before the second
        // sign-in.
        if (reaches)
            return LocalService::Instance()->Request(
                m_token, QStringLiteral("messages.send"), m_params, m_context, m_handler);
        // The context can be gone by now, and the handler may use it; the answer is then
        // discarded.
        if (m_context)
            m_handler(ServiceReply { ErrorTimeout, QStringLiteral("timed out"), {} });
    }

private:
    bool m_held = false;
    bool m_released = false;
    QString m_token;
    QJsonObject m_params;
    // A QPointer turns null when its object is destroyed, which can happen while the request is
    // held.
    QPointer<QObject> m_context;
    ReplyHandler m_handler;
};

int CountText(const QList<QJsonObject> &messages, const QString &text)
{
    return int(std::count_if(messages.cbegin(), messages.cend(),
        [&](const QJsonObject &m) { return m.value(QStringLiteral("text")).toString() == text; }));
}

} // namespace

class TestPending : public ConversationTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aMessageWrittenOfflineGoesOnceAtTheNextSignIn();
    void anUnacknowledgedMessageGoesAgainAfterARestart_data();
    void anUnacknowledgedMessageGoesAgainAfterARestart();
    void aRefusedMessageCanBeResentAfterARestart();
    void messagesOfAnOutageGoInTheOrderWritten_data();
    void messagesOfAnOutageGoInTheOrderWritten();
    void whatTheStoreCannotKeepIsToldAndNotSent();

private:
    // Counts what the service itself has, not what the client shows, so a message sent twice and
    // made twice gives 2.
    int SentToTeam(const QString &text) const
    {
        return CountText(
            m_service.ChatMessages(QStringLiteral("c-team"), QStringLiteral("u-alice")), text);
    }
};

// Qt Test runs this before every test function and again for each data row, so no row starts with
// messages left by another.
void TestPending::init()
{
    AddPeople(m_service);
    m_service.AddConversation(Team());
}

// Runs after a failed check as well, since QVERIFY and QCOMPARE only return from the test
// function.
void TestPending::cleanup()
{
    m_sessions.clear();
}

void TestPending::aMessageWrittenOfflineGoesOnceAtTheNextSignIn()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    // The spy must exist before the drop, or the signal could pass unseen. Waiting for it makes
    // sure the session knows it is offline when the message is written.
    QSignalSpy offline(alice.data(), &ISession::offline);
    m_service.DropConnection(QStringLiteral("u-alice"));
    QTRY_COMPARE(offline.count(), 1);

    const IMessagePtr message = team->SendMessage(QStringLiteral("away"), {}, {}, {});
    QVERIFY(message);
    // Every status seen on a change is collected: the final status alone would hide a message that
    // went from 1 to 2 and then to 3.
    QList<int> statuses;
    connect(message.data(), &IMessage::changed, this,
        [&statuses, message] { statuses.append(message->GetStatus()); });
    // In these tests 1 is a message still waiting for the service, 2 one shown as failed and 3 one
    // the service has acknowledged.
    QCOMPARE(message->GetStatus(), 1);

    QVERIFY(LogIn(alice, Alice()));
    QTRY_COMPARE(message->GetStatus(), 3);
    QVERIFY2(!statuses.contains(2), "shown as failed while only offline");
    QCOMPARE(SentToTeam(QStringLiteral("away")), 1);
    QCOMPARE(Texts(team).count(QStringLiteral("away")), 1);
}

void TestPending::anUnacknowledgedMessageGoesAgainAfterARestart_data()
{
    QTest::addColumn<bool>("reached");
    // Written offline: the service never heard of it.
    QTest::newRow("never reached") << false;
    // The service made it and the answer was lost: sent again, still one message.
    QTest::newRow("answer lost") << true;
}

void TestPending::anUnacknowledgedMessageGoesAgainAfterARestart()
{
    QFETCH(bool, reached);
    // The later sign-in as "alice" has to open this same folder, as the waiting message is known
    // only from its store.
    const QString folder = m_home.path() + QStringLiteral("/alice");
    {
        // Declared before the session, which is given a pointer to it: locals are destroyed in
        // reverse order, so the session's pointer goes first.
        LosingService losing;
        ISessionPtr alice = MakeSession(folder, QStringLiteral("alice"), &losing);
        QVERIFY(LogIn(alice, Alice()));
        const IConversationPtr team = Open(alice);
        QVERIFY(team);
        if (!reached) {
            QSignalSpy offline(alice.data(), &ISession::offline);
            m_service.DropConnection(QStringLiteral("u-alice"));
            QTRY_COMPARE(offline.count(), 1);
        }
        const int before = m_service.AnswerCount(QStringLiteral("messages.send"));
        const IMessagePtr message = team->SendMessage(QStringLiteral("once"), {}, {}, {});
        QVERIFY(message);
        // Without this wait the block could end before the request arrived, and the row would test
        // the same thing as "never reached".
        if (reached)
            QTRY_COMPARE(m_service.AnswerCount(QStringLiteral("messages.send")), before + 1);
        QCOMPARE(message->GetStatus(), 1);
        QCOMPARE(SentToTeam(QStringLiteral("once")), reached ? 1 : 0);
    } // the program ends with the message unacknowledged

    // Counted afresh after the restart. A repeated send is answered too, so the count rises by one
    // in both rows, while the service still has a single "once".
    const int before = m_service.AnswerCount(QStringLiteral("messages.send"));
    ISessionPtr again = SignIn(Alice(), QStringLiteral("alice"));
    QVERIFY(again);
    QTRY_COMPARE(m_service.AnswerCount(QStringLiteral("messages.send")), before + 1);
    QCOMPARE(SentToTeam(QStringLiteral("once")), 1);
    const IConversationPtr team = Open(again);
    QVERIFY(team);
    QCOMPARE(Texts(team).count(QStringLiteral("once")), 1);
    QTRY_COMPARE(team->GetLastMessage()->GetStatus(), 3);
}

void TestPending::aRefusedMessageCanBeResentAfterARestart()
{
    {
        ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
        const IConversationPtr team = Open(alice);
        QVERIFY(team);
        // Has to be set before the send, as it applies to the next request of that method.
        m_service.FailNext(QStringLiteral("messages.send"), 500);
        const IMessagePtr message = team->SendMessage(QStringLiteral("refused"), {}, {}, {});
        QTRY_COMPARE(message->GetStatus(), 2);
        // The list holds a reference besides the local one. Both must go before the same store is
        // opened again, or this would not be a restart.
        m_sessions.clear();
    }
    ISessionPtr again = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(again);
    QVERIFY(team);
    // Not on the service, still shown: refused stays refused until asked again.
    QTRY_VERIFY(Texts(team).contains(QStringLiteral("refused")));
    // Found by its text, because the object from before the restart belongs to the ended session.
    // The wait above ensures that there is a match.
    IMessagePtr message;
    for (const IMessagePtr &loaded : team->GetLoadedMessages()) {
        if (loaded->GetText() == QLatin1String("refused"))
            message = loaded;
    }
    QCOMPARE(message->GetStatus(), 2);
    QVERIFY(message->Resend());
    QTRY_COMPARE(message->GetStatus(), 3);
    QCOMPARE(SentToTeam(QStringLiteral("refused")), 1);
    QCOMPARE(Texts(team).count(QStringLiteral("refused")), 1);
}

void TestPending::messagesOfAnOutageGoInTheOrderWritten_data()
{
    QTest::addColumn<bool>("reaches");
    // The first request comes to the service late, after the sign-in sent the others again.
    QTest::newRow("old request arrives late") << true;
    QTest::newRow("old request times out") << false;
}

// "one" is held on its way, "two" and "three" are written offline, and the new sign-in sends what
// is waiting. Only then is the old request let go, so it competes with its own repeat.
void TestPending::messagesOfAnOutageGoInTheOrderWritten()
{
    QFETCH(bool, reaches);
    HoldingService holding;
    // Runs on an early return too. cleanup() would come too late, after `holding` is already
    // destroyed.
    const auto ended = qScopeGuard([this] { m_sessions.clear(); }); // before the service
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"), &holding);
    QVERIFY(alice);
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    const IMessagePtr one = team->SendMessage(QStringLiteral("one"), {}, {}, {});
    QVERIFY(one);
    QTRY_VERIFY(holding.IsHolding()); // sent once it is in the store
    QSignalSpy offline(alice.data(), &ISession::offline);
    m_service.DropConnection(QStringLiteral("u-alice"));
    QTRY_COMPARE(offline.count(), 1);
    const IMessagePtr two = team->SendMessage(QStringLiteral("two"), {}, {}, {});
    const IMessagePtr three = team->SendMessage(QStringLiteral("three"), {}, {}, {});
    QVERIFY(two && three);

    // The held request has not reached the service, so it is not in this count.
    const int before = m_service.AnswerCount(QStringLiteral("messages.send"));
    QVERIFY(LogIn(alice, Alice()));
    // At least two, not exactly two: "one" may be sent again along with the others. Releasing
    // earlier would not make the old request late.
    QTRY_VERIFY(m_service.AnswerCount(QStringLiteral("messages.send")) >= before + 2);
    holding.Release(reaches);
    for (const IMessagePtr &message : { one, two, three })
        QTRY_COMPARE(message->GetStatus(), 3);

    QStringList order;
    for (const QJsonObject &message :
        m_service.ChatMessages(QStringLiteral("c-team"), QStringLiteral("u-alice")))
        order.append(message.value(QStringLiteral("text")).toString());
    // Entries without text read as empty strings and would break up the sequence compared below.
    order.removeAll(QString());
    // Compared to the end of the list, so a late copy fails as well: one, two, three, one is not
    // equal.
    QCOMPARE(order.mid(order.indexOf(QStringLiteral("one"))),
        QStringList({ QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") }));
}

void TestPending::whatTheStoreCannotKeepIsToldAndNotSent()
{
    kstest::FullFileSystem disk("4m");
    // Mounting needs rights that an ordinary account may lack, so the test is skipped there and
    // not failed.
    if (!disk.isMounted())
        QSKIP("no right to mount a file system here");
    disk.makeRoom();
    const auto ended = qScopeGuard([this] { m_sessions.clear(); }); // before the disk goes
    ISessionPtr alice = MakeSession(disk.path() + QStringLiteral("/alice"));
    QVERIFY(LogIn(alice, Alice()));
    m_sessions.append(alice);
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    // The store must be open before the disk fills, or opening it would fail and not the writing
    // of the message.
    QTRY_VERIFY(alice->GetStorage()->IsReady());
    QSignalSpy messageNotStored(team.data(), &IConversation::messageNotStored);
    QSignalSpy draftNotStored(team.data(), &IConversation::draftNotStored);

    disk.fill();
    const IMessagePtr message = team->SendMessage(QStringLiteral("kept nowhere"), {}, {}, {});
    QVERIFY(message);
    QTRY_COMPARE(messageNotStored.count(), 1);
    // The signal carries the message itself, so the receiver can tell which one was not kept.
    QCOMPARE(messageNotStored.first().first().value<IMessagePtr>(), message);
    QCOMPARE(message->GetStatus(), 2);
    QVERIFY(Texts(team).contains(QStringLiteral("kept nowhere")));
    // Told once however often the draft changes, until one is kept again.
    team->SetDraft(QStringLiteral("half"), {}, {}, {}, {}, {});
    team->SetDraft(QStringLiteral("half written"), {}, {}, {}, {}, {});
    QTRY_COMPARE(draftNotStored.count(), 1);
    // A restart before the service had it would have lost it: it did not go.
    QCOMPARE(SentToTeam(QStringLiteral("kept nowhere")), 0);

    // With room again: the draft is kept with the message, which goes only once kept.
    disk.makeRoom();
    // A draft that is kept ends the silence after the first notice. That is why the next failure,
    // with the disk full again, brings the count to 2.
    team->SetDraft(QStringLiteral("half written, kept"), {}, {}, {}, {}, {});
    QVERIFY(message->Resend());
    QTRY_COMPARE(message->GetStatus(), 3);
    QCOMPARE(SentToTeam(QStringLiteral("kept nowhere")), 1);
    disk.fill();
    team->SetDraft(QStringLiteral("half written, kept?"), {}, {}, {}, {}, {});
    QTRY_COMPARE(draftNotStored.count(), 2);
    // Still the one from the first attempt: the resend was stored, and a draft that fails does not
    // count as a message.
    QCOMPARE(messageNotStored.count(), 1);
}

// Runs with a QCoreApplication: an event loop for the waits above, but no display needed.
QTEST_GUILESS_MAIN(TestPending)
#include "tst_pending.moc"
