// The popup message window: its form, plain-text message and click signal.
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "ksgui/menus/commonpopupmessagewidget.h"

using common::gui::ext::CommonPopupMessageWidget;

// Runs against real popup objects and reaches the label inside by its object name, since the popup
// hands out no pointer to it here. Renaming mainVerticalLayout or messageTextLabel in the form
// therefore breaks these tests.
class TestPopupMessage : public QObject
{
    Q_OBJECT

private slots:
    void buildsItsForm()
    {
        QWidget owner;
        CommonPopupMessageWidget popup(&owner);
        QCOMPARE(popup.objectName(), QStringLiteral("CommonPopupMessageFrame"));
        QCOMPARE(popup.size(), QSize(240, 32));
        QCOMPARE(popup.frameShape(), QFrame::Box);
        QCOMPARE(popup.frameShadow(), QFrame::Plain);
        // The flags word holds the window type together with hints such as the frameless bit.
        // Masking leaves just the type, so the comparison is exact and the hint is tested
        // separately below.
        QCOMPARE(popup.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(popup.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(popup.windowTitle().isEmpty());

        auto *layout = popup.findChild<QVBoxLayout *>(QStringLiteral("mainVerticalLayout"));
        QVERIFY(layout);
        QCOMPARE(layout->spacing(), 0);
        QCOMPARE(layout->contentsMargins(), QMargins());
        auto *label = popup.findChild<QLabel *>(QStringLiteral("messageTextLabel"));
        QVERIFY(label);
        QVERIFY(label->wordWrap());
        QVERIFY(label->text().isEmpty());
    }

    void showsTheMessageAsPlainText()
    {
        CommonPopupMessageWidget popup(nullptr);
        // The markup has to come back with its tags. A label left on automatic format detection
        // would render this string as bold and italic text instead.
        popup.SetMessageText(QStringLiteral("<b>Call</b> from <i>Bob</i>"));
        QCOMPARE(popup.GetMessageText(), QStringLiteral("<b>Call</b> from <i>Bob</i>"));
        auto *label = popup.findChild<QLabel *>(QStringLiteral("messageTextLabel"));
        QCOMPARE(label->textFormat(), Qt::PlainText);

        QFont font = popup.GetMessageFont();
        font.setPointSize(17);
        popup.SetMessageFont(font);
        QCOMPARE(popup.GetMessageFont().pointSize(), 17);
    }

    void pressOnTheMessageIsAClick()
    {
        CommonPopupMessageWidget popup(nullptr);
        popup.SetMessageText(QStringLiteral("New message"));
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QSignalSpy clicks(&popup, &CommonPopupMessageWidget::messageClick);
        auto *label = popup.findChild<QLabel *>(QStringLiteral("messageTextLabel"));

        // The press alone must raise the count to 1. After that the release may add nothing and a
        // whole right click adds one more, which gives the 2 checked below, so the mouse button
        // does not matter.
        QTest::mousePress(label, Qt::LeftButton, {}, label->rect().center());
        QCOMPARE(clicks.count(), 1);
        QTest::mouseRelease(label, Qt::LeftButton, {}, label->rect().center());
        QTest::mouseClick(label, Qt::RightButton, {}, label->rect().center());
        QCOMPARE(clicks.count(), 2);
        // Presses elsewhere on the window are not on the message.
        QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(0, 0));
        QCOMPARE(clicks.count(), 2);
    }
};

QTEST_MAIN(TestPopupMessage)
#include "tst_popupmessage.moc"
