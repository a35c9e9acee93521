#include <QtTest/QtTest>

#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextBrowser>

#include <functional>

#include "ksgui/dialogs/messagedialog.h"
#include "ksgui/widgets/wordwrappingcheckbox.h"

using common::gui::dialogs::MessageDialog;

namespace {

const QString kCheckBoxText = QStringLiteral("больше не спрашивать");

QLabel *ImageLabel(MessageDialog &dialog)
{
    return dialog.findChild<QLabel *>(QStringLiteral("imageLabel"));
}

QTextBrowser *Body(MessageDialog &dialog)
{
    return dialog.findChild<QTextBrowser *>(QStringLiteral("textLabel"));
}

// Runs the action once the dialog's modal loop shows it, then returns exec()'s result.
int ExecWith(MessageDialog &dialog, const std::function<void()> &action)
{
    QTimer::singleShot(0, &dialog, [&dialog, action]() {
        QTRY_VERIFY(dialog.isVisible());
        action();
    });
    return dialog.exec();
}

class Translator : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "MessageDialog") == 0 &&
            QString::fromUtf8(sourceText) == kCheckBoxText)
            return QStringLiteral("Don't ask again");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class TestMessageDialog : public QObject
{
    Q_OBJECT

private slots:
    void builtForm();
    void execResults_data();
    void execResults();
    void refusesWhileParentShowsAnotherDialog();
    void typeAndIconProperties_data();
    void typeAndIconProperties();
    void buttonTypeAndText();
    void defaultButtonFollowsButtons();
    void outsideTextStaysPlain();
    void explicitRichTextKeepsLinks();
    void pressOnBodyReportsLink();
    void longBodyGrowsWithoutScrolling();
    void replacingCheckBox();
    void checkBoxInContentColumn();
    void languageChangeRetranslatesCheckBox();
};

void TestMessageDialog::builtForm()
{
    MessageDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("MessageDialog"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog.standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(dialog.defaultButton(), dialog.button(QDialogButtonBox::Ok));
    QVERIFY(dialog.checkBox()->isHidden());
    QCOMPARE(dialog.checkBox()->text(), kCheckBoxText);
    QVERIFY(ImageLabel(dialog)->isHidden());
    QCOMPARE(ImageLabel(dialog)->property("type").toString(), QString());
    QCOMPARE(ImageLabel(dialog)->property("icon").toString(), QString());

    QTextBrowser *body = Body(dialog);
    QVERIFY(body->isReadOnly());
    QVERIFY(!body->openLinks());
    QCOMPARE(body->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(body->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(body->document()->documentMargin(), 0.0);
    for (const char *name :
        { "mainFrame", "headerFrame", "imageFrame", "contentFrame", "buttonsFrame" })
        QVERIFY2(dialog.findChild<QFrame *>(QString::fromLatin1(name)), name);
}

void TestMessageDialog::execResults_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("OK") << "ok" << int(QDialogButtonBox::Ok) << true;
    QTest::newRow("Cancel") << "cancel" << int(QDialogButtonBox::Cancel) << true;
    QTest::newRow("Escape") << "escape" << int(QDialogButtonBox::Close) << false;
    QTest::newRow("button with text and role") << "custom" << 0 << true;
    QTest::newRow("accepted by other means") << "accept" << int(QDialogButtonBox::Ok) << false;
}

void TestMessageDialog::execResults()
{
    QFETCH(QString, action);
    QFETCH(int, expected);
    QFETCH(bool, clicked);

    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MessageDialog dialog(&window);
    QPushButton *custom =
        dialog.addButton(QStringLiteral("Call back"), QDialogButtonBox::ActionRole);

    const int result = ExecWith(dialog, [&]() {
        if (action == QLatin1String("ok"))
            dialog.button(QDialogButtonBox::Ok)->click();
        else if (action == QLatin1String("cancel"))
            dialog.button(QDialogButtonBox::Cancel)->click();
        else if (action == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (action == QLatin1String("custom"))
            custom->click();
        else
            dialog.accept();
    });
    QCOMPARE(result, expected);
    QCOMPARE(dialog.clickedButton() != nullptr, clicked);
    QVERIFY(!dialog.isVisible());

    // A second run starts without the clicked button of the first.
    const int again = ExecWith(dialog, [&]() { dialog.reject(); });
    QCOMPARE(again, int(QDialogButtonBox::Close));
    QVERIFY(!dialog.clickedButton());
}

void TestMessageDialog::refusesWhileParentShowsAnotherDialog()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QDialog other(&window);
    other.show();

    MessageDialog dialog(&window);
    bool shown = false;
    QTimer::singleShot(0, &dialog, [&]() {
        shown = dialog.isVisible();
        dialog.reject();
    });
    QCOMPARE(dialog.exec(), 0x200000);
    QVERIFY(!dialog.isVisible());
    QCoreApplication::processEvents();
    QVERIFY(!shown);

    // A hidden sibling dialog does not stand in the way.
    other.hide();
    QCOMPARE(ExecWith(dialog, [&]() { dialog.button(QDialogButtonBox::Ok)->click(); }),
        int(QDialogButtonBox::Ok));
}

void TestMessageDialog::typeAndIconProperties_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("iconText");
    QTest::newRow("0") << 0 << ""
                       << "";
    QTest::newRow("1") << 1 << "information"
                       << "information";
    QTest::newRow("2") << 2 << "warning"
                       << "warning";
    QTest::newRow("3") << 3 << "critical"
                       << "critical";
    QTest::newRow("4") << 4 << ""
                       << "question";
    QTest::newRow("5") << 5 << ""
                       << "delete";
    QTest::newRow("9") << 9 << ""
                       << "";
}

void TestMessageDialog::typeAndIconProperties()
{
    QFETCH(int, value);
    QFETCH(QString, typeText);
    QFETCH(QString, iconText);

    MessageDialog dialog;
    dialog.setIcon(MessageDialog::QuestionIcon);
    dialog.setType(value);
    dialog.setIcon(value);
    QCOMPARE(dialog.type(), value);
    QCOMPARE(dialog.icon(), value);
    QLabel *image = ImageLabel(dialog);
    QCOMPARE(image->property("type").toString(), typeText);
    QCOMPARE(image->property("icon").toString(), iconText);
    QCOMPARE(image->isHidden(), iconText.isEmpty());
}

void TestMessageDialog::buttonTypeAndText()
{
    MessageDialog dialog;
    dialog.setButtonType(QDialogButtonBox::Ok, MessageDialog::PrimaryButton);
    dialog.setButtonType(QDialogButtonBox::Cancel, MessageDialog::WarningButton);
    QCOMPARE(dialog.button(QDialogButtonBox::Ok)->property("buttonStyle").toString(),
        QStringLiteral("primary"));
    QCOMPARE(dialog.button(QDialogButtonBox::Cancel)->property("buttonStyle").toString(),
        QStringLiteral("warning"));

    // Buttons the box lacks are left alone.
    dialog.setButtonType(QDialogButtonBox::Yes, MessageDialog::PrimaryButton);
    dialog.setButtonText(QDialogButtonBox::Yes, QStringLiteral("Yes!"));
    QVERIFY(!dialog.button(QDialogButtonBox::Yes));
    QCOMPARE(dialog.buttons().size(), 2);

    dialog.setButtonText(QDialogButtonBox::Ok, QStringLiteral("Delete"));
    QCOMPARE(dialog.button(QDialogButtonBox::Ok)->text(), QStringLiteral("Delete"));
    QCOMPARE(dialog.standardButton(dialog.button(QDialogButtonBox::Ok)), QDialogButtonBox::Ok);
    QCOMPARE(dialog.buttonRole(dialog.button(QDialogButtonBox::Ok)), QDialogButtonBox::AcceptRole);
}

void TestMessageDialog::defaultButtonFollowsButtons()
{
    MessageDialog dialog;
    dialog.setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(dialog.defaultButton(), dialog.buttons().first());

    QPushButton *no = dialog.button(QDialogButtonBox::No);
    dialog.setDefaultButton(no);
    QCOMPARE(dialog.defaultButton(), no);
    dialog.addButton(QDialogButtonBox::Help);
    QCOMPARE(dialog.defaultButton(), no);

    dialog.setDefaultButton(QDialogButtonBox::Ok);
    QVERIFY(!dialog.defaultButton());

    // Shown, the default button gets the focus.
    dialog.setDefaultButton(no);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    QTRY_COMPARE(QApplication::focusWidget(), no);

    // Accepted without a click, the dialog reports the default button.
    const int result = ExecWith(dialog, [&]() { dialog.accept(); });
    QCOMPARE(result, int(QDialogButtonBox::No));
}

void TestMessageDialog::outsideTextStaysPlain()
{
    MessageDialog dialog;
    const QString remote = QStringLiteral("<b>Mallory</b> <img src=\"x\">");
    const QString message = QStringLiteral("<a href=\"https://evil.example\">click</a> now");
    dialog.setText(remote);
    dialog.setDetailedText(message);

    auto *header = dialog.findChild<QLabel *>(QStringLiteral("headerLabel"));
    QCOMPARE(header->textFormat(), Qt::PlainText);
    QCOMPARE(dialog.text(), remote);
    QCOMPARE(dialog.detailedText(), message);
    QVERIFY(Body(dialog)->document()->toPlainText().contains(QStringLiteral("<a href")));
}

void TestMessageDialog::explicitRichTextKeepsLinks()
{
    MessageDialog dialog;
    dialog.setDetailedText(
        QStringLiteral("See <a href=\"https://help.example\">help</a>."), Qt::RichText);
    QCOMPARE(dialog.detailedText(), QStringLiteral("See help."));
}

void TestMessageDialog::pressOnBodyReportsLink()
{
    MessageDialog dialog;
    dialog.setDetailedText(QStringLiteral("<a href=\"https://help.example\">help</a> and more "
                                          "words after the link"),
        Qt::RichText);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QSignalSpy links(&dialog, &MessageDialog::linkActivated);
    QTextBrowser *body = Body(dialog);
    QTextCursor cursor(body->document());
    cursor.setPosition(1);
    const QPoint onLink = body->cursorRect(cursor).center();
    QTest::mousePress(body->viewport(), Qt::LeftButton, {}, onLink);
    QTest::mouseRelease(body->viewport(), Qt::LeftButton, {}, onLink);
    QCOMPARE(links.count(), 1);
    QCOMPARE(links.at(0).at(0).toString(), QStringLiteral("https://help.example"));

    cursor.movePosition(QTextCursor::End);
    const QPoint offLink = body->cursorRect(cursor).center() + QPoint(2, 0);
    QTest::mousePress(body->viewport(), Qt::LeftButton, {}, offLink);
    QCOMPARE(links.count(), 2);
    QCOMPARE(links.at(1).at(0).toString(), QString());
    QTest::mouseRelease(body->viewport(), Qt::LeftButton, {}, offLink);

    QTest::mousePress(body->viewport(), Qt::RightButton, {}, onLink);
    QCOMPARE(links.count(), 2);
}

void TestMessageDialog::longBodyGrowsWithoutScrolling()
{
    MessageDialog shortDialog;
    shortDialog.setText(QStringLiteral("Title"));
    shortDialog.setDetailedText(QStringLiteral("One line."));
    shortDialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shortDialog));

    MessageDialog longDialog;
    longDialog.setText(QStringLiteral("Title"));
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("Line %1 of a long server message.").arg(i);
    longDialog.setDetailedText(lines.join(QLatin1Char('\n')));
    longDialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&longDialog));

    QTextBrowser *body = Body(longDialog);
    QTRY_VERIFY(longDialog.height() > shortDialog.height() + 20 * body->fontMetrics().height());
    QCOMPARE(body->height(), int(body->document()->size().height()));
    QVERIFY(!body->verticalScrollBar()->isVisible());
}

void TestMessageDialog::replacingCheckBox()
{
    MessageDialog dialog;
    QPointer<QCheckBox> old = dialog.checkBox();
    QLayout *row = old->parentWidget()->layout();
    const int index = row->indexOf(old);

    auto *mine = new QCheckBox(QStringLiteral("Remember the choice"));
    dialog.setCheckBox(mine);
    QVERIFY(old.isNull());
    QCOMPARE(dialog.checkBox(), mine);
    QCOMPARE(row->indexOf(mine), index);
    QCOMPARE(mine->parentWidget(), row->parentWidget());
}

void TestMessageDialog::checkBoxInContentColumn()
{
    MessageDialog dialog;
    dialog.checkBox()->show();
    dialog.checkBox()->setChecked(true);
    QPointer<QCheckBox> old = dialog.checkBox();
    dialog.setCheckBoxPositionCenter();

    auto *wrapping = qobject_cast<common::gui::ext::WordWrappingCheckBox *>(dialog.checkBox());
    QVERIFY(wrapping);
    QVERIFY(old.isNull());
    QVERIFY(wrapping->isChecked());
    QCOMPARE(wrapping->Label()->text(), kCheckBoxText);
    auto *content = dialog.findChild<QFrame *>(QStringLiteral("contentFrame"));
    QCOMPARE(content->layout()->indexOf(wrapping), 1);
    QVERIFY(Body(dialog)->isHidden());
    QVERIFY(!wrapping->isHidden());

    // Asking again changes nothing.
    dialog.setCheckBoxPositionCenter();
    QCOMPARE(dialog.checkBox(), wrapping);
}

void TestMessageDialog::languageChangeRetranslatesCheckBox()
{
    MessageDialog dialog;
    Translator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QTRY_COMPARE(dialog.checkBox()->text(), QStringLiteral("Don't ask again"));
    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE(dialog.checkBox()->text(), kCheckBoxText);
}

QTEST_MAIN(TestMessageDialog)
#include "tst_messagedialog.moc"
