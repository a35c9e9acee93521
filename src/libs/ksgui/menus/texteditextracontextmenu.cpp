/*
 * Takes over the actions of the editor's standard menu and adds one that copies the whole text.
 */
#include "ksgui/menus/texteditextracontextmenu.h"

#include <memory>

#include <QtCore/QCoreApplication>
#include <QtGui/QTextCursor>
#include <QtWidgets/QTextEdit>

namespace common::gui::ext {

namespace {
// The translation context of these texts in the common-library translation.
constexpr char kContext[] = "TextEditExtraContextMenu";
} // namespace

TextEditExtraContextMenu::TextEditExtraContextMenu(QTextEdit *textEdit, const QPoint &position)
    : QMenu(textEdit)
    , m_textEdit(textEdit)
{
    if (textEdit) {
        const std::unique_ptr<QMenu> standard(textEdit->createStandardContextMenu(position));
        const QList<QAction *> actions = standard->actions();
        for (QAction *action : actions) {
            // The temporary standard menu deletes its children at the end of this block, so each
            // action must change owner first.
            action->setParent(this);
            // Submenus belong to the temporary menu as well. Passing their window flags keeps them
            // popups, since setParent without flags would reset these.
            if (QMenu *subMenu = action->menu())
                subMenu->setParent(this, subMenu->windowFlags());
            addAction(action);
        }
    }

    auto *copyAll = new QAction(QCoreApplication::translate(kContext, "Копировать всё"), this);
    connect(copyAll, &QAction::triggered, this, &TextEditExtraContextMenu::CopyAll);
    const QList<QAction *> entries = actions();
    // Inserting before the second entry turns A, B, C into A, copy all, B, C.
    if (entries.size() >= 2)
        insertAction(entries.at(1), copyAll);
    else
        addAction(copyAll);
}

void TextEditExtraContextMenu::CopyAll()
{
    if (!m_textEdit)
        return;
    // copy() works on the selection, so everything is selected briefly and the user's cursor and
    // selection are then restored.
    const QTextCursor previous = m_textEdit->textCursor();
    m_textEdit->selectAll();
    m_textEdit->copy();
    m_textEdit->setTextCursor(previous);
}

} // namespace common::gui::ext
