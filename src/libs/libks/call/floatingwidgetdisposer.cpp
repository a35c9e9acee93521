/*
 * Gives floating call windows a place when they first show and keeps track of where they are
 * moved. Attach only connects signals; the first visibleChanged with the window visible places it
 * and enters it in the group's list and the shared list, and from then on its moves update the
 * shared last place and size. The two groups made by CreatePair work on one shared state, so a
 * move in one can affect placing in the other. Detach takes the window out and, once the group is
 * empty, may write the last place to the store.
 */
#include "libks/call/floatingwidgetdisposer.h"

#include "libks/call/floatingwindow.h"

#include <algorithm>

namespace ks::gui::callcard {

namespace {

const QPoint kNotStored(-1, -1);

void MoveToFront(QList<QPointer<FloatingWindow>> &list, FloatingWindow *window)
{
    // Removing first keeps a window in the list only once.
    list.removeAll(window);
    list.prepend(window);
}

} // namespace

FloatingPlacementShared::FloatingPlacementShared(
    FloatingPositionStore positionStore, std::function<ScreenAreas()> screenAreas)
    : store(std::move(positionStore))
    , screens(std::move(screenAreas))
{
    const ScreenAreas areas = screens();
    const QPoint stored = store.stored ? store.stored() : kNotStored;
    // A stored (-1, -1) on a single screen at the origin becomes (8, 8). `screens` must be
    // callable, whereas the store's functions are tested before use.
    lastPosition = ClampToScreen(stored, kFloatingDefaultSize, areas);
}

std::pair<std::unique_ptr<FloatingWidgetDisposer>, std::unique_ptr<FloatingWidgetDisposer>>
FloatingWidgetDisposer::CreatePair(
    FloatingPositionStore store, std::function<ScreenAreas()> screens)
{
    auto shared = std::make_shared<FloatingPlacementShared>(std::move(store), std::move(screens));
    return { std::make_unique<FloatingWidgetDisposer>(
                 FloatingDefaultPlace::RightEdge, true, shared),
        std::make_unique<FloatingWidgetDisposer>(FloatingDefaultPlace::Centre, false, shared) };
}

FloatingWidgetDisposer::FloatingWidgetDisposer(FloatingDefaultPlace mode, bool rightEdgeGroup,
    std::shared_ptr<FloatingPlacementShared> shared, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_rightEdgeGroup(rightEdgeGroup)
    , m_shared(std::move(shared))
{
}

FloatingWidgetDisposer::~FloatingWidgetDisposer() = default;

void FloatingWidgetDisposer::Attach(FloatingWindow *window)
{
    if (!window)
        return;
    // Unique connections keep a repeated Attach from running the slots twice.
    connect(window, &FloatingWindow::xChanged, this, &FloatingWidgetDisposer::onCallMoved,
        Qt::UniqueConnection);
    connect(window, &FloatingWindow::yChanged, this, &FloatingWidgetDisposer::onCallMoved,
        Qt::UniqueConnection);
    connect(window, &FloatingWindow::visibleChanged, this,
        &FloatingWidgetDisposer::onCallVisibleChanged, Qt::UniqueConnection);
}

void FloatingWidgetDisposer::Detach(FloatingWindow *window)
{
    if (!window)
        return;
    m_windows.removeAll(window);
    m_shared->windows.removeAll(window);
    disconnect(window, nullptr, this, nullptr);
    // Detach a window before it is destroyed: a destroyed one leaves a null QPointer here, so the
    // list stays non-empty and the place is not stored.
    if (!m_windows.isEmpty())
        return;
    // Clamped again because the screens may have changed since the last move.
    const QPoint place =
        ClampToScreen(m_shared->lastPosition, FittingSize(m_shared->lastSize), m_shared->screens());
    if (SaveEnabled() && Stored() != place && m_shared->store.store)
        m_shared->store.store(place);
}

QPoint FloatingWidgetDisposer::GetDefaultPosition(QSize size) const
{
    return FloatingDefaultPosition(m_mode, size, m_shared->screens());
}

QPoint FloatingWidgetDisposer::GetNextPosition(QSize size) const
{
    const FloatingWindow *visible = m_hasLastPosition ? GetFirstVisibleWindow() : nullptr;
    if (!visible)
        return GetDefaultPosition(size);
    return FloatingPositionBelow(
        QRect(visible->position(), visible->size()), size, m_shared->screens());
}

void FloatingWidgetDisposer::onCallMoved()
{
    auto *window = qobject_cast<FloatingWindow *>(sender());
    if (!window || !m_windows.contains(window))
        return;
    MoveToFront(m_windows, window);
    const ScreenAreas screens = m_shared->screens();
    // A size that does not fit is not remembered; the last one that did, or the default, is used
    // for clamping instead.
    const bool fits = FitsScreens(window->size(), screens);
    const QSize size = fits ? window->size() : FittingSize(m_shared->lastSize);
    m_shared->lastPosition = ClampToScreen(window->position(), size, screens);
    if (fits)
        m_shared->lastSize = window->size();
    MoveToFront(m_shared->windows, window);
}

void FloatingWidgetDisposer::onCallVisibleChanged()
{
    auto *window = qobject_cast<FloatingWindow *>(sender());
    // A window already in the list was placed before, so showing it again leaves it where it is.
    if (!window || m_windows.contains(window) || !window->isVisible())
        return;
    disconnect(window, nullptr, this, nullptr);
    const QPoint stored = Stored();
    const bool remembered =
        SaveEnabled() && (stored != kNotStored || m_shared->lastPosition != stored);
    // With saving off, GetNextPosition decides from this group's windows alone. The window joins
    // the lists only after this, so it cannot be taken for the visible window to go below.
    const QPoint place = remembered ? ComputePosition(window) : GetNextPosition(window->size());
    m_lastPosition = place;
    m_hasLastPosition = true;
    window->move(place);
    Attach(window);
    MoveToFront(m_windows, window);
    MoveToFront(m_shared->windows, window);
}

FloatingWindow *FloatingWidgetDisposer::GetFirstVisibleWindow() const
{
    const auto &list =
        SaveEnabled() && !m_shared->windows.isEmpty() ? m_shared->windows : m_windows;
    for (const auto &window : list) {
        if (window && !window->isHidden())
            return window;
    }
    return nullptr;
}

QPoint FloatingWidgetDisposer::ComputePosition(FloatingWindow *window) const
{
    const bool tryLastPosition = window->isCti();
    // In the right-edge group, the window of an inbound call outside CTI keeps the place it was
    // moved to, even if it overlaps others.
    if (m_rightEdgeGroup && !window->isOutbound() && !window->isCti() && window->wasMoved())
        return window->position();

    // This group's windows, then the other group's.
    QList<const FloatingWindow *> others;
    for (const auto &list : { m_windows, m_shared->windows }) {
        for (const auto &other : list) {
            // This group's windows are in the shared list as well, hence the duplicate test.
            // Hidden windows count as obstacles too.
            if (other && other != window && !others.contains(other.data()))
                others.append(other.data());
        }
    }
    QList<QRect> rects;
    for (const FloatingWindow *other : std::as_const(others))
        rects.append(QRect(other->position(), other->size()));
    const QSize size = window->size();
    if (tryLastPosition) {
        const QRect candidate(m_shared->lastPosition, size);
        // With the last place at (100, 100) and a 360x240 window, another at (400, 300) is in the
        // way, since the candidate reaches (459, 339); one at x 460 is not.
        const bool free = std::none_of(rects.cbegin(), rects.cend(),
            [&candidate](const QRect &rect) { return rect.intersects(candidate); });
        if (free)
            return m_shared->lastPosition;
    }
    const FloatingWindow *visible = GetFirstVisibleWindow();
    const QRect visibleRect = visible ? QRect(visible->position(), visible->size()) : QRect();
    return FloatingStackedPosition(
        visible ? &visibleRect : nullptr, size, rects, m_shared->lastPosition, m_shared->screens());
}

bool FloatingWidgetDisposer::SaveEnabled() const
{
    return m_shared->store.saveEnabled && m_shared->store.saveEnabled();
}

QPoint FloatingWidgetDisposer::Stored() const
{
    return m_shared->store.stored ? m_shared->store.stored() : kNotStored;
}

QSize FloatingWidgetDisposer::FittingSize(QSize preferred) const
{
    // lastSize starts as (-1, -1), which never fits, so the default serves until a window of
    // fitting size has moved.
    return FitsScreens(preferred, m_shared->screens()) ? preferred : kFloatingDefaultSize;
}

} // namespace ks::gui::callcard
