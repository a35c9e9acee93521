/*
 * Sets up an editable combo box around its own line edit and an InlinePopupCompleter. Both
 * constructors go through Initialize(), which builds in a fixed order: line edit, object names,
 * completer, delegates. Opening and closing the list also emits popupShow() and popupHide(), after
 * the base class has done its part.
 */
#include "ksgui/combos/autocompletecombobox.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QStyledItemDelegate>

#include "ksgui/combos/inlinepopupcompleter.h"
#include "ksgui/editors/placeholderdesignablelineedit.h"

namespace common::gui::ext {

AutoCompleteComboBox::AutoCompleteComboBox(QWidget *parent)
    : QComboBox(parent)
{
    Initialize(nullptr);
}

AutoCompleteComboBox::AutoCompleteComboBox(const QComboBox &other)
    : QComboBox(other.parentWidget())
{
    Initialize(&other);
}

void AutoCompleteComboBox::Initialize(const QComboBox *other)
{
    m_lineEdit = new PlaceholderDesignableLineEdit();
    m_lineEdit->SetPlaceholderHideOnFocus(false);

    setEditable(true);
    // The object name must be set before CreateCompleter(), which derives the popup's name from
    // it: "city" gives "cityEdit", "cityView" and "cityPopup".
    if (other) {
        setInputMethodHints(other->inputMethodHints());
        setInsertPolicy(other->insertPolicy());
        setSizePolicy(other->sizePolicy());
        setObjectName(other->objectName());
    }
    // The combo box takes the line edit as its child and deletes it with itself.
    setLineEdit(m_lineEdit);
    if (other && !objectName().isEmpty()) {
        m_lineEdit->setObjectName(objectName() + QStringLiteral("Edit"));
        view()->setObjectName(objectName() + QStringLiteral("View"));
    }

    // QComboBox accepts a completer only while it has a line edit, so this follows setLineEdit().
    QCompleter *itemCompleter = CreateCompleter();
    setCompleter(itemCompleter);

    // Plain delegates let the style sheet reach the items.
    view()->setItemDelegate(new QStyledItemDelegate(view()));
    itemCompleter->popup()->setItemDelegate(new QStyledItemDelegate(itemCompleter->popup()));
}

QCompleter *AutoCompleteComboBox::CreateCompleter()
{
    return new InlinePopupCompleter(this, model());
}

void AutoCompleteComboBox::showPopup()
{
    // Typing does not move the current index. If the typed text equals an item exactly, that item
    // becomes current so the list opens on it; otherwise the index stays.
    const int index =
        findData(currentText(), Qt::DisplayRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        setCurrentIndex(index);
    QComboBox::showPopup();
    emit popupShow();
}

void AutoCompleteComboBox::hidePopup()
{
    QComboBox::hidePopup();
    emit popupHide();
}

} // namespace common::gui::ext
