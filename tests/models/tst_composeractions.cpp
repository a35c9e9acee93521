/*
 * Checks the model's actions around the input field: following links, joining by link, copying,
 * saving attachments, pasting, SMS and fax. Each test signs in with its own MessageFixture, whose
 * lists (calls, opened, faxes) record what the model asked its surroundings to do, while signal
 * spies catch what it asks the view to show. Pasting and sending are separate steps: paste() only
 * offers files or a picture, and sendFiles() sends them. The clipboard is shared by the whole
 * process, so a test puts its own content there before it pastes.
 */
#include <QtTest/QtTest>

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include "messagefixture.h"

using messagetest::MessageFixture;
using Models::MessageListModel;

namespace {

// Returns the path only if all bytes were accepted, otherwise an empty string that callers can
// test. The file is closed when the function ends, so its content is on disk before the caller
// uses the path.
QString ActionsWriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// A file that can't be opened reads as empty, so comparing it with non-empty expected bytes fails
// the test.
QByteArray ActionsReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The server id of Bob's newest message in the chat once the model shows it.
QString ActionsNewestOwn(MessageFixture &f)
{
    // Declared outside the lambda so that the id of the last poll is still there after the wait.
    // The id can be known before its row is shown, so on a timeout it is dropped and an empty
    // string is returned.
    QString sid;
    const bool shown = QTest::qWaitFor(
        [&] {
            sid = f.model->getMaxSid();
            return !sid.isEmpty() && f.model->getIndexById(sid) >= 0;
        },
        5000);
    return shown ? sid : QString();
}

} // namespace

class TestComposerActions : public QObject
{
    Q_OBJECT

private slots:
    void linksGoWhereTheirAddressSays_data();
    void linksGoWhereTheirAddressSays();
    void joinLinkReportsTheJoin();
    void copyPutsTextOrPictureOnTheClipboard();
    void saveAsReplacesTheTargetWhole();
    void pastedPictureIsOfferedAndReplaced();
    void pastedFilesAreOfferedAndPlainTextIsNot();
    void smsOnlyInAnSmsConversationAndFaxGoesToTheController();
};

void TestComposerActions::linksGoWhereTheirAddressSays_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("argument");
    // A placeholder: the real address comes from a signed-in session, which does not exist while
    // the rows are built. The test puts it in before opening the link.
    const QString join = QStringLiteral("{join}");
    QTest::newRow("join link") << join + QStringLiteral("abc") << "join" << QString();
    // The host is chat.invalid.evil.org, which belongs to evil.org. Comparing only the start of
    // the address would take it for a join link.
    QTest::newRow("join look-alike host")
        << QStringLiteral("https://chat.invalid.evil.org/api/join/abc") << "open" << QString();
    // Everything before the '@' is user info, so the host here is evil.org.
    QTest::newRow("join behind user info")
        << QStringLiteral("https://chat.invalid@evil.org/api/join/abc") << "open" << QString();
    QTest::newRow("sip") << QStringLiteral("sip:alice@pbx.example") << "call"
                         << QStringLiteral("alice@pbx.example");
    // Parameters after the ';' are not part of the number: only "+74951234567" is called.
    QTest::newRow("tel with parameters")
        << QStringLiteral("tel:+74951234567;ext=12") << "call" << QStringLiteral("+74951234567");
    // There is nobody to call, so the link is refused instead of starting a call with an empty
    // address.
    QTest::newRow("empty sip") << QStringLiteral("sip:") << "none" << QString();
    QTest::newRow("meeting join address")
        << QStringLiteral("https://join.meet.example/?accessKey=k&sessionId=s") << "meeting"
        << QString();
    QTest::newRow("meetings page")
        << QStringLiteral("https://www.site.example/meetings/42") << "meeting" << QString();
    // "/meetingsX" starts with "/meetings" but is another path segment, so the link opens as an
    // ordinary page.
    QTest::newRow("meetings look-alike path")
        << QStringLiteral("https://www.site.example/meetingsX/42") << "open" << QString();
    QTest::newRow("meeting look-alike host")
        << QStringLiteral("https://join.meet.example.evil.org/?accessKey=k") << "open" << QString();
    // The host matches, but the scheme is neither one a meeting uses nor one that is opened, so
    // nothing happens at all.
    QTest::newRow("meeting over another scheme")
        << QStringLiteral("ftp://join.meet.example/?accessKey=k") << "none" << QString();
}

void TestComposerActions::linksGoWhereTheirAddressSays()
{
    QFETCH(QString, link);
    QFETCH(QString, action);
    QFETCH(QString, argument);
    MessageFixture f;
    QVERIFY(f.SignIn());
    link.replace(QStringLiteral("{join}"), f.session->GetJoinByLinkUrl());
    QSignalSpy meetings(f.model.get(), &MessageListModel::openVideoLink);
    QSignalSpy joins(f.model.get(), &MessageListModel::joinToChatByLinkFinished);
    // Only "none" makes openLink() return false; a call, a meeting, a join and an opened page all
    // count as handled.
    QCOMPARE(f.model->openLink(link), action != QLatin1String("none"));
    // The checks cover every outcome, not just the expected one, so a link that both calls and
    // opens a page fails.
    QCOMPARE(f.calls, action == QLatin1String("call") ? QStringList { argument } : QStringList());
    QCOMPARE(meetings.count(), action == QLatin1String("meeting") ? 1 : 0);
    QCOMPARE(f.opened.size(), action == QLatin1String("open") ? 1 : 0);
    // The join's result arrives later through the event loop, and wait() only counts a signal
    // emitted while it runs.
    if (action == QLatin1String("join"))
        QVERIFY(joins.wait(5000));
    else
        QCOMPARE(joins.count(), 0);
}

void TestComposerActions::joinLinkReportsTheJoin()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    QSignalSpy joins(f.model.get(), &MessageListModel::joinToChatByLinkFinished);
    // A link the service does not know ends in an error the chat tab shows.
    QVERIFY(f.model->openLink(f.session->GetJoinByLinkUrl() + QStringLiteral("unknown")));
    QVERIFY(joins.wait(5000));
    // The first argument is true when the join failed.
    QCOMPARE(joins.first().first().toBool(), true);
    // One report per join, not one more for each earlier click.
    QVERIFY(f.model->openLink(f.session->GetJoinByLinkUrl() + QStringLiteral("unknown")));
    QVERIFY(QTest::qWaitFor([&] { return joins.count() == 2; }, 5000));
    // Gives a surplus report time to arrive. If each click added another handler, the second join
    // would be reported twice and the count would reach 3.
    QTest::qWait(50);
    QCOMPARE(joins.count(), 2);
}

void TestComposerActions::copyPutsTextOrPictureOnTheClipboard()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QClipboard *clipboard = QGuiApplication::clipboard();
    QVERIFY(f.model->sendMessage(QStringLiteral("copy <b>me</b>")));
    const QString textSid = ActionsNewestOwn(f);
    // With -1 as the row, the message has to be found by its id alone.
    QVERIFY(f.model->copyMessage(textSid, -1));
    // The tags arrive as typed: the message is plain text and is not turned into formatted text on
    // the way.
    QCOMPARE(clipboard->text(), QStringLiteral("copy <b>me</b>"));

    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = f.home.path() + QStringLiteral("/red.png");
    QVERIFY(picture.save(path));
    QVERIFY(f.model->sendFiles({ QUrl::fromLocalFile(path) }));
    // Until the picture is stored, the newest id is still that of the text message, and
    // ActionsNewestOwn() would return it at once.
    QVERIFY(QTest::qWaitFor([&] { return f.model->getMaxSid() != textSid; }, 5000));
    const QString pictureSid = ActionsNewestOwn(f);
    QVERIFY(f.model->copyMessage(pictureSid, -1));
    const QImage copied = clipboard->image();
    QCOMPARE(copied.size(), QSize(8, 6));
    // PNG keeps colours exactly, so the pixel can be compared without a tolerance.
    QCOMPARE(QColor(copied.pixel(2, 2)), QColor(Qt::red));

    f.model->copyLink(QStringLiteral("https://example.org/a"));
    QCOMPARE(clipboard->text(), QStringLiteral("https://example.org/a"));
    // Row 0 must not stand in for an unknown id: copying some other message would be worse than
    // copying none.
    QVERIFY(!f.model->copyMessage(QStringLiteral("no such id"), 0));
}

void TestComposerActions::saveAsReplacesTheTargetWhole()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    // 16 + 4096 = 4112 bytes. The target below starts with three times that, 12336, so writing
    // over it without cutting it off would leave 8224 old bytes at the end.
    const QByteArray bytes = QByteArray("%PDF-1.4 report ") + QByteArray(4096, 'r');
    const QString source = ActionsWriteFile(f.home.path() + QStringLiteral("/report.pdf"), bytes);
    QVERIFY(!source.isEmpty());
    QVERIFY(f.model->sendFiles({ QUrl::fromLocalFile(source) }));
    const QString sid = ActionsNewestOwn(f);
    QVERIFY(!sid.isEmpty());

    // Over an existing longer file: the result is the attachment's bytes, nothing left over.
    const QString target = ActionsWriteFile(
        f.home.path() + QStringLiteral("/saved.pdf"), QByteArray(3 * bytes.size(), 'x'));
    QVERIFY(f.model->saveFileAs(sid, -1, QUrl::fromLocalFile(target).toString()));
    QCOMPARE(ActionsReadFile(target), bytes);
    // Onto itself: the file stays as it was instead of being emptied.
    QVERIFY(f.model->saveFileAs(sid, -1, QUrl::fromLocalFile(source).toString()));
    QCOMPARE(ActionsReadFile(source), bytes);
    // A folder that does not exist: refused, nothing written.
    const QString nowhere = f.home.path() + QStringLiteral("/missing/saved.pdf");
    QVERIFY(!f.model->saveFileAs(sid, -1, QUrl::fromLocalFile(nowhere).toString()));
    QVERIFY(!QFile::exists(nowhere));
    // Not a local file.
    QVERIFY(!f.model->saveFileAs(sid, -1, QStringLiteral("https://example.org/x.pdf")));
}

void TestComposerActions::pastedPictureIsOfferedAndReplaced()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(picture);
    QSignalSpy offered(f.model.get(), &MessageListModel::showSendImageDialog);
    QVERIFY(f.model->paste());
    QCOMPARE(offered.count(), 1);
    // The clipboard holds only pixels, so the model has written them to a PNG file and offers its
    // URL, which can then be sent like any other file.
    const QString first = offered.first().first().toUrl().toLocalFile();
    QVERIFY(QFileInfo(first).fileName().startsWith(QLatin1String("pic_")));
    QCOMPARE(QFileInfo(first).suffix(), QStringLiteral("png"));
    QCOMPARE(QImage(first).size(), QSize(10, 10));

    // A second paste replaces the first picture, which was never sent.
    QVERIFY(f.model->paste());
    QCOMPARE(offered.count(), 2);
    const QString second = offered.last().first().toUrl().toLocalFile();
    // Each paste gets a new file name, so a view that still holds the old URL does not show the
    // new picture under it.
    QVERIFY(second != first);
    QVERIFY(!QFile::exists(first));
    QVERIFY(QFile::exists(second));

    // Sent, it outlives the next paste until its upload ends.
    QVERIFY(f.model->sendFiles({ QUrl::fromLocalFile(second) }));
    QVERIFY(f.model->paste());
    const QString third = offered.last().first().toUrl().toLocalFile();
    QVERIFY(QFile::exists(second));
    // The sent picture is a temporary file and goes once its upload ends; the third, not yet sent,
    // must survive that.
    QVERIFY(QTest::qWaitFor([&] { return !QFile::exists(second); }, 10000));
    QVERIFY(QFile::exists(third));
    // The model's last picture goes with the model.
    f.model.reset();
    QVERIFY(!QFile::exists(third));
}

void TestComposerActions::pastedFilesAreOfferedAndPlainTextIsNot()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QSignalSpy files(f.model.get(), &MessageListModel::showSendFilesDialog);
    QSignalSpy pictures(f.model.get(), &MessageListModel::showSendImageDialog);
    QClipboard *clipboard = QGuiApplication::clipboard();

    clipboard->setText(QStringLiteral("just words"));
    // False means the model took nothing, which leaves the text to the caller.
    QVERIFY(!f.model->paste());

    // A picture that comes with a text (a copied table) pastes as the text, unless somebody
    // asks which of the two goes, for the shown chat.
    auto *both = new QMimeData;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    both->setImageData(picture);
    both->setText(QStringLiteral("A1\tB1"));
    // The clipboard takes ownership of the data, so the test does not delete it.
    clipboard->setMimeData(both);
    QVERIFY(!f.model->paste());
    QSignalSpy asked(f.model.get(), &MessageListModel::showImageTextPasteChooser);
    QString askedText;
    QString askedChat;
    // Answering true makes paste() ask for the chooser and report the paste as handled. The hook
    // receives the clipboard content and the shown conversation, both noted here for the checks
    // below.
    f.offerTextOrPicture = [&](const QMimeData *content, const ks::chat::IConversationPtr &chat) {
        askedText = content->text();
        askedChat = chat ? chat->GetAccount() : QString();
        return true;
    };
    QVERIFY(f.model->paste());
    QCOMPARE(asked.count(), 1);
    QCOMPARE(askedText, QStringLiteral("A1\tB1"));
    QCOMPARE(askedChat, MessageFixture::kPrivate);
    // Removed so that the following pastes run without the question.
    f.offerTextOrPicture = nullptr;

    const QString path =
        ActionsWriteFile(f.home.path() + QStringLiteral("/notes.txt"), QByteArray("notes"));
    auto *urls = new QMimeData;
    urls->setUrls({ QUrl::fromLocalFile(path) });
    clipboard->setMimeData(urls);
    QVERIFY(f.model->paste());
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.first().first().value<QList<QUrl>>(), QList<QUrl> { QUrl::fromLocalFile(path) });

    auto *remote = new QMimeData;
    remote->setUrls({ QUrl(QStringLiteral("https://example.org/notes.txt")) });
    clipboard->setMimeData(remote);
    // The URL is not a local file, so there is nothing to upload; the count of 1 below still comes
    // from notes.txt.
    QVERIFY(!f.model->paste());
    QCOMPARE(files.count(), 1);
    // Covers the picture with text too: neither of its two pastes went on to the picture dialog.
    QCOMPARE(pictures.count(), 0);
}

void TestComposerActions::smsOnlyInAnSmsConversationAndFaxGoesToTheController()
{
    MessageFixture f;
    QVERIFY(f.SignIn());
    QVERIFY(f.Open(MessageFixture::kPrivate));
    QVERIFY(!f.model->isSmsConversation());
    // The number is well formed; the send is refused because of the kind of the open conversation,
    // and the service must have received nothing.
    QVERIFY(!f.model->sendSms(QStringLiteral("hello"), QStringLiteral("+74951234567")));
    QVERIFY(f.service.ChatMessages(MessageFixture::kPrivate, MessageFixture::kBob).isEmpty());
    f.model->sendFax(QStringLiteral(" +74957654321 "));
    // The number is trimmed first. The space after it in the expected entry is the separator
    // before the conversation's account.
    QCOMPARE(f.faxes, QStringList { QStringLiteral("+74957654321 ") + MessageFixture::kPrivate });
    f.model->sendFax(QStringLiteral("  "));
    // Only spaces leave no number after trimming, so no second fax is recorded.
    QCOMPARE(f.faxes.size(), 1);

    ks::chat::test::ConversationRecord sms;
    sms.account = QStringLiteral("sms-bob");
    sms.kind = ks::chat::IConversation::Sms;
    sms.number = QStringLiteral("+74951234567");
    sms.roles = { { MessageFixture::kBob, QStringLiteral("member") } };
    f.service.AddConversation(sms);
    // The conversation is added to the service after sign-in, so the client learns of it later;
    // opening it before that would fail.
    QVERIFY(QTest::qWaitFor([&] { return f.Conversation(sms.account) != nullptr; }, 5000));
    QVERIFY(f.Open(sms.account));
    QVERIFY(f.model->isSmsConversation());
    QCOMPARE(f.model->conversationNumber(), sms.number);
    // The text is trimmed before sending, as the check on the stored message shows: " hello "
    // arrives as "hello".
    QVERIFY(f.model->sendSms(QStringLiteral(" hello "), sms.number));
    QVERIFY(QTest::qWaitFor(
        [&] { return !f.service.ChatMessages(sms.account, MessageFixture::kBob).isEmpty(); },
        5000));
    QCOMPARE(f.service.ChatMessages(sms.account, MessageFixture::kBob)
                 .last()
                 .value(QStringLiteral("text"))
                 .toString(),
        QStringLiteral("hello"));
    // Refused while the chat service is down.
    f.chatAvailable = false;
    QVERIFY(!f.model->sendSms(QStringLiteral("later"), sms.number));
}

// The clipboard and images need a GUI application object, which QTEST_GUILESS_MAIN would not
// create.
QTEST_MAIN(TestComposerActions)
#include "tst_composeractions.moc"
