/*
 * Feeds made-up mouse events to the title bar of a frameless window and checks how
 * WidgetMoveHandler moves, maximises and restores that window. The events are handed straight to
 * the title bar, so the real pointer plays no part. The window starts at (100, 100) with 400 by
 * 300 pixels, and the expected positions are counted from there. Moves and state changes may take
 * effect later, so they are awaited, while tests that expect no change first let pending events
 * run.
 */
#include <QtTest/QtTest>

#include <QtGui/QScreen>
#include <QtWidgets/QVBoxLayout>

#include "ksgui/windows/widgetmovehandler.h"

using common::gui::ext::WidgetMoveHandler;

namespace {

// Delivers the event synchronously. As in Qt's own events, a move has no causing button, while
// "buttons" holds those that are down once the event has happened.
void Send(QWidget *widget, QEvent::Type type, const QPoint &pos, const QPoint &globalPos,
    Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, globalPos, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A frameless window with a title bar across its top.
struct DragWindow
{
    QWidget window { nullptr, Qt::FramelessWindowHint };
    QWidget *titleBar = nullptr;

    explicit DragWindow(Qt::WindowFlags extra = {})
    {
        // Done before the window is shown, because setWindowFlags hides a visible window.
        window.setWindowFlags(window.windowFlags() | extra);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        titleBar = new QWidget(&window);
        titleBar->setFixedHeight(30);
        layout->addWidget(titleBar);
        layout->addStretch();
        window.setGeometry(100, 100, 400, 300);
        new WidgetMoveHandler(&window, titleBar);
    }

    bool Show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    void Press(const QPoint &pos)
    {
        Send(titleBar, QEvent::MouseButtonPress, pos, titleBar->mapToGlobal(pos), Qt::LeftButton);
    }
    // Takes a screen position, unlike Press. The title bar travels with the window during a drag,
    // so the local position has to be worked out afresh for each event.
    void MoveTo(const QPoint &globalPos)
    {
        Send(titleBar, QEvent::MouseMove, titleBar->mapFromGlobal(globalPos), globalPos,
            Qt::LeftButton);
    }
    void Release(const QPoint &globalPos)
    {
        // No button is passed as held, since the left one is already up when its release is
        // reported.
        Send(titleBar, QEvent::MouseButtonRelease, titleBar->mapFromGlobal(globalPos), globalPos,
            Qt::NoButton);
    }
    void DoubleClick()
    {
        const QPoint pos(10, 10);
        Send(
            titleBar, QEvent::MouseButtonDblClick, pos, titleBar->mapToGlobal(pos), Qt::LeftButton);
    }
};

} // namespace

class TestWidgetMoveHandler : public QObject
{
    Q_OBJECT

private slots:
    void draggingTitleBarMovesWindow();
    void pressOutsideHandleStartsNoDrag();
    void doubleClickMaximisesAndRestores();
    void doubleClickWithoutMaximiseHintDoesNothing();
    void draggingMaximisedWindowRestoresUnderCursor();
};

void TestWidgetMoveHandler::draggingTitleBarMovesWindow()
{
    DragWindow w;
    QVERIFY(w.Show());
    const QPoint start = w.titleBar->mapToGlobal(QPoint(50, 10));
    w.Press(QPoint(50, 10));
    w.MoveTo(start + QPoint(30, 20));
    QTRY_COMPARE(w.window.pos(), QPoint(130, 120));
    // The offset counts from the press point and not from the previous move: 100 + 40 gives x =
    // 140, whereas adding up both moves would give 170.
    w.MoveTo(start + QPoint(40, 20));
    QTRY_COMPARE(w.window.pos(), QPoint(140, 120));

    w.Release(start + QPoint(40, 20));
    // This move still reports the left button as held, so the handler must have noted the release
    // itself to leave the window alone.
    w.MoveTo(start + QPoint(200, 200));
    QCoreApplication::processEvents();
    QCOMPARE(w.window.pos(), QPoint(140, 120));
}

void TestWidgetMoveHandler::pressOutsideHandleStartsNoDrag()
{
    DragWindow w;
    QVERIFY(w.Show());
    // A press whose screen position lies outside the title bar (a grabbed mouse, say).
    const QPoint outside = w.titleBar->mapToGlobal(QPoint(50, 100));
    // The title bar is 30 pixels high, so y = 100 lies below it although the event is still
    // delivered to it.
    Send(w.titleBar, QEvent::MouseButtonPress, QPoint(50, 100), outside, Qt::LeftButton);
    w.MoveTo(outside + QPoint(30, 30));
    QCoreApplication::processEvents();
    QCOMPARE(w.window.pos(), QPoint(100, 100));
}

void TestWidgetMoveHandler::doubleClickMaximisesAndRestores()
{
    DragWindow w(Qt::WindowMaximizeButtonHint);
    QVERIFY(w.Show());
    w.DoubleClick();
    QTRY_VERIFY(w.window.isMaximized());
    w.DoubleClick();
    QTRY_VERIFY(!w.window.isMaximized());
}

void TestWidgetMoveHandler::doubleClickWithoutMaximiseHintDoesNothing()
{
    DragWindow w;
    QVERIFY(w.Show());
    w.DoubleClick();
    QCoreApplication::processEvents();
    QVERIFY(!w.window.isMaximized());
    QCOMPARE(w.window.geometry(), QRect(100, 100, 400, 300));
}

void TestWidgetMoveHandler::draggingMaximisedWindowRestoresUnderCursor()
{
    DragWindow w(Qt::WindowMaximizeButtonHint);
    QVERIFY(w.Show());
    w.window.showMaximized();
    // Maximising may take a while. The width must have grown past 400 before it is measured, or
    // the press point would be computed from the old size.
    QTRY_VERIFY(w.window.width() > 400);
    const int maximisedWidth = w.titleBar->width();

    // Grab the title bar three quarters across.
    const QPoint pressPos(maximisedWidth * 3 / 4, 10);
    const QPoint pressGlobal = w.titleBar->mapToGlobal(pressPos);
    w.Press(pressPos);
    w.MoveTo(pressGlobal + QPoint(5, 5));
    QTRY_VERIFY(!w.window.isMaximized());
    // The layout has no margins, so the title bar is as wide as the window and returns to 400. The
    // next move relies on that width being in place.
    QTRY_COMPARE(w.titleBar->width(), 400);

    const QPoint cursor = pressGlobal + QPoint(10, 40);
    w.MoveTo(cursor);
    // The point under the cursor is still three quarters across the (restored) title bar;
    // the last move left the press point 5 pixels further right.
    const int grabbedX = (pressPos.x() + 5) * 400 / maximisedWidth;
    // With a maximised width of 1920, the press is at x = 1440 and the grabbed point at 1445 * 400
    // / 1920 = 301. That point of the window has to be at the cursor's x.
    QTRY_COMPARE(w.window.mapToGlobal(QPoint(grabbedX, 0)).x(), cursor.x());
}

QTEST_MAIN(TestWidgetMoveHandler)
#include "tst_widgetmovehandler.moc"
