/*
 * Answers a view's help events for its items: a tooltip with the full text appears if the item
 * lacks room, and an open tooltip is hidden otherwise.
 */
#include "ksgui/combos/elideditemdelegate.h"

#include <QtGui/QHelpEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QToolTip>

#include "ksgui/combos/plaintooltip.h"

namespace common::gui::ext {

ElidedItemDelegate::ElidedItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

bool ElidedItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!event || !view)
        return false;
    if (event->type() == QEvent::ToolTip)
        return ShowToolTipIfElided(event, view, option, index);
    QToolTip::hideText();
    return false;
}

bool ElidedItemDelegate::ShowToolTipIfElided(QHelpEvent *event, QAbstractItemView *view,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // The size hint covers the whole item, not just its text. Equal widths count as too narrow: a
    // 120 pixel item that needs 120 still gets the tooltip.
    if (option.rect.width() <= sizeHint(option, index).width()) {
        QToolTip::showText(event->globalPos(), PlainToolTipText(text), view);
        return true;
    }
    QToolTip::hideText();
    return false;
}

} // namespace common::gui::ext
