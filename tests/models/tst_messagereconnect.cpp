// The open chat through a lost connection: it stays, takes what is written meanwhile, and
// shows what both sides wrote once the sign-in is back; a sign-out still empties it.

#include "messagefixture.h"

using namespace messagetest;
using Models::MessageListModel;

class TestMessageReconnect : public QObject
{
    Q_OBJECT

private slots:
    void theOpenChatOutlivesALostConnection();
    void anotherPersonsSignInDoesNotGetIt();
};

namespace {

int RowsWith(const MessageFixture &f, const QString &text)
{
    int count = 0;
    for (int row = 0; row < f.model->rowCount(); ++row) {
        if (f.Value(row, MessageListModel::TextRole).contains(text))
            ++count;
    }
    return count;
}

int StatusOf(const MessageFixture &f, const QString &text)
{
    for (int row = 0; row < f.model->rowCount(); ++row) {
        if (f.Value(row, MessageListModel::TextRole).contains(text))
            return f.model->data(f.model->index(row, 0), MessageListModel::StatusRole).toInt();
    }
    return -1;
}

/// Signed in with `before` written and the private chat open, where a dropped connection is
/// seen as lost.
bool OpenOverALosableConnection(MessageFixture &f, const QString &before)
{
    f.AliceWrites(MessageFixture::kPrivate, before);
    if (!f.SignIn())
        return false;
    Models::MessageListEnvironment environment;
    environment.session = [&f] { return f.session; };
    environment.connectionLost = [] { return true; };
    f.model->setEnvironment(environment);
    return f.Open(MessageFixture::kPrivate);
}

/// bob's connection drops and the model hears of the lost sign-in.
bool LoseConnection(MessageFixture &f)
{
    QSignalSpy offline(f.session.data(), &ks::chat::ISession::offline);
    f.service.DropConnection(MessageFixture::kBob);
    if (!QTest::qWaitFor([&offline] { return offline.count() == 1; }))
        return false;
    f.model->onUnregistered();
    return true;
}

} // namespace

void TestMessageReconnect::theOpenChatOutlivesALostConnection()
{
    MessageFixture f;
    QVERIFY(OpenOverALosableConnection(f, QStringLiteral("before")));
    QCOMPARE(RowsWith(f, QStringLiteral("before")), 1);

    QVERIFY(LoseConnection(f));
    QCOMPARE(RowsWith(f, QStringLiteral("before")), 1);
    QVERIFY(f.model->sendMessage(QStringLiteral("meanwhile")));
    QCOMPARE(StatusOf(f, QStringLiteral("meanwhile")), int(MessageListModel::Sending));
    f.AliceWrites(MessageFixture::kPrivate, QStringLiteral("while away"));

    QVERIFY(kschattest::LogIn(f.session, kschattest::Bob()));
    f.model->initialize();
    QTRY_COMPARE(RowsWith(f, QStringLiteral("while away")), 1);
    QTRY_COMPARE(StatusOf(f, QStringLiteral("meanwhile")), int(MessageListModel::Sent));
    QCOMPARE(RowsWith(f, QStringLiteral("meanwhile")), 1);
    QCOMPARE(RowsWith(f, QStringLiteral("before")), 1);
}

void TestMessageReconnect::anotherPersonsSignInDoesNotGetIt()
{
    MessageFixture f;
    QVERIFY(OpenOverALosableConnection(f, QStringLiteral("for bob")));
    QVERIFY(LoseConnection(f));

    // Signed out meanwhile; alice signs in on this client.
    f.session->ResetAccount();
    f.session->SetAccount(QStringLiteral("alice"));
    QVERIFY(kschattest::LogIn(f.session, kschattest::Alice()));
    f.model->initialize();
    QVERIFY(!f.model->conversation());
    QCOMPARE(f.model->rowCount(), 0);
}

QTEST_MAIN(TestMessageReconnect)
#include "tst_messagereconnect.moc"
