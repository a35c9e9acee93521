/*
 * Filters paint events of combo boxes: the box first handles the event itself, then a focus frame
 * goes over it if the box has focus. Editable boxes and other events take the default path.
 */
#include "ksgui/focus/comboboxfocusdrawingeventfilter.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyleOption>

namespace common::gui::ext {

ComboboxFocusDrawingEventFilter::ComboboxFocusDrawingEventFilter(QObject *parent)
    : QObject(parent)
{
}

bool ComboboxFocusDrawingEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *combo = qobject_cast<QComboBox *>(watched);
    if (event->type() != QEvent::Paint || !combo || combo->isEditable())
        return QObject::eventFilter(watched, event);

    // The box paints itself first so the frame ends up on top of it.
    const bool result = combo->event(event);
    // Only the state flags of this option are used, to learn whether the box has focus.
    QStyleOptionComboBox comboOption;
    comboOption.initFrom(combo);
    if (comboOption.state & QStyle::State_HasFocus) {
        QPainter painter(combo);
        QStyleOptionFocusRect frame;
        frame.initFrom(combo);
        combo->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, combo);
    }
    // The box has already handled this event; returning its true result stops Qt from delivering
    // the paint again.
    return result;
}

} // namespace common::gui::ext
