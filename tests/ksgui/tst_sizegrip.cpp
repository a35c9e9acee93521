/*
 * Drags a window's size grip with synthetic mouse events and checks the geometry that results. A
 * grip of one type changes just the width, another just the height, and a corner grip changes both
 * while the opposite corner stays in place. GripWindow supplies the frameless window with a layout
 * minimum; a test sets the grip's type and position, shows the window, then calls Drag. Grips are
 * placed by hand, since they are not in the layout.
 */
#include <QtTest/QtTest>

#include <QtWidgets/QVBoxLayout>

#include "ksgui/windows/sizegrip.h"

using common::gui::ext::SizeGrip;

namespace {

// A move is caused by no button, so its button is empty while the buttons held are passed
// separately. The global position is worked out when the event is sent, from where the grip is at
// that time.
void Send(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Presses at from, moves to to and releases, all in grip coordinates.
void Drag(SizeGrip *grip, const QPoint &from, const QPoint &to)
{
    Send(grip, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Send(grip, QEvent::MouseMove, to, Qt::LeftButton);
    Send(grip, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// A frameless window whose layout needs at least 200 × 150.
struct GripWindow
{
    QWidget window { nullptr, Qt::FramelessWindowHint };
    SizeGrip *grip = nullptr;

    GripWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        auto *content = new QWidget(&window);
        content->setMinimumSize(180, 130);
        layout->addWidget(content);
        window.setGeometry(100, 100, 400, 300);
        grip = new SizeGrip(&window);
    }

    bool Show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

} // namespace

class TestSizeGrip : public QObject
{
    Q_OBJECT

private slots:
    void typeProperties();
    void rightBarChangesOnlyWidth();
    void rightBarStopsAtMinimum();
    void bottomRightCornerKeepsTopLeft();
    void topLeftCornerKeepsBottomRight();
    void bottomBarChangesOnlyHeight();
};

void TestSizeGrip::typeProperties()
{
    QWidget window;
    SizeGrip grip(&window);
    QCOMPARE(grip.GetType(), SizeGrip::Corner);
    grip.SetType(SizeGrip::HeightOnly);
    // The type names what changes, the property how the bar lies: a grip for the height is a
    // horizontal bar that stretches sideways.
    QCOMPARE(grip.property("type").toString(), QStringLiteral("horizontal"));
    QCOMPARE(grip.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(grip.cursor().shape(), Qt::SizeVerCursor);
    grip.SetType(SizeGrip::WidthOnly);
    QCOMPARE(grip.property("type").toString(), QStringLiteral("vertical"));
    QCOMPARE(grip.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(grip.cursor().shape(), Qt::SizeHorCursor);
}

void TestSizeGrip::rightBarChangesOnlyWidth()
{
    GripWindow w;
    w.grip->SetType(SizeGrip::WidthOnly);
    w.grip->setGeometry(395, 0, 5, 300);
    QVERIFY(w.Show());

    // The pointer moves by (50, 40). The width grows to 450 and the 40 pixels downwards are
    // ignored.
    Drag(w.grip, QPoint(2, 150), QPoint(52, 190));
    QTRY_COMPARE(w.window.geometry(), QRect(100, 100, 450, 300));
}

void TestSizeGrip::rightBarStopsAtMinimum()
{
    GripWindow w;
    w.grip->SetType(SizeGrip::WidthOnly);
    w.grip->setGeometry(395, 0, 5, 300);
    QVERIFY(w.Show());

    // Pulling 1002 pixels to the left would make the width negative. It stops at the layout's
    // minimum, and the left edge must not be pushed along.
    Drag(w.grip, QPoint(2, 150), QPoint(-1000, 150));
    const QSize minimum = w.window.minimumSizeHint();
    QTRY_COMPARE(w.window.width(), minimum.width());
    QCOMPARE(w.window.height(), 300);
    QCOMPARE(w.window.x(), 100);
}

void TestSizeGrip::bottomRightCornerKeepsTopLeft()
{
    GripWindow w;
    w.grip->setGeometry(385, 285, 15, 15);
    QVERIFY(w.Show());

    Drag(w.grip, QPoint(5, 5), QPoint(35, 25));
    QTRY_COMPARE(w.window.geometry(), QRect(100, 100, 430, 320));
}

void TestSizeGrip::topLeftCornerKeepsBottomRight()
{
    GripWindow w;
    // The type stays Corner as in the previous test. The grip's place in the window decides which
    // corner is dragged.
    w.grip->setGeometry(0, 0, 15, 15);
    QVERIFY(w.Show());

    // The pointer moves by (-20, -10), so the origin goes to (80, 90) and the size grows to 420 ×
    // 310. The far corner stays put: 80 + 420 = 500 and 90 + 310 = 400, as before.
    Drag(w.grip, QPoint(5, 5), QPoint(-15, -5));
    QTRY_COMPARE(w.window.geometry(), QRect(80, 90, 420, 310));
}

void TestSizeGrip::bottomBarChangesOnlyHeight()
{
    GripWindow w;
    w.grip->SetType(SizeGrip::HeightOnly);
    w.grip->setGeometry(0, 295, 400, 5);
    QVERIFY(w.Show());

    Drag(w.grip, QPoint(200, 2), QPoint(260, 42));
    QTRY_COMPARE(w.window.geometry(), QRect(100, 100, 400, 340));
}

QTEST_MAIN(TestSizeGrip)
#include "tst_sizegrip.moc"
