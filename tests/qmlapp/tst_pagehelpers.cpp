/*
 * Tests the paste chooser, the cursor wrapper and the login page's manager without a real window
 * or login. The paste tests give the chooser a Sender whose callbacks write into a local record,
 * then compare that record with the expectations of the data row. The login test puts a UiGlue and
 * a test client behind one context, calls the page's actions and reads back what the client and
 * the glue's signal recorded. A record has to outlive the chooser whose callbacks write to it.
 */
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtGui/QImage>

#include "callfixture.h"
#include "libks/webservices/weblinks.h"
#include "models/glue/uiglue.h"
#include "qmlapp/services/cursorwrapper.h"
#include "qmlapp/services/imagetextpastechooser.h"
#include "qmlapp/services/loginmanager.h"

using QmlApp::ImageTextPasteChooser;

namespace {

// The 8 by 6 size is what the send test later expects from the written file, so the two have to
// change together.
QImage PagehelpersPicture()
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

struct PagehelpersSent
{
    QStringList texts;
    QList<QUrl> files;
    QStringList comments;
    // What a sent picture held when it was handed over.
    QImage picture;
};

// The callbacks hold a reference to the record, so a test declares it before the chooser that
// keeps them. The conversation argument is ignored.
ImageTextPasteChooser::Sender PagehelpersSender(PagehelpersSent &sent)
{
    ImageTextPasteChooser::Sender sender;
    sender.sendFiles = [&sent](const ks::chat::IConversationPtr &, const QList<QUrl> &files,
                           const QString &comment) {
        sent.files += files;
        sent.comments.append(comment);
        // The file is loaded during the hand-over, which shows that it was already complete at
        // that moment. A file that cannot be read gives a null image, and its 0 by 0 size then
        // fails the comparison with 8 by 6.
        if (!files.isEmpty())
            sent.picture = QImage(files.first().toLocalFile());
    };
    sender.sendMessage = [&sent](const ks::chat::IConversationPtr &, const QString &text) {
        sent.texts.append(text);
    };
    return sender;
}

} // namespace

class TestPageHelpers : public QObject
{
    Q_OBJECT

private slots:
    void onlyTextWithPictureIsOffered_data();
    void onlyTextWithPictureIsOffered();
    void pasteIsSentAsTheChosenKind_data();
    void pasteIsSentAsTheChosenKind();
    void newPasteResetsTheChoiceAndTellsOnlyChanges();
    void cursorWrapperFollowsOnlyWhileActive();
    void loginPageActionsReachTheirServices();
};

void TestPageHelpers::onlyTextWithPictureIsOffered_data()
{
    QTest::addColumn<bool>("text");
    QTest::addColumn<bool>("image");
    QTest::addColumn<bool>("urls");
    QTest::addColumn<bool>("offered");
    QTest::newRow("text and picture") << true << true << false << true;
    // Same text and picture as the row above; the file list alone turns the offer off.
    QTest::newRow("with a file list") << true << true << true << false;
    QTest::newRow("text only") << true << false << false << false;
    QTest::newRow("picture only") << false << true << false << false;
}

void TestPageHelpers::onlyTextWithPictureIsOffered()
{
    QFETCH(bool, text);
    QFETCH(bool, image);
    QFETCH(bool, urls);
    QMimeData data;
    if (text)
        data.setText(QStringLiteral("caption"));
    if (image)
        data.setImageData(PagehelpersPicture());
    if (urls)
        data.setUrls({ QUrl::fromLocalFile(QStringLiteral("/tmp/a.png")) });
    QTEST(ImageTextPasteChooser::hasTextAndImage(&data), "offered");
    // A null pointer is a valid question and is answered with no.
    QVERIFY(!ImageTextPasteChooser::hasTextAndImage(nullptr));
}

void TestPageHelpers::pasteIsSentAsTheChosenKind_data()
{
    QTest::addColumn<bool>("byPicture");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("files");
    // The pasted text is left out here: "caption" reaches no message, and "look" travels as the
    // comment of the single file.
    QTest::newRow("picture with comment") << true << "look" << QStringList() << 1;
    // Comment and pasted text go out as two messages, the comment first. With an empty comment, as
    // in the next row, the pasted text is the only message and no empty one precedes it.
    QTest::newRow("text with comment") << false << "look" << QStringList { "look", "caption" } << 0;
    QTest::newRow("text without comment") << false << "" << QStringList { "caption" } << 0;
}

void TestPageHelpers::pasteIsSentAsTheChosenKind()
{
    QFETCH(bool, byPicture);
    QFETCH(QString, comment);
    PagehelpersSent sent;
    ImageTextPasteChooser chooser(PagehelpersSender(sent), nullptr);
    QMimeData data;
    data.setText(QStringLiteral("caption"));
    data.setImageData(PagehelpersPicture());
    chooser.reset();
    chooser.setMimeData(&data);
    chooser.setSendByPicture(byPicture);
    chooser.setComment(comment);
    chooser.send();
    QTEST(sent.texts, "texts");
    QTEST(int(sent.files.size()), "files");
    // A text send leaves the file list empty, so first() below may be reached only in the picture
    // row.
    if (!byPicture)
        return;
    // The single entry also proves that sendFiles ran exactly once.
    QCOMPARE(sent.comments, QStringList { comment });
    const QFileInfo file(sent.files.first().toLocalFile());
    QVERIFY(file.fileName().startsWith(QStringLiteral("pic_")));
    QCOMPARE(file.suffix(), QStringLiteral("png"));
    QCOMPARE(sent.picture.size(), QSize(8, 6));
    // Still there for the upload that reads it later.
    QVERIFY(file.exists());
}

void TestPageHelpers::newPasteResetsTheChoiceAndTellsOnlyChanges()
{
    PagehelpersSent sent;
    ImageTextPasteChooser chooser(PagehelpersSender(sent), nullptr);
    QSignalSpy images(&chooser, &ImageTextPasteChooser::imageChanged);
    QSignalSpy texts(&chooser, &ImageTextPasteChooser::textChanged);
    QSignalSpy kinds(&chooser, &ImageTextPasteChooser::sendByPictureChanged);
    QMimeData data;
    data.setText(QStringLiteral("caption"));
    data.setImageData(PagehelpersPicture());
    chooser.setMimeData(&data);
    // Setting the same data again must stay silent, so both spies still hold one signal.
    chooser.setMimeData(&data);
    QCOMPARE(images.size(), 1);
    QCOMPARE(texts.size(), 1);
    chooser.setSendByPicture(false);
    chooser.setComment(QStringLiteral("old"));
    chooser.reset();
    // Sending by picture is the default that reset restores, together with an empty comment.
    QVERIFY(chooser.sendByPicture());
    QVERIFY(chooser.comment().isEmpty());
    // One signal for true to false in the setter and one for false to true in reset. This also
    // relies on a new chooser starting with the picture choice.
    QCOMPARE(kinds.size(), 2);
}

void TestPageHelpers::cursorWrapperFollowsOnlyWhileActive()
{
    QmlApp::CursorWrapper cursor;
    QSignalSpy active(&cursor, &QmlApp::CursorWrapper::activeChanged);
    cursor.setActive(true);
    // The repeated value must not signal: true, true, false leaves the spy at 1, 1 and then 2.
    cursor.setActive(true);
    QCOMPARE(active.size(), 1);
    // Without a window there is no screen to read the cursor on.
    QCOMPARE(cursor.pos(), QPoint(-1, -1));
    // Switching off is a change again and brings the second signal.
    cursor.setActive(false);
    QCOMPARE(active.size(), 2);
}

void TestPageHelpers::loginPageActionsReachTheirServices()
{
    Glue::UiGlue ui;
    calltest::Client client;
    calltest::Context context(client);
    // The glue has to be in the context before OpenSettings is called, because the tab request is
    // expected to arrive there.
    context.uiGiven = &ui;
    QmlApp::LoginManager manager(&context);
    QSignalSpy tabs(&ui, &Glue::UiGlue::tabChanged);

    manager.OpenHelpUrl();
    manager.OpenMoreAboutProductUrl();
    manager.OpenSettings();
    // The order follows the calls: help first, product page second. OpenSettings adds no address,
    // since it goes to the glue.
    QCOMPARE(client.opened(),
        (QList<QUrl> { QUrl(ks::links::LoginHelpUrl()), QUrl(ks::links::ClientProductUrl()) }));
    // Only the help action is counted; the product and settings actions leave no event here.
    QCOMPARE(client.events(), QStringList { QStringLiteral("login/LoginClickHelp") });
    QCOMPARE(tabs.size(), 1);
    QCOMPARE(tabs.first().at(0).value<settings::MainWindowTab>(), settings::MainWindowTab_Settings);
    QCOMPARE(tabs.first().at(1).toBool(), false);
    // Without a login object a sign-in goes nowhere, and says nothing.
    manager.Login(QStringLiteral("alice"), QStringLiteral("secret"));
}

QTEST_MAIN(TestPageHelpers)
#include "tst_pagehelpers.moc"
