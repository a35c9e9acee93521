/*
 * Adjusts the focus frames and the small-icon size of the wrapped style. A focus-frame request for
 * a push button or radio button gets a new rectangle before the base style draws it: the push
 * button is rendered offscreen to find its painted bounds, the radio button has its text measured.
 * A focused read-only text edit gets an extra frame request after its background, which comes back
 * through drawPrimitive.
 */
#include "ksgui/focus/focusdrawingproxystyle.h"

#include <cmath>

#include <QtGui/QBitmap>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QRegion>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTextEdit>

#include "ksgui/app/application.h"

namespace common::gui::ext {

namespace {

// Rebuilds the style option from the button's public getters, because QPushButton's own
// initStyleOption is protected.
QStyleOptionButton PushButtonOption(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = QStyleOptionButton::None;
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button->isDown())
        option.state |= QStyle::State_Sunken;
    if (button->isChecked())
        option.state |= QStyle::State_On;
    if (!button->isFlat() && !button->isDown())
        option.state |= QStyle::State_Raised;
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // The frame is drawn by us around the result, so the button itself draws none.
    option.state &= ~QStyle::State_HasFocus;
    return option;
}

} // namespace

FocusDrawingProxyStyle::FocusDrawingProxyStyle(QStyle *style)
    : QProxyStyle(style)
{
}

void FocusDrawingProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    const auto *focusOption = qstyleoption_cast<const QStyleOptionFocusRect *>(option);
    // The cast gives null for a null option, so testing focusOption first also guards the read of
    // option->state.
    if (element == PE_FrameFocusRect && focusOption && (option->state & State_HasFocus)) {
        // The caller's option is const, so the new rectangle goes into a copy. Widgets of other
        // types keep the rectangle they asked for.
        QStyleOptionFocusRect frame(*focusOption);
        if (qobject_cast<const QPushButton *>(widget))
            frame.rect = PushButtonFocusRect(option, widget);
        else if (qobject_cast<const QRadioButton *>(widget))
            frame.rect = RadioButtonFocusRect(option, widget);
        QProxyStyle::drawPrimitive(element, &frame, painter, widget);
        return;
    }

    // The base style paints first; a frame drawn before the PE_Widget background would be covered
    // by it.
    QProxyStyle::drawPrimitive(element, option, painter, widget);

    const auto *textEdit = qobject_cast<const QTextEdit *>(widget);
    if (element == PE_Widget && option && (option->state & State_HasFocus) && textEdit &&
        textEdit->isReadOnly()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(widget);
        // Going through proxy() lets an outer style take part too. The request cannot loop, since
        // a focus-frame element returns from the first branch.
        proxy()->drawPrimitive(PE_FrameFocusRect, &frame, painter, widget);
    }
}

int FocusDrawingProxyStyle::pixelMetric(
    PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // A scale of 1.25 gives 30 pixels and 1.1 gives 26 (26.4 rounded).
    if (metric == PM_SmallIconSize)
        return static_cast<int>(std::lround(DesktopScale() * 24.0));
    return QProxyStyle::pixelMetric(metric, option, widget);
}

double FocusDrawingProxyStyle::DesktopScale() const
{
    return common::app::Application::GetDesktopScale();
}

QRect FocusDrawingProxyStyle::PushButtonFocusRect(
    const QStyleOption *option, const QWidget *widget) const
{
    // drawPrimitive calls this only after its qobject_cast matched, so the static cast holds.
    const auto *button = static_cast<const QPushButton *>(widget);
    const QStyleOptionButton buttonOption = PushButtonOption(button);

    QPixmap pixmap(button->size());
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap's mask is read.
        QPainter pixmapPainter(&pixmap);
        pixmapPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        button->style()->drawControl(CE_PushButton, &buttonOption, &pixmapPainter, button);
    }
    // The mask covers the pixels the style really painted. Uniting it with the requested rectangle
    // means the frame can grow but never shrink below the request, even if nothing was painted.
    return QRegion(pixmap.mask()).boundingRect().united(option->rect);
}

QRect FocusDrawingProxyStyle::RadioButtonFocusRect(
    const QStyleOption *option, const QWidget *widget) const
{
    const auto *radio = static_cast<const QRadioButton *>(widget);
    QStyleOptionButton radioOption;
    radioOption.initFrom(radio);
    radioOption.text = radio->text();
    radioOption.icon = radio->icon();
    radioOption.iconSize = radio->iconSize();

    // The label area as the button's own style lays it out, so the frame sits on the text.
    QRect contents = radio->style()->subElementRect(SE_RadioButtonContents, &radioOption, radio);
    if (!contents.isValid())
        contents = radio->contentsRect();
    const QRect text = radio->style()->itemTextRect(radio->fontMetrics(), contents,
        Qt::AlignLeft | Qt::AlignVCenter, radio->isEnabled(), radio->text());
    Q_UNUSED(option);
    // Leaves 2 pixels before the text and 4 after it: a text at x 20 with width 50 gets a frame at
    // x 18 with width 56.
    return text.adjusted(-2, 0, 4, 0);
}

} // namespace common::gui::ext
