// Showing a window in the state it had and bringing it to the front.
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "ksgui/gui/ext/widgetactivator.h"

using common::gui::ext::WidgetActivator;

// These tests show real windows and need a window system that grants activation. Activation
// arrives through the event loop, so it is awaited with QTRY_COMPARE instead of being compared at
// once.
class TestWidgetActivator : public QObject
{
    Q_OBJECT

private slots:
    void show_data();
    void show();
    void activateMakesTheWindowActive_data();
    void activateMakesTheWindowActive();
    void activateWindowHandle();
    void nothingToDo();
};

void TestWidgetActivator::show_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    QTest::newRow("hidden") << int(Qt::WindowNoState) << int(Qt::WindowNoState);
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << int(Qt::WindowMaximized);
    QTest::newRow("full screen") << int(Qt::WindowFullScreen) << int(Qt::WindowFullScreen);
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
    // Both flags are set beforehand, yet a plain window is expected: the maximised state does not
    // come back here.
    QTest::newRow("minimised after maximised")
        << int(Qt::WindowMinimized | Qt::WindowMaximized) << int(Qt::WindowNoState);
}

void TestWidgetActivator::show()
{
    QFETCH(int, before);
    QFETCH(int, after);

    QWidget window;
    window.resize(240, 160);
    // Set while the window is still hidden, so Show finds this state and has to decide what to
    // keep of it.
    window.setWindowState(Qt::WindowStates(before));
    WidgetActivator::Show(&window);
    QVERIFY(window.isVisible());
    // Whether the window is active by now depends on the window system, so that flag is masked out
    // before the comparison.
    QCOMPARE(int(window.windowState() & ~Qt::WindowActive), after);
}

void TestWidgetActivator::activateMakesTheWindowActive_data()
{
    QTest::addColumn<bool>("force");
    QTest::newRow("plain") << false;
    QTest::newRow("forced to the foreground") << true;
}

void TestWidgetActivator::activateMakesTheWindowActive()
{
    QFETCH(bool, force);

    QWidget other;
    other.show();
    other.activateWindow();
    // Wait until the other window is active, so the test starts from a known state in which the
    // window under test is not the active one.
    QTRY_COMPARE(QApplication::activeWindow(), &other);

    QWidget window;
    auto *child = new QWidget(&window);
    window.show();
    // A child widget activates its top-level window.
    WidgetActivator::Activate(child, force);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
}

void TestWidgetActivator::activateWindowHandle()
{
    QWindow other;
    other.show();
    other.requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), &other);

    QWindow window;
    window.show();
    // This takes the QWindow overload. There is no widget behind the window, so the result is read
    // from QGuiApplication::focusWindow and not from QApplication::activeWindow.
    WidgetActivator::Activate(&window, true);
    QTRY_COMPARE(QGuiApplication::focusWindow(), &window);
}

void TestWidgetActivator::nothingToDo()
{
    WidgetActivator::Show(nullptr);
    // The casts choose between the QWidget and QWindow overloads, which a bare nullptr would leave
    // ambiguous. Nothing is compared for the null calls: coming back from them is the test.
    WidgetActivator::Activate(static_cast<QWidget *>(nullptr), true);
    WidgetActivator::Activate(static_cast<QWindow *>(nullptr), true);
    // A window not shown yet is not forced anywhere.
    QWidget hidden;
    WidgetActivator::Activate(&hidden, true);
    QVERIFY(!hidden.isVisible());
}

QTEST_MAIN(TestWidgetActivator)
#include "tst_widgetactivator.moc"
