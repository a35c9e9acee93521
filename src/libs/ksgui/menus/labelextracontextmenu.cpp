/*
 * Builds a label's context menu, whose actions read the label at the moment they are triggered.
 * Copying takes the label's selection, while copying or selecting everything relies on PlainText,
 * which yields the text without markup. The label is held weakly and checked before each use.
 */
#include "ksgui/menus/labelextracontextmenu.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>

namespace common::gui::ext {

namespace {
// The translation context of these texts in the common-library translation.
constexpr char kContext[] = "LabelExtraContextMenu";
} // namespace

LabelExtraContextMenu::LabelExtraContextMenu(QLabel *label)
    : QMenu(label)
    , m_label(label)
{
    // Without a loaded translation, translate returns the source text, so the Russian wording is
    // shown.
    m_copyAction = addAction(
        QCoreApplication::translate(kContext, "Копировать"), this, &LabelExtraContextMenu::Copy);
    m_copyAction->setShortcut(QKeySequence::Copy);
    addAction(QCoreApplication::translate(kContext, "Копировать всё"), this,
        &LabelExtraContextMenu::CopyAll);
    addSeparator();
    QAction *selectAll = addAction(QCoreApplication::translate(kContext, "Выделить всё"), this,
        &LabelExtraContextMenu::SelectAll);
    selectAll->setShortcuts(QKeySequence::SelectAll);
}

void LabelExtraContextMenu::showEvent(QShowEvent *event)
{
    // The selection can change between two showings, so the state is set afresh each time.
    m_copyAction->setEnabled(m_label && m_label->hasSelectedText());
    QMenu::showEvent(event);
}

QString LabelExtraContextMenu::PlainText() const
{
    if (!m_label)
        return {};
    const QString text = m_label->text();
    const Qt::TextFormat format = m_label->textFormat();
    // Decides whether the label renders its text as markup: "<b>Hi</b>" under AutoText counts as
    // rich and yields "Hi", while under PlainText it is returned unchanged.
    const bool rich = format == Qt::RichText ||
        ((format == Qt::AutoText || format == Qt::MarkdownText) && Qt::mightBeRichText(text));
    if (!rich)
        return text; // a plain label shows its text as it is, markup characters included
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

void LabelExtraContextMenu::CopyAll()
{
    QGuiApplication::clipboard()->setText(PlainText());
}

void LabelExtraContextMenu::Copy()
{
    if (m_label)
        QGuiApplication::clipboard()->setText(m_label->selectedText());
}

void LabelExtraContextMenu::SelectAll()
{
    // The length counts visible characters, not markup: "<b>Hi</b>" needs 2, whereas its raw text
    // has 9.
    if (m_label)
        m_label->setSelection(0, int(PlainText().length()));
}

} // namespace common::gui::ext
