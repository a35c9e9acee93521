#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QCursor>

#include "ksgui/ksgui_export.h"

class QAbstractSlider;

namespace common::gui::ext {

/// Shows one cursor over a slider's handle, another while the handle is dragged and the
/// slider's own cursor elsewhere. A child of the slider.
class KSGUI_EXPORT SliderHandleMoveCursorController : public QObject
{
    Q_OBJECT

public:
    explicit SliderHandleMoveCursorController(QAbstractSlider *slider);

    void SetHandleCursor(const QCursor &cursor);
    void SetHandleDraggingCursor(const QCursor &cursor);

    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void OnSliderPressed();
    void OnSliderReleased();

private:
    QRect HandleRect() const;
    void UpdateCursor(const QPoint &position);

    bool m_dragging = false;
    QCursor m_defaultCursor;
    QCursor m_handleCursor;
    QCursor m_handleDraggingCursor;
    QPointer<QAbstractSlider> m_slider;
};

} // namespace common::gui::ext
