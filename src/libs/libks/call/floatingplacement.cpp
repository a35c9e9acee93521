/*
 * Works out where floating call windows go, from plain rectangles and a list of screen areas,
 * without touching a window itself. Clamping picks one screen and keeps its margin, while the
 * placing functions test against the union of the screens, where a window may span two adjoining
 * ones. Stacking starts from the place below a visible window and moves down past others. The
 * overloads without a screens argument read the application's current screens on each call.
 */
#include "libks/call/floatingplacement.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <algorithm>

namespace ks::gui::callcard {

namespace {

qint64 Area(const QRect &rect)
{
    // A screen that does not meet the window gives an invalid intersection, which has to count as
    // 0.
    return rect.isValid() ? qint64(rect.width()) * rect.height() : 0;
}

bool InsideScreens(const QRect &rect, const ScreenAreas &screens)
{
    return QRegion(rect).subtracted(GetScreensRegion(screens)).isEmpty();
}

// Moves `rect` down past each window from `first` on that it overlaps, up to `last`.
QPoint StackBelow(QRect rect, const QList<QRect> &windows, qsizetype first, qsizetype last)
{
    // Needs `windows` sorted by top, and stops at the first one that does not overlap. In one
    // column, with `rect` at y 100 and 50 high, windows of height 50 at y 90 and 150 move it to
    // 140, then to 200.
    for (qsizetype i = first; i <= last && rect.intersects(windows[i]); ++i)
        rect.moveTop(windows[i].top() + windows[i].height());
    return rect.topLeft();
}

// The lower bound when the range is empty, as a window larger than the screen needs
// (qBound asserts on an empty range).
int Bound(int low, int value, int high)
{
    // A low of 8 and a high of -100 give 8, so an oversized window keeps its top left corner on
    // the screen.
    return qMax(low, qMin(value, high));
}

} // namespace

ScreenAreas ScreenAreas::Current()
{
    ScreenAreas areas;
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        // The list's size before the append is the index this screen is about to get.
        if (screen == primary)
            areas.primary = int(areas.available.size());
        areas.available.append(screen->availableGeometry());
    }
    return areas;
}

QRect ScreenAreas::PrimaryArea() const
{
    return primary >= 0 && primary < available.size() ? available[primary] : QRect();
}

QRegion GetScreensRegion(const ScreenAreas &screens)
{
    QRegion region;
    for (const QRect &area : screens.available)
        region += area;
    return region;
}

QRegion GetScreensRegion()
{
    return GetScreensRegion(ScreenAreas::Current());
}

QRect GetScreensBounds(const ScreenAreas &screens)
{
    QRect bounds;
    for (const QRect &area : screens.available)
        bounds = bounds.united(area);
    return bounds;
}

QRect GetScreensBounds()
{
    return GetScreensBounds(ScreenAreas::Current());
}

bool FitsScreens(QSize size, const ScreenAreas &screens)
{
    if (!size.isValid())
        return false;
    const QRect bounds = GetScreensBounds(screens);
    return !bounds.isValid() ||
        (size.width() <= bounds.width() && size.height() <= bounds.height());
}

bool FitsScreens(QSize size)
{
    return FitsScreens(size, ScreenAreas::Current());
}

QPoint ClampToScreen(QPoint point, QSize size, const ScreenAreas &screens)
{
    if (screens.available.isEmpty())
        return point;
    const QRect window(point, size);
    QRect area = screens.PrimaryArea();
    qint64 best = 0;
    for (const QRect &candidate : screens.available) {
        const qint64 overlap = Area(candidate.intersected(window));
        // Strictly greater, so on equal overlap the earlier screen wins, and with no overlap the
        // primary area stays.
        if (overlap > best) {
            best = overlap;
            area = candidate;
        }
    }
    const int margin = kFloatingScreenMargin;
    // For an area of 1920x1040 at the origin and a 360x240 window, x is held to 8..1551 and y to
    // 8..791.
    return { Bound(area.left() + margin, point.x(), area.right() - margin - size.width()),
        Bound(area.top() + margin, point.y(), area.bottom() - margin - size.height()) };
}

QPoint ClampToScreen(QPoint point, QSize size)
{
    return ClampToScreen(point, size, ScreenAreas::Current());
}

QPoint FloatingDefaultPosition(FloatingDefaultPlace place, QSize size, const ScreenAreas &screens)
{
    QRect area = screens.PrimaryArea();
    if (!area.isValid())
        area = QRect(0, 0, 0, 0);
    QPoint point;
    switch (place) {
    case FloatingDefaultPlace::Centre:
        point = area.center() - QPoint(size.width() / 2, size.height() / 2);
        break;
    case FloatingDefaultPlace::RightEdge:
        // QRect::right() is left + width - 1, so on a 1920 wide area at the origin a 360 wide
        // window goes to x 1559.
        point = QPoint(area.right() - size.width(), area.center().y() - size.height() / 2);
        break;
    }
    if (!InsideScreens(QRect(point, size), screens))
        point.setY(0);
    return point;
}

QPoint FloatingPositionBelow(QRect visible, QSize size, const ScreenAreas &screens)
{
    QPoint point(visible.x(), visible.y() + visible.height());
    if (!InsideScreens(QRect(point, size), screens))
        point.setY(0);
    return point;
}

QPoint FloatingStackedPosition(const QRect *visible, QSize size, QList<QRect> windows,
    QPoint fallback, const ScreenAreas &screens)
{
    if (!visible)
        return fallback;
    // On a single 1040 high screen, a visible window at y 800 and 240 high leaves no room below,
    // so the search starts at y 0.
    QRect placed(FloatingPositionBelow(*visible, size, screens), size);
    // StackBelow relies on this order. The list is a by-value copy, so the caller's order is kept.
    std::stable_sort(windows.begin(), windows.end(),
        [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
    const auto hit = std::find_if(windows.cbegin(), windows.cend(),
        [&placed](const QRect &window) { return window.intersects(placed); });
    if (hit == windows.cend())
        return placed.topLeft();
    const qsizetype found = hit - windows.cbegin();
    QPoint point = StackBelow(placed, windows, found, windows.size() - 1);
    if (!GetScreensRegion(screens).intersects(placed)) {
        // Entirely off the screens: start again from the top, among the windows above.
        placed.moveTop(0);
        point = placed.topLeft();
        for (qsizetype i = 0; i < found; ++i) {
            if (windows[i].intersects(placed)) {
                point = StackBelow(placed, windows, i, found);
                break;
            }
        }
    }
    return point;
}

} // namespace ks::gui::callcard
