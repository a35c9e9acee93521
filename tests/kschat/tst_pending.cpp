// Messages written while the service cannot be reached: pending until the service
// acknowledges them, kept in the store, sent again once, failed only when refused.

#include "conversationtesting.h"

using namespace kschattest;

namespace {

/// Passes everything to the simulated service but never answers "messages.send" nor
/// passes the new message on: the service makes it, the client never hears of it.
class LosingService : public Service
{
public:
    LosingService()
    {
        connect(LocalService::Instance(), &Service::pushed, this,
            [this](const QString &account, const QJsonObject &update) {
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
        LocalService::Instance()->Request(
            token, method, params, context, [](const ServiceReply &) {});
    }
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

private:
    int SentToTeam(const QString &text) const
    {
        return CountText(
            m_service.ChatMessages(QStringLiteral("c-team"), QStringLiteral("u-alice")), text);
    }
};

void TestPending::init()
{
    AddPeople(m_service);
    m_service.AddConversation(Team());
}

void TestPending::cleanup()
{
    m_sessions.clear();
}

void TestPending::aMessageWrittenOfflineGoesOnceAtTheNextSignIn()
{
    ISessionPtr alice = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(alice);
    QVERIFY(team);
    QSignalSpy offline(alice.data(), &ISession::offline);
    m_service.DropConnection(QStringLiteral("u-alice"));
    QTRY_COMPARE(offline.count(), 1);

    const IMessagePtr message = team->SendMessage(QStringLiteral("away"), {}, {}, {});
    QVERIFY(message);
    QList<int> statuses;
    connect(message.data(), &IMessage::changed, this,
        [&statuses, message] { statuses.append(message->GetStatus()); });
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
    const QString folder = m_home.path() + QStringLiteral("/alice");
    {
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
        if (reached)
            QTRY_COMPARE(m_service.AnswerCount(QStringLiteral("messages.send")), before + 1);
        QCOMPARE(message->GetStatus(), 1);
        QCOMPARE(SentToTeam(QStringLiteral("once")), reached ? 1 : 0);
    } // the program ends with the message unacknowledged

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
        m_service.FailNext(QStringLiteral("messages.send"), 500);
        const IMessagePtr message = team->SendMessage(QStringLiteral("refused"), {}, {}, {});
        QTRY_COMPARE(message->GetStatus(), 2);
        m_sessions.clear();
    }
    ISessionPtr again = SignIn(Alice(), QStringLiteral("alice"));
    const IConversationPtr team = Open(again);
    QVERIFY(team);
    // Not on the service, still shown: refused stays refused until asked again.
    QTRY_VERIFY(Texts(team).contains(QStringLiteral("refused")));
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

QTEST_GUILESS_MAIN(TestPending)
#include "tst_pending.moc"
