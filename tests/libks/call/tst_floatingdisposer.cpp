/*
 * Drives the two disposers that place floating windows in groups, using a fake window and fake
 * settings in place of a real screen and profile. A window is attached first and placed when it
 * reports that it became visible; drags reach the disposer through the x and y signals, and with
 * saving on the group's place is in the settings once the window is detached. The expected points
 * follow from the 1920 x 1040 area, whose last pixel is (1919, 1039), and a default window size of
 * 360 x 240.
 */
#include "libks/call/floatingwidgetdisposer.h"
#include "libks/call/floatingwindow.h"

#include <QtTest/QTest>

using namespace ks::gui::callcard;

namespace {

class Window final : public FloatingWindow
{
public:
    explicit Window(QSize size = kFloatingDefaultSize, bool cti = true)
        : m_size(size)
        , m_cti(cti)
    {
    }
    QPoint position() const override { return m_position; }
    QSize size() const override { return m_size; }
    bool isVisible() const override { return m_visible; }
    bool isHidden() const override { return false; }
    bool isCti() const override { return m_cti; }
    bool isOutbound() const override { return false; }
    bool wasMoved() const override { return m_moved; }
    // Placement by code sets the flag, while Drag() alone leaves it, so wasMoved() tells the two
    // apart.
    void move(QPoint position) override
    {
        m_moved = true;
        Drag(position);
    }
    /// The user drags the window.
    void Drag(QPoint position)
    {
        // The position is set before the signals, because a slot that reads position() must see
        // the new point. Both signals go out even if one coordinate is unchanged.
        m_position = position;
        emit xChanged();
        emit yChanged();
    }
    void Show(bool visible = true)
    {
        m_visible = visible;
        emit visibleChanged();
    }

private:
    QPoint m_position;
    QSize m_size;
    bool m_cti;
    bool m_visible = false;
    bool m_moved = false;
};

/// One screen whose available area is 1920 x 1040 at the origin, and the profile settings.
struct Fixture
{
    // (-1, -1) stands for a place that was never stored. The callbacks below capture this, so a
    // Fixture has to stay where it was built.
    explicit Fixture(bool save, QPoint stored = QPoint(-1, -1))
        : saving(save)
        , storedPosition(stored)
    {
        auto pair = FloatingWidgetDisposer::CreatePair(
            { [this] { return saving; }, [this] { return storedPosition; },
                [this](QPoint point) {
                    storedPosition = point;
                    ++stores;
                } },
            [] {
                return ScreenAreas { { QRect(0, 0, 1920, 1040) }, 0 };
            });
        rightEdge = std::move(pair.first);
        centred = std::move(pair.second);
    }
    bool saving;
    QPoint storedPosition;
    int stores = 0;
    // Declared after the settings fields, so both disposers are destroyed first, while the fields
    // their callbacks use still exist.
    std::unique_ptr<FloatingWidgetDisposer> rightEdge;
    std::unique_ptr<FloatingWidgetDisposer> centred;
};

} // namespace

class TestFloatingDisposer : public QObject
{
    Q_OBJECT

private slots:
    void placesAGroupAtItsDefaultThenBelow()
    {
        Fixture fixture(false);
        // Declared after the fixture, so these windows are destroyed while still attached.
        Window first, second, third;
        for (Window *window : { &first, &second, &third })
            fixture.rightEdge->Attach(window);
        first.Show();
        // x = 1919 - 360 = 1559 and y = 519 - 240 / 2 = 399.
        QCOMPARE(first.position(), QPoint(1559, 399));
        second.Show();
        QCOMPARE(second.position(), QPoint(1559, 639));
        // The place below the second is y = 639 + 240 = 879; a height of 240 would end at 1118,
        // past 1039, so y starts again at 0.
        third.Show(); // below would leave the screen
        QCOMPARE(third.position(), QPoint(1559, 0));

        Window centred;
        fixture.centred->Attach(&centred);
        centred.Show();
        QCOMPARE(centred.position(), QPoint(779, 399)); // the area's centre (959, 519)
        QCOMPARE(fixture.stores, 0);
    }

    void remembersTheGroupsPlaceWhenSaving()
    {
        Fixture fixture(true);
        QCOMPARE(fixture.rightEdge->SharedLastPosition(), QPoint(8, 8));
        Window window;
        fixture.rightEdge->Attach(&window);
        window.Show();
        QCOMPARE(window.position(), QPoint(8, 8));

        // Dragged partly off the screen: the place comes back inside the margin.
        window.Drag(QPoint(1800, 1000));
        QCOMPARE(fixture.rightEdge->SharedLastPosition(),
            QPoint(1920 - 1 - 8 - 360, 1040 - 1 - 8 - 240));
        fixture.rightEdge->Detach(&window);
        QCOMPARE(fixture.storedPosition, QPoint(1551, 791));
        // One write covers the placement, the drag and the detaching together.
        QCOMPARE(fixture.stores, 1);

        // The next session starts where the group was.
        Fixture next(true, fixture.storedPosition);
        Window again;
        next.rightEdge->Attach(&again);
        again.Show();
        QCOMPARE(again.position(), QPoint(1551, 791));
    }

    void savingOffStoresNothing()
    {
        Fixture fixture(false);
        Window window;
        fixture.rightEdge->Attach(&window);
        window.Show();
        window.Drag(QPoint(100, 100));
        fixture.rightEdge->Detach(&window);
        QCOMPARE(fixture.stores, 0);
        QCOMPARE(fixture.storedPosition, QPoint(-1, -1));
    }

    void aWindowLargerThanTheScreensKeepsTheLastSize()
    {
        Fixture fixture(true);
        Window small(QSize(400, 300));
        // Exceeds the 1920 x 1040 area in both directions, so its size must not replace the 400 x
        // 300 remembered from the small window.
        Window huge(QSize(2500, 1200));
        fixture.rightEdge->Attach(&small);
        fixture.rightEdge->Attach(&huge);
        small.Show();
        huge.Show();
        small.Drag(QPoint(1900, 900)); // clamped with its own size
        QCOMPARE(fixture.rightEdge->SharedLastPosition(), QPoint(1911 - 400, 1031 - 300));
        huge.Drag(QPoint(1900, 900)); // too large: clamped with the last fitting size
        QCOMPARE(fixture.rightEdge->SharedLastPosition(), QPoint(1911 - 400, 1031 - 300));
    }

    void aWindowBelongsToItsGroupOnceAndDetachedWindowsAreLeftAlone()
    {
        Fixture fixture(false);
        Window window;
        fixture.rightEdge->Attach(&window);
        window.Show();
        window.Show(false);
        window.Show(); // already in the group: not placed again
        QCOMPARE(window.position(), QPoint(1559, 399));
        fixture.rightEdge->Detach(&window);
        window.Drag(QPoint(5, 5));
        // The window is detached, so showing it again must not place it: the dragged point stays.
        window.Show(false);
        window.Show();
        QCOMPARE(window.position(), QPoint(5, 5));
        fixture.rightEdge->Attach(nullptr);
        fixture.rightEdge->Detach(nullptr);
    }
};

QTEST_MAIN(TestFloatingDisposer)
#include "tst_floatingdisposer.moc"
