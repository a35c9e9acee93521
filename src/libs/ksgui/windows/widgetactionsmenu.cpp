#include "ksgui/windows/widgetactionsmenu.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionMenuItem>
#include <QtWidgets/QWidgetAction>

namespace common::gui::ext {

WidgetActionsMenu::WidgetActionsMenu(const QString &title, QWidget *parent)
    : ShadowedMenu(title, parent)
{
    setCursor(Qt::PointingHandCursor);
}

WidgetActionsMenu::WidgetActionsMenu(QWidget *parent)
    : ShadowedMenu(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void WidgetActionsMenu::paintEvent(QPaintEvent *event)
{
    ShadowedMenu::paintEvent(event);

    QPainter painter(this);
    const QList<QAction *> menuActions = actions();
    for (QAction *action : menuActions) {
        if (!qobject_cast<QWidgetAction *>(action))
            continue;
        const QRect geometry = actionGeometry(action);
        if (!event->rect().intersects(geometry))
            continue;
        painter.save();
        painter.setClipRect(geometry);
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        option.rect = geometry;
        if (activeAction() == action)
            option.state |= QStyle::State_Selected;
        style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
        painter.restore();
    }
}

} // namespace common::gui::ext
