/*
 * Drives MessageListModel the way a chat's input area does and checks what reaches the service,
 * the user and the link opener. Each test makes its own MessageFixture and signs in first; those
 * that send or keep drafts then open a conversation, which becomes the target of the model's
 * calls. Sends and votes finish later, through the event loop, so the tests poll for the result
 * before they read it. Refusals are checked at once from the return value.
 */
#include <QtTest/QtTest>

#include <QtCore/QFile>

#include "messagefixture.h"

using messagetest::MessageFixture;
using Models::MessageListModel;

namespace {

// Reads the chat from the service as Bob sees it, not from the model, so a result proves that the
// message really arrived. An empty object means there are no messages yet, which lets callers poll
// with isEmpty().
QJsonObject ComposerLastMessage(const MessageFixture &f, const QString &chat)
{
    const QList<QJsonObject> messages = f.service.ChatMessages(chat, MessageFixture::kBob);
    return messages.isEmpty() ? QJsonObject() : messages.last();
}

// Makes a file of exactly size bytes in the fixture's home folder and returns its path, or an
// empty string if it can't be opened. Size 0 still creates the file, which the empty-file case
// needs.
QString ComposerFile(const MessageFixture &f, const QString &name, qint64 size)
{
    const QString path = f.home.path() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QByteArray(int(size), 'x'));
    return path;
}

} // namespace

class TestComposer : public QObject
{
    Q_OBJECT

private slots:
    void textGoesWithMentionsFittedToTheTrimmedText();
    void refusedSendKeepsTextAndDraft();
    void draftIsWrittenAfterTheDelayAndStaysWithItsConversation();
    void attachmentRules_data();
    void attachmentRules();
    void pollAndVote();
    void linksOpenOnlyWhenSafe_data();
    void linksOpenOnlyWhenSafe();
};

void TestComposer::textGoesWithMentionsFittedToTheTrimmedText()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kTeam));
    // The mention starts at 2, after the two leading spaces. Trimming removes them, so it has to
    // move to 2 - 2 = 0 while its length of 6 ("@Alice") stays.
    f.model->setMentions({ { MessageFixture::kAlice, 2, 6 } });
    QVERIFY(f.model->sendMessage(QStringLiteral("  @Alice hi  ")));
    QVERIFY(QTest::qWaitFor(
        [&] { return !ComposerLastMessage(f, MessageFixture::kTeam).isEmpty(); }, 5000));
    const QJsonObject sent = ComposerLastMessage(f, MessageFixture::kTeam);
    QCOMPARE(sent.value(QStringLiteral("text")).toString(), QStringLiteral("@Alice hi"));
    const QJsonObject mention = sent.value(QStringLiteral("mentions")).toArray().first().toObject();
    QCOMPARE(mention.value(QStringLiteral("position")).toInt(), 0);
    QCOMPARE(mention.value(QStringLiteral("length")).toInt(), 6);
    // The mentions belong to the text just sent; left in place, they would be attached to the next
    // message.
    QVERIFY(f.model->Mentions().isEmpty());
    // An empty text sends nothing.
    QVERIFY(!f.model->sendMessage(QStringLiteral("   ")));
}

void TestComposer::refusedSendKeepsTextAndDraft()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    // This only hands the text over; it is stored after a delay or by FlushDraft().
    f.model->updateDraft(QStringLiteral("not yet"));
    f.chatAvailable = false;
    QVERIFY(!f.model->sendMessage(QStringLiteral("not yet")));
    // Stores any waiting draft now, so the next line reads the final state without waiting out the
    // delay. If the refused send had dropped the text, the draft would be empty here.
    f.model->FlushDraft();
    QCOMPARE(f.model->getDraft(), QStringLiteral("not yet"));
    QVERIFY(f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob).isEmpty());
    // Once the chat is back, the send goes and the draft is gone.
    f.chatAvailable = true;
    QVERIFY(f.model->sendMessage(QStringLiteral("not yet")));
    QCOMPARE(f.model->getDraft(), QString());
}

void TestComposer::draftIsWrittenAfterTheDelayAndStaysWithItsConversation()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    f.model->updateDraft(QStringLiteral("half a thought"));
    // Still empty: the write waits for the delay, so typing does not store the draft at every
    // change.
    QCOMPARE(f.model->getDraft(), QString());
    // The extra 2000 ms is slack for a slow machine, not part of the delay.
    QVERIFY(QTest::qWaitFor(
        [&] { return !f.model->getDraft().isEmpty(); }, MessageListModel::kDraftDelayMs + 2000));
    QCOMPARE(f.model->getDraft(), QStringLiteral("half a thought"));
    // Another conversation and back: the draft stays with its conversation.
    QVERIFY(f.Open(MessageFixture::kTeam));
    // The team chat has no draft of its own, so the private chat's text must not show up here.
    QCOMPARE(f.model->getDraft(), QString());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QCOMPARE(f.model->getDraft(), QStringLiteral("half a thought"));
}

void TestComposer::attachmentRules_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("one file") << 1 << qint64(100) << QString();
    // Ten is the largest number accepted and eleven the first refused, so the two rows pin the
    // limit from both sides.
    QTest::newRow("ten files") << 10 << qint64(10) << QString();
    QTest::newRow("eleven files") << 11 << qint64(10)
                                  << QStringLiteral(
                                         "Вы можете отправить не более 10 файлов за один раз.");
    // An empty file and one over the size limit share this message, which names both rules.
    QTest::newRow("empty file") << 1 << qint64(0)
                                << QStringLiteral("Максимальный размер файла не более 2 Гб. "
                                                  "Пустой файл нельзя отправить.");
}

void TestComposer::attachmentRules()
{
    QFETCH(int, files);
    QFETCH(qint64, size);
    QFETCH(QString, refusal);
    MessageFixture f;
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QList<QUrl> urls;
    for (int i = 0; i < files; ++i)
        urls.append(QUrl::fromLocalFile(ComposerFile(f, QStringLiteral("f%1.txt").arg(i), size)));
    // Both spies must exist before drop(), whose signals are counted as soon as it returns.
    QSignalSpy dialog(f.model.get(), &MessageListModel::showMessageDialog);
    QSignalSpy offered(f.model.get(), &MessageListModel::showSendFilesDialog);
    f.model->drop(urls);
    if (refusal.isEmpty()) {
        // Dropping only offers the files in a dialog; nothing is sent until sendFiles() is called.
        QCOMPARE(offered.count(), 1);
        QVERIFY(f.model->sendFiles(urls, QStringLiteral(" a comment ")));
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Either type ends the wait. The message is read afresh on each poll, and while
                // the chat is empty the missing value converts to 0, which matches neither.
                return ComposerLastMessage(f, MessageFixture::kPrivate)
                           .value(QStringLiteral("type"))
                           .toInt() == 4 ||
                    ComposerLastMessage(f, MessageFixture::kPrivate)
                        .value(QStringLiteral("type"))
                        .toInt() == 8;
            },
            10000));
    } else {
        QCOMPARE(offered.count(), 0);
        QCOMPARE(dialog.count(), 1);
        QCOMPARE(dialog.first().first().toString(), refusal);
        // sendFiles() applies the rules itself, so a caller that skips drop() is refused as well.
        QVERIFY(!f.model->sendFiles(urls));
    }
}

void TestComposer::pollAndVote()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kTeam));
    QVERIFY(f.model->sendPoll(
        QStringLiteral("Lunch\nwhere?"), { QStringLiteral("Here"), QStringLiteral("There") }));
    // The id stays empty until the service has stored the poll, and voting needs that id.
    QVERIFY(QTest::qWaitFor([&] { return !f.model->getMaxSid().isEmpty(); }, 5000));
    const QString sid = f.model->getMaxSid();
    const int row = f.model->getIndexById(sid);
    QCOMPARE(f.Kind(row), MessageKind::Poll);
    // The line break in the question becomes a space, so the poll's title is one line.
    QCOMPARE(f.Value(row, MessageListModel::TextRole), QStringLiteral("Lunch where?"));
    // Options count from 0, so 1 votes for "There".
    f.model->votePoll(sid, row, 1);
    QVERIFY(QTest::qWaitFor(
        [&] {
            // The row is looked up by id on each poll, since the number taken before the vote may
            // no longer fit if the rows change.
            return f.model
                       ->data(f.model->index(f.model->getIndexById(sid), 0),
                           MessageListModel::PollVotedRole)
                       .toInt() == 1;
        },
        5000));
    const QVariantList options =
        f.model
            ->data(f.model->index(f.model->getIndexById(sid), 0), MessageListModel::PollOptionsRole)
            .toList();
    QCOMPARE(options.size(), 2);
    QVERIFY(options.at(1).toMap().value(QStringLiteral("mine")).toBool());
    // One vote in total, and it went to this option: 1 of 1 is 100 percent.
    QCOMPARE(options.at(1).toMap().value(QStringLiteral("percent")).toInt(), 100);
}

void TestComposer::linksOpenOnlyWhenSafe_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << QStringLiteral("https://example.org/x") << true;
    QTest::newRow("http") << QStringLiteral("http://example.org") << true;
    QTest::newRow("mail") << QStringLiteral("mailto:a@example.org") << true;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("program") << QStringLiteral("smb://host/share/run.exe") << false;
    // Without a scheme the text is refused; it is not completed to a web address.
    QTest::newRow("no scheme") << QStringLiteral("example.org") << false;
}

void TestComposer::linksOpenOnlyWhenSafe()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    MessageFixture f;
    QVERIFY(f.SignIn());
    QCOMPARE(f.model->openLink(link), opened);
    // The return value alone is not enough: the opener must have been called once for an accepted
    // link and not at all for a refused one.
    QCOMPARE(f.opened.size(), opened ? 1 : 0);
    // A link's file is never the client's own: it does not reach the file opener.
    QVERIFY(f.openedFiles.isEmpty());
    QSignalSpy mention(f.model.get(), &MessageListModel::mentionActivated);
    QVERIFY(f.model->openLink(QStringLiteral("mention://u-alice")));
    QCOMPARE(mention.count(), 1);
    QCOMPARE(mention.first().first().toString(), QStringLiteral("u-alice"));
}

QTEST_MAIN(TestComposer)
#include "tst_composer.moc"
