/*
 * Runs KUA::CVideoWindow against a recording fake of the native window calls, so the cases can
 * check which calls it makes, in what order, and which parent the window ends up with. init()
 * installs a reset fake before each case and cleanup() takes it out again. By then the widgets of
 * the case are gone, so what their destructors call still lands in the fake.
 */
#include <QtTest/QtTest>
#include <QtWidgets/QVBoxLayout>

#include "useragent/media/cvideowindow.h"
#include "useragent/media/inativewindows.h"

// Named: the test class holds these types.
namespace videowindow_test {

constexpr WId Native = 0x5001;
constexpr WId FormerParent = 0x4001;

/// Native windows that only record what they are asked.
class FakeWindows : public KUA::INativeWindows
{
public:
    QStringList calls;
    // Native starts with a parent, so there is one to find and give back; a window not in the map
    // reads as parent 0.
    QHash<WId, WId> parents { { Native, FormerParent } };
    KUA::NativeRect rect { 0, 0, 320, 240 };
    bool readable = true;

    WId Parent(WId window) override
    {
        calls.append(QStringLiteral("parent"));
        return parents.value(window);
    }
    void SetParent(WId window, WId parent) override
    {
        calls.append(QStringLiteral("setParent"));
        parents[window] = parent;
    }
    void Show(WId, bool show) override
    {
        calls.append(show ? QStringLiteral("show") : QStringLiteral("hide"));
    }
    void SetPosition(WId, int x, int y, int width, int height) override
    {
        calls.append(QStringLiteral("position %1,%2 %3x%4").arg(x).arg(y).arg(width).arg(height));
    }
    // When unreadable, returns false and leaves *out as the caller set it.
    bool Rect(WId, KUA::NativeRect *out) override
    {
        calls.append(QStringLiteral("rect"));
        if (readable)
            *out = rect;
        return readable;
    }
};

} // namespace videowindow_test

using namespace videowindow_test;

class TestVideoWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // One fake serves all cases; assigning a new one drops the recorded calls, changed parents
        // and a cleared readable flag of the case before.
        m_windows = FakeWindows();
        KUA::SetNativeWindows(&m_windows);
    }
    void cleanup() { KUA::SetNativeWindows(nullptr); }

    void nullHandleIsAPlainWidget();
    void takesTheWindowAndGivesItBack();
    void followsSizeAndVisibility();
    void parentChangeTakesTheNativeSize_data();
    void parentChangeTakesTheNativeSize();

private:
    FakeWindows m_windows;
};

void TestVideoWindow::nullHandleIsAPlainWidget()
{
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *video = new KUA::CVideoWindow(0, &host, layout);
    QCOMPARE(layout->count(), 0);
    QVERIFY(!video->testAttribute(Qt::WA_NativeWindow));
    QVERIFY(!video->testAttribute(Qt::WA_PaintOnScreen));
    QVERIFY(video->updatesEnabled());
    QCOMPARE(video->sizeHint(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    // No event reaches a native window.
    host.show();
    video->show();
    video->resize(100, 80);
    QWidget other;
    video->setParent(&other);
    video->hide();
    // Deleted before the check, so that calls from the destructor would show up in the list too.
    delete video;
    QVERIFY2(m_windows.calls.isEmpty(), qPrintable(m_windows.calls.join(u',')));
}

void TestVideoWindow::takesTheWindowAndGivesItBack()
{
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *video = new KUA::CVideoWindow(Native, &host, layout);
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->stretch(0), 1);
    QVERIFY(video->testAttribute(Qt::WA_NativeWindow));
    QVERIFY(video->testAttribute(Qt::WA_PaintOnScreen));
    QVERIFY(video->testAttribute(Qt::WA_NoSystemBackground));
    QVERIFY(!video->updatesEnabled());
    QCOMPARE(m_windows.parents.value(Native), video->winId());

    // Taken again on a new parent, it still goes back to where it came from.
    QWidget other;
    // The new parent can give the widget another native window, so winId() is read again for the
    // comparison below.
    video->setParent(&other);
    QCOMPARE(m_windows.parents.value(Native), video->winId());
    m_windows.calls.clear();
    delete video;
    // The exact list fixes the order: hidden first, the window does not appear in its former
    // parent when it is handed back.
    QCOMPARE(m_windows.calls, (QStringList { "hide", "setParent" }));
    QCOMPARE(m_windows.parents.value(Native), FormerParent);
}

void TestVideoWindow::followsSizeAndVisibility()
{
    QWidget host;
    // No layout is passed, so none overrules the resize() below.
    auto *video = new KUA::CVideoWindow(Native, &host);
    m_windows.calls.clear();
    host.show();
    QVERIFY(m_windows.calls.contains(QStringLiteral("show")));
    // Shown, the size is free again (Qt reads the largest minimum as none).
    QCOMPARE(video->minimumSize(), QSize(0, 0));
    QCOMPARE(video->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    m_windows.calls.clear();
    video->resize(200, 150);
    // The position is relative to the widget: the native window fills it from its top left corner,
    // 200x150 after the resize.
    QVERIFY2(m_windows.calls.contains(QStringLiteral("position 0,0 200x150")),
        qPrintable(m_windows.calls.join(u',')));
    m_windows.calls.clear();
    video->hide();
    QCOMPARE(m_windows.calls, QStringList { "hide" });
}

void TestVideoWindow::parentChangeTakesTheNativeSize_data()
{
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QSize>("hint");
    // 320x240 is the fake's default rect, which starts at 0,0.
    QTest::newRow("rectangle read") << true << QSize(320, 240);
    QTest::newRow("rectangle unreadable") << false << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TestVideoWindow::parentChangeTakesTheNativeSize()
{
    QFETCH(bool, readable);
    QFETCH(QSize, hint);
    m_windows.readable = readable;
    QWidget host;
    // Created without a parent, so that setParent() is the change under test. Declared after host,
    // it is destroyed first and host never deletes an object on the stack.
    KUA::CVideoWindow video(Native);
    video.setParent(&host);
    QCOMPARE(video.sizeHint(), hint);
    // A rectangle that was read pins both limits to 320x240, a fixed size; without one the widget
    // stays free, from 0x0 up to QWIDGETSIZE_MAX.
    QCOMPARE(video.minimumSize(), readable ? hint : QSize(0, 0));
    QCOMPARE(video.maximumSize(), hint);
}

// Widgets need a QApplication, which the guiless main does not create.
QTEST_MAIN(TestVideoWindow)
#include "tst_videowindow.moc"
