#pragma once

#include <QtWidgets/QStyledItemDelegate>

#include "ksgui/ksgui_export.h"

class QHelpEvent;

namespace common::gui::ext {

/// Item delegate that shows an item's full text as a tooltip when the item is elided.
class KSGUI_EXPORT ElidedItemDelegate : public QStyledItemDelegate
{
public:
    explicit ElidedItemDelegate(QObject *parent = nullptr);

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

    /// Shows the tooltip when the item's rectangle is not wider than the item needs.
    virtual bool ShowToolTipIfElided(QHelpEvent *event, QAbstractItemView *view,
        const QStyleOptionViewItem &option, const QModelIndex &index);
};

} // namespace common::gui::ext
