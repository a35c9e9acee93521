#include "ksgui/editors/sliderhandlemovecursorcontroller.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>

namespace common::gui::ext {

SliderHandleMoveCursorController::SliderHandleMoveCursorController(QAbstractSlider *slider)
    : QObject(slider)
    , m_slider(slider)
{
    if (!slider)
        return;
    slider->setMouseTracking(true);
    slider->installEventFilter(this);
    m_defaultCursor = m_handleCursor = m_handleDraggingCursor = slider->cursor();
    connect(slider, &QAbstractSlider::sliderPressed, this,
        &SliderHandleMoveCursorController::OnSliderPressed);
    connect(slider, &QAbstractSlider::sliderReleased, this,
        &SliderHandleMoveCursorController::OnSliderReleased);
}

void SliderHandleMoveCursorController::SetHandleCursor(const QCursor &cursor)
{
    m_handleCursor = cursor;
}

void SliderHandleMoveCursorController::SetHandleDraggingCursor(const QCursor &cursor)
{
    m_handleDraggingCursor = cursor;
}

bool SliderHandleMoveCursorController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_slider && event->type() == QEvent::MouseMove)
        UpdateCursor(static_cast<QMouseEvent *>(event)->position().toPoint());
    return QObject::eventFilter(watched, event);
}

void SliderHandleMoveCursorController::OnSliderPressed()
{
    m_dragging = true;
    if (m_slider)
        m_slider->setCursor(m_handleDraggingCursor);
}

void SliderHandleMoveCursorController::OnSliderReleased()
{
    m_dragging = false;
    if (m_slider)
        UpdateCursor(m_slider->mapFromGlobal(QCursor::pos()));
}

void SliderHandleMoveCursorController::UpdateCursor(const QPoint &position)
{
    if (!m_slider)
        return;
    if (m_dragging)
        m_slider->setCursor(m_handleDraggingCursor);
    else if (HandleRect().contains(position))
        m_slider->setCursor(m_handleCursor);
    else
        m_slider->setCursor(m_defaultCursor);
}

QRect SliderHandleMoveCursorController::HandleRect() const
{
    if (!m_slider)
        return {};
    QStyleOptionSlider option;
    option.initFrom(m_slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = m_slider->orientation();
    option.minimum = m_slider->minimum();
    option.maximum = m_slider->maximum();
    // As the sliders themselves fill it, so the rectangle matches what is painted.
    option.upsideDown = m_slider->orientation() == Qt::Horizontal
        ? (m_slider->invertedAppearance() != (option.direction == Qt::RightToLeft))
        : !m_slider->invertedAppearance();
    option.sliderPosition = m_slider->sliderPosition();
    option.sliderValue = m_slider->value();
    option.singleStep = m_slider->singleStep();
    option.pageStep = m_slider->pageStep();
    if (m_slider->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;

    QStyle *style = m_slider->style();
    if (const auto *slider = qobject_cast<const QSlider *>(m_slider.data())) {
        option.tickPosition = slider->tickPosition();
        option.tickInterval = slider->tickInterval();
        return style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    }
    if (qobject_cast<const QScrollBar *>(m_slider.data())) {
        // Scroll bars are drawn the other way round for vertical ones.
        option.upsideDown = m_slider->invertedAppearance();
        return style->subControlRect(
            QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, m_slider);
    }
    return {};
}

} // namespace common::gui::ext
