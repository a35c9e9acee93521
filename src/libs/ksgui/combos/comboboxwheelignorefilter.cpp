/*
 * Swallows wheel events of the combo boxes it is installed on, so scrolling over one leaves its
 * current item alone; other events pass through.
 */
#include "ksgui/combos/comboboxwheelignorefilter.h"

#include <QtCore/QEvent>
#include <QtWidgets/QComboBox>

namespace common::gui::ext {

ComboboxWheelIgnoreFilter::ComboboxWheelIgnoreFilter(QObject *parent)
    : QObject(parent)
{
}

bool ComboboxWheelIgnoreFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox *>(watched))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace common::gui::ext
