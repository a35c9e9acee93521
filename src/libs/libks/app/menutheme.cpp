/*
 * Restyles a menu about to be shown when its theme mark is not the wanted one.
 */
#include "libks/app/menutheme.h"

#include <QtCore/QEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>

namespace ks::app {

bool MenuTheme::Update(QObject *watched, const QEvent *event, bool dark)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Polish)
        return false;
    auto *menu = qobject_cast<QMenu *>(watched);
    if (!menu)
        return false;
    const QString value = dark ? QStringLiteral("true") : QStringLiteral("false");
    // A menu not yet marked gives an empty string, which equals neither value, so its first event
    // always sets the property.
    if (menu->property("darkTheme").toString() == value)
        return false;
    menu->setProperty("darkTheme", value);
    // Selectors on dynamic properties are evaluated only when the widget is polished.
    menu->style()->unpolish(menu);
    menu->style()->polish(menu);
    menu->update();
    return true;
}

} // namespace ks::app
