#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QSize>

#include <functional>
#include <memory>

#include "libks/call/floatingplacement.h"
#include "libks/libks_export.h"

namespace ks::gui::callcard {

class FloatingWindow;

/// Where the groups of floating windows keep the place of the group across sessions: the
/// profile settings "SaveFloatingWidgetPosition" and "FloatingWidgetPosition".
struct LIBKS_EXPORT FloatingPositionStore
{
    std::function<bool()> saveEnabled;
    /// (-1, -1) when nothing is stored.
    std::function<QPoint()> stored;
    std::function<void(QPoint)> store;
};

/// What the two groups of floating windows share: the place and size of the window moved
/// or placed last, and every window of both, most recent first.
struct LIBKS_EXPORT FloatingPlacementShared
{
    FloatingPlacementShared(FloatingPositionStore store, std::function<ScreenAreas()> screens);

    FloatingPositionStore store;
    std::function<ScreenAreas()> screens;
    QPoint lastPosition;
    QSize lastSize { -1, -1 };
    QList<QPointer<FloatingWindow>> windows;
};

/// Places the floating call windows of one group when they are shown, below each other and
/// inside the screens, and remembers the group's place.
class LIBKS_EXPORT FloatingWidgetDisposer : public QObject
{
    Q_OBJECT

public:
    /// The right-edge group (the first) and the centred group (the second) over one shared
    /// state; the floating call controller is given both.
    static std::pair<std::unique_ptr<FloatingWidgetDisposer>,
        std::unique_ptr<FloatingWidgetDisposer>>
    CreatePair(
        FloatingPositionStore store, std::function<ScreenAreas()> screens = &ScreenAreas::Current);

    FloatingWidgetDisposer(FloatingDefaultPlace mode, bool rightEdgeGroup,
        std::shared_ptr<FloatingPlacementShared> shared, QObject *parent = nullptr);
    ~FloatingWidgetDisposer() override;

    /// Places the window whenever it is shown, and follows its moves.
    void Attach(FloatingWindow *window);
    void Detach(FloatingWindow *window);

    virtual QPoint GetDefaultPosition(QSize size) const;
    virtual QPoint GetNextPosition(QSize size) const;
    /// The place of the most recently moved or placed window.
    QPoint SharedLastPosition() const { return m_shared->lastPosition; }

private slots:
    void onCallMoved();
    void onCallVisibleChanged();

private:
    FloatingWindow *GetFirstVisibleWindow() const;
    QPoint ComputePosition(FloatingWindow *window) const;
    bool SaveEnabled() const;
    QPoint Stored() const;
    QSize FittingSize(QSize preferred) const;

    QList<QPointer<FloatingWindow>> m_windows;
    FloatingDefaultPlace m_mode;
    QPoint m_lastPosition;
    bool m_hasLastPosition = false;
    bool m_rightEdgeGroup;
    std::shared_ptr<FloatingPlacementShared> m_shared;
};

} // namespace ks::gui::callcard
