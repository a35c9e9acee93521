#include <QtTest/QtTest>

#include <QtGui/QEnterEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTextEdit>

#include "ksgui/widgets/widgethoverwatcher.h"

using common::gui::ext::WidgetHoverWatcher;

namespace {

void SendEnter(QWidget *widget)
{
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(widget, &event);
}

void SendPlain(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TestHoverWatcher : public QObject
{
    Q_OBJECT

private slots:
    void hoverFollowsMouse();
    void styleSheetSeesHover();
    void textEditWatchedThroughViewport();
};

void TestHoverWatcher::hoverFollowsMouse()
{
    QLabel label(QStringLiteral("Contact"));
    new WidgetHoverWatcher(&label);
    QVERIFY(!label.property("hover").isValid());

    SendEnter(&label);
    QCOMPARE(label.property("hover"), QVariant(true));
    SendPlain(&label, QEvent::Leave);
    QCOMPARE(label.property("hover"), QVariant(false));

    // Without mouse tracking only moves with a button held reach the widget.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), label.mapToGlobal(QPointF(2, 2)),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&label, &move);
    QCOMPARE(label.property("hover"), QVariant(true));

    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    SendEnter(&label);
    label.hide();
    QCOMPARE(label.property("hover"), QVariant(false));
}

void TestHoverWatcher::styleSheetSeesHover()
{
    QLabel label(QStringLiteral("Contact"));
    label.setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 255); }"
                                       "QLabel[hover=\"true\"] { color: rgb(255, 0, 0); }"));
    new WidgetHoverWatcher(&label);
    label.ensurePolished();
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    SendEnter(&label);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    SendPlain(&label, QEvent::Leave);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

void TestHoverWatcher::textEditWatchedThroughViewport()
{
    QTextEdit edit;
    new WidgetHoverWatcher(&edit);
    SendEnter(edit.viewport());
    QCOMPARE(edit.property("hover"), QVariant(true));
    SendPlain(edit.viewport(), QEvent::Leave);
    QCOMPARE(edit.property("hover"), QVariant(false));
}

QTEST_MAIN(TestHoverWatcher)
#include "tst_hoverwatcher.moc"
