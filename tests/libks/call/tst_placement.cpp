/*
 * Compares the placement functions for floating windows with exact points on one or two fixed
 * screens. The sums rest on QRect's inclusive edges: the left screen ends at (1919, 1039), the
 * right one at (3199, 1023). Clamping leaves a margin of 8, while default and stacked positions
 * may touch the edges. A place below a window that would leave the screen is replaced by one
 * searched from the top.
 */
#include <QtTest/QTest>

#include "libks/call/floatingplacement.h"

// Lets ScreenAreas be a column of the data tables. The macro specialises a Qt template, so it has
// to stand outside any namespace and before the type is first used there.
Q_DECLARE_METATYPE(ks::gui::callcard::ScreenAreas)

using namespace ks::gui::callcard;

namespace {

const QRect kLeft(0, 0, 1920, 1040);
const QRect kRight(1920, 0, 1280, 1024);

ScreenAreas OneScreen()
{
    return { { kLeft }, 0 };
}

ScreenAreas TwoScreens()
{
    return { { kLeft, kRight }, 0 };
}

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void bounds()
    {
        QVERIFY(!GetScreensBounds(ScreenAreas {}).isValid());
        QCOMPARE(GetScreensBounds(TwoScreens()), QRect(0, 0, 3200, 1040));
        QVERIFY(FitsScreens(QSize(3200, 1040), TwoScreens()));
        QVERIFY(!FitsScreens(QSize(3201, 100), TwoScreens()));
        // QSize() is (-1, -1), an invalid size, and does not fit. Without screens there is no
        // limit, so even 99999 x 99999 fits.
        QVERIFY(!FitsScreens(QSize(), TwoScreens()));
        QVERIFY(FitsScreens(QSize(99999, 99999), ScreenAreas {}));
    }

    void clampToScreen_data()
    {
        QTest::addColumn<ScreenAreas>("screens");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("clamped");
        const QSize normal(360, 240);
        QTest::newRow("inside stays")
            << OneScreen() << QPoint(100, 100) << normal << QPoint(100, 100);
        QTest::newRow("never stored") << OneScreen() << QPoint(-1, -1) << normal << QPoint(8, 8);
        // x = 1919 - 8 - 360 = 1551 and y = 1039 - 8 - 240 = 791.
        QTest::newRow("dragged off bottom right")
            << OneScreen() << QPoint(1800, 900) << normal << QPoint(1551, 791);
        QTest::newRow("on the second screen")
            << TwoScreens() << QPoint(3000, 900) << normal << QPoint(2831, 775);
        // 120 of the 360 pixels in width lie on the left screen and 240 on the right one, so x
        // rises to 1920 + 8.
        QTest::newRow("straddling goes to larger overlap")
            << TwoScreens() << QPoint(1800, 100) << normal << QPoint(1928, 100);
        QTest::newRow("off every screen goes to primary")
            << TwoScreens() << QPoint(-5000, 5000) << normal << QPoint(8, 791);
        // 1919 - 8 - 2000 is negative, so both margins cannot be kept; the left and top ones win.
        QTest::newRow("larger than the screen takes the margin")
            << OneScreen() << QPoint(500, 500) << QSize(2000, 1200) << QPoint(8, 8);
        QTest::newRow("no screens leaves it")
            << ScreenAreas {} << QPoint(-40, 7000) << normal << QPoint(-40, 7000);
        QTest::newRow("no primary screen")
            << ScreenAreas { { kLeft }, -1 } << QPoint(-5000, 0) << normal << QPoint(8, 8);
    }
    void clampToScreen()
    {
        QFETCH(ScreenAreas, screens);
        QFETCH(QPoint, point);
        QFETCH(QSize, size);
        QFETCH(QPoint, clamped);
        QCOMPARE(ClampToScreen(point, size, screens), clamped);
    }

    void defaultPosition_data()
    {
        QTest::addColumn<ScreenAreas>("screens");
        QTest::addColumn<int>("place");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("position");
        const int right = int(FloatingDefaultPlace::RightEdge);
        const int centre = int(FloatingDefaultPlace::Centre);
        QTest::newRow("right edge") << OneScreen() << right << QSize(360, 240) << QPoint(1559, 399);
        QTest::newRow("centre") << OneScreen() << centre << QSize(360, 240) << QPoint(779, 399);
        // x = (1920 + 3199) / 2 - 100 = 2459 and y = 1023 / 2 - 50 = 461, with whole-number
        // division.
        QTest::newRow("centre of the primary of two") << ScreenAreas { { kLeft, kRight },
            1 } << centre << QSize(200, 100) << QPoint(2459, 461);
        QTest::newRow("too high goes to the top")
            << OneScreen() << right << QSize(360, 2000) << QPoint(1559, 0);
    }
    void defaultPosition()
    {
        QFETCH(ScreenAreas, screens);
        QFETCH(int, place);
        QFETCH(QSize, size);
        QFETCH(QPoint, position);
        QCOMPARE(FloatingDefaultPosition(FloatingDefaultPlace(place), size, screens), position);
    }

    void positionBelow()
    {
        const QSize size(360, 240);
        // 399 + 240 = 639 leaves room for another 240 rows. In the second check 800 + 240 = 1040
        // is already past the last row, 1039, so y becomes 0 and x stays.
        QCOMPARE(FloatingPositionBelow(QRect(QPoint(1559, 399), size), size, OneScreen()),
            QPoint(1559, 639));
        // Below a window at the bottom would leave the screen.
        QCOMPARE(FloatingPositionBelow(QRect(QPoint(1559, 800), size), size, OneScreen()),
            QPoint(1559, 0));
    }

    void stackedPosition_data()
    {
        QTest::addColumn<QRect>("visible");
        QTest::addColumn<QList<QRect>>("windows");
        QTest::addColumn<QPoint>("position");
        const QSize size(360, 240);
        const QRect top(QPoint(8, 8), size);
        QTest::newRow("free below") << top << QList<QRect> { top } << QPoint(8, 248);
        // 248 and 488 are taken, so the place is 488 + 240 = 728. The window at 488 comes first in
        // the list, so checking each window once in list order would miss it.
        QTest::newRow("past windows in any order")
            << top << QList<QRect> { QRect(QPoint(8, 488), size), top, QRect(QPoint(8, 248), size) }
            << QPoint(8, 728);
        // 900 + 240 leaves the screen, so the search restarts at y = 0, where the window 100 high
        // pushes the place to 100.
        QTest::newRow("from the top when below leaves the screen")
            << QRect(QPoint(8, 900), size)
            << QList<QRect> { QRect(8, 0, 360, 100), QRect(QPoint(8, 900), size) }
            << QPoint(8, 100);
        QTest::newRow("window off the screens restarts at the top")
            << QRect(QPoint(3000, 100), size) << QList<QRect> { QRect(QPoint(3000, 100), size) }
            << QPoint(3000, 0);
    }
    void stackedPosition()
    {
        QFETCH(QRect, visible);
        QFETCH(QList<QRect>, windows);
        QFETCH(QPoint, position);
        // (8, 8) is the place used when there is no visible window; no row expects it, so using it
        // here by mistake would show.
        QCOMPARE(
            FloatingStackedPosition(&visible, visible.size(), windows, QPoint(8, 8), OneScreen()),
            position);
    }

    void stackedWithoutVisibleWindow()
    {
        QCOMPARE(FloatingStackedPosition(nullptr, QSize(360, 240), {}, QPoint(8, 8), OneScreen()),
            QPoint(8, 8));
    }
};

} // namespace

QTEST_MAIN(TestPlacement)

#include "tst_placement.moc"
