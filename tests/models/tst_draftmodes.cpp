#include <QtTest/QtTest>

#include "messagefixture.h"

using messagetest::MessageFixture;
using Models::MessageListModel;

// A draft keeps the message it answers or edits: leaving the chat and coming back, or a new
// message list over the stored chats, shows the draft's text with that message again.
class TestDraftModes : public QObject
{
    Q_OBJECT

private slots:
    void draftKeepsItsReplyOrEditTarget_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("reply") << MessageListModel::kSendReply;
        QTest::newRow("edit") << MessageListModel::kSendEdit;
    }

    void draftKeepsItsReplyOrEditTarget()
    {
        QFETCH(int, mode);
        MessageFixture f;
        const QString sid = mode == MessageListModel::kSendReply
            ? f.Writes(MessageFixture::kPrivate, MessageFixture::kAlice, QStringLiteral("hi"), 5)
            : f.Writes(MessageFixture::kPrivate, MessageFixture::kBob, QStringLiteral("mine"), 5);
        QVERIFY(f.SignIn());
        QVERIFY(f.Open(MessageFixture::kPrivate));
        const auto message = f.Conversation(MessageFixture::kPrivate)->FindMessage(sid);
        QVERIFY(message);
        const int row = f.model->IndexOfMessage(message);
        QVERIFY(row >= 0);
        const QString id = f.Value(row, MessageListModel::IdentifierRole);
        if (mode == MessageListModel::kSendReply)
            f.model->startReplyingMessage(id, row);
        else
            f.model->startEditingMessage(id, row);
        QCOMPARE(f.model->sendMode(), mode);
        const QString title = f.model->displayingTitle();
        QVERIFY(!title.isEmpty());
        f.model->updateDraft(QStringLiteral("half a thought"));

        const auto shows = [&] {
            QCOMPARE(f.model->sendMode(), mode);
            QCOMPARE(f.model->displayingTitle(), title);
            QCOMPARE(f.model->getDraft(), QStringLiteral("half a thought"));
        };
        // Another chat and back.
        QVERIFY(f.Open(MessageFixture::kTeam));
        QCOMPARE(f.model->sendMode(), 0);
        QVERIFY(f.Open(MessageFixture::kPrivate));
        shows();
        if (mode == MessageListModel::kSendEdit)
            QCOMPARE(f.model->displayingInputText(), QStringLiteral("half a thought"));

        // A new message list over the stored chats, as after a restart.
        f.model->SetConversation({}, QString());
        f.model = std::make_unique<MessageListModel>();
        f.testerView->setSourceModel(f.model.get());
        Models::MessageListEnvironment environment;
        environment.session = [&f] { return f.session; };
        f.model->setEnvironment(environment);
        f.model->initialize();
        QVERIFY(f.Open(MessageFixture::kPrivate));
        shows();

        // Dropping the answer or the edit keeps the text alone.
        f.model->cancelDisplayingMessage();
        f.model->updateDraft(QStringLiteral("half a thought"));
        f.model->FlushDraft();
        QVERIFY(f.Open(MessageFixture::kTeam));
        QVERIFY(f.Open(MessageFixture::kPrivate));
        QCOMPARE(f.model->sendMode(), 0);
        QCOMPARE(f.model->getDraft(), QStringLiteral("half a thought"));
    }
};

QTEST_MAIN(TestDraftModes)
#include "tst_draftmodes.moc"
