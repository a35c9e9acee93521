/*
 * Picks a copy menu by widget type, and only for widgets whose policy is Qt::CustomContextMenu.
 * Text edits are tried first, then labels.
 */
#include "ksgui/menus/extracontextmenufactory.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTextEdit>

#include "ksgui/menus/labelextracontextmenu.h"
#include "ksgui/menus/texteditextracontextmenu.h"

namespace common::gui::ext {

namespace {

// A null widget gives null, so the result of parentWidget() can be passed unchecked.
QTextEdit *CustomMenuTextEdit(QWidget *widget)
{
    auto *textEdit = qobject_cast<QTextEdit *>(widget);
    return textEdit && textEdit->contextMenuPolicy() == Qt::CustomContextMenu ? textEdit : nullptr;
}

} // namespace

QMenu *ExtraContextMenuFactory::Create(QWidget *widget, const QPoint &position)
{
    if (!widget)
        return nullptr;
    if (QTextEdit *textEdit = CustomMenuTextEdit(widget))
        return new TextEditExtraContextMenu(textEdit, position);
    // The editor's viewport asks on the editor's behalf.
    if (QTextEdit *textEdit = CustomMenuTextEdit(widget->parentWidget()))
        return new TextEditExtraContextMenu(textEdit, position);
    // Reached only after the parent test, so a label placed directly in a matching text edit gets
    // the editor's menu.
    auto *label = qobject_cast<QLabel *>(widget);
    if (label && label->contextMenuPolicy() == Qt::CustomContextMenu)
        return new LabelExtraContextMenu(label);
    return nullptr;
}

} // namespace common::gui::ext
