#include "ksgui/editors/autoresizabletextedit.h"

#include <limits>

#include <QtCore/QPointer>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QTextCursor>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

namespace common::gui::ext {

AutoResizableTextEdit::AutoResizableTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
    Initialize();
}

AutoResizableTextEdit::AutoResizableTextEdit(const QTextEdit &other)
    : QTextEdit(other.parentWidget())
{
    Initialize();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CopySettings(other);
}

void AutoResizableTextEdit::Initialize()
{
    m_selectionChanged = false;
    m_contextMenuOpen = false;
    SetMinHeight(0);
    SetMaxHeight(QWIDGETSIZE_MAX);
    SetMaxLength(std::numeric_limits<int>::max());
    SetClearSelectionOnFocusOut(false);

    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
        &AutoResizableTextEdit::OnDocumentSizeChanged);
    // Queued, so they see the state after the event that caused them.
    connect(this, &AutoResizableTextEdit::focusOut, this, &AutoResizableTextEdit::CheckFocus,
        Qt::QueuedConnection);
    connect(this, &QTextEdit::selectionChanged, this, &AutoResizableTextEdit::OnSelectionChanged,
        Qt::QueuedConnection);
    connect(this, &QTextEdit::textChanged, this, &AutoResizableTextEdit::OnTextChanged);
}

void AutoResizableTextEdit::CopySettings(const QTextEdit &other)
{
    setObjectName(other.objectName());
    setTabChangesFocus(other.tabChangesFocus());
    document()->setUndoRedoEnabled(other.document()->isUndoRedoEnabled());
    setReadOnly(other.isReadOnly());
    setAcceptRichText(other.acceptRichText());
    setTextInteractionFlags(other.textInteractionFlags());
    setFrameShape(other.frameShape());
    setVerticalScrollBarPolicy(other.verticalScrollBarPolicy());
    setMouseTracking(other.hasMouseTracking());
    setAcceptDrops(other.acceptDrops());
    setContextMenuPolicy(other.contextMenuPolicy());
    setFocusPolicy(other.focusPolicy());
    setCursorWidth(other.cursorWidth());
    setSizePolicy(other.sizePolicy());
    const QVariant viewportCursor = other.viewport()->property("cursor");
    if (viewportCursor.isValid())
        viewport()->setProperty("cursor", viewportCursor);
    SetPlaceholder(other.placeholderText());
}

int AutoResizableTextEdit::GetDocumentMargin() const
{
    return static_cast<int>(document()->documentMargin());
}

void AutoResizableTextEdit::SetDocumentMargin(int margin)
{
    document()->setDocumentMargin(margin);
}

int AutoResizableTextEdit::GetMinHeight() const
{
    return m_minHeight;
}

void AutoResizableTextEdit::SetMinHeight(int height)
{
    m_minHeight = height;
    setMinimumHeight(height);
}

int AutoResizableTextEdit::GetMaxHeight() const
{
    return m_maxHeight;
}

void AutoResizableTextEdit::SetMaxHeight(int height)
{
    m_maxHeight = height;
    setMaximumHeight(height);
}

int AutoResizableTextEdit::GetMaxLength() const
{
    return m_maxLength;
}

void AutoResizableTextEdit::SetMaxLength(int length)
{
    m_maxLength = length;
    UpdateTextLength();
}

QString AutoResizableTextEdit::GetPlaceholder() const
{
    return m_placeholder;
}

void AutoResizableTextEdit::SetPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    if (!hasFocus())
        setPlaceholderText(placeholder);
}

void AutoResizableTextEdit::SetClearSelectionOnFocusOut(bool clear)
{
    m_clearSelectionOnFocusOut = clear;
}

void AutoResizableTextEdit::OnDocumentSizeChanged(const QSizeF &size)
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_FrameContents, &option, this);
    int wanted = static_cast<int>(size.height() + height() - contents.height());
    wanted = qMax(wanted, m_minHeight);
    wanted = qMin(wanted, m_maxHeight);
    if (wanted != height())
        setFixedHeight(wanted);
}

void AutoResizableTextEdit::UpdateTextLength()
{
    const QString before = toPlainText();
    if (before.length() > m_maxLength) {
        // What was just typed or pasted goes first: it sits before the cursor.
        QTextCursor cursor = textCursor();
        const int position = cursor.position();
        const int excess = int(before.length()) - m_maxLength;
        cursor.setPosition(qMax(0, position - excess));
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();

        const int remaining = int(toPlainText().length()) - m_maxLength;
        if (remaining > 0) {
            const int start = cursor.position();
            const int end = document()->characterCount() - 1;
            cursor.setPosition(start);
            cursor.setPosition(qMin(start + remaining, end), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
    EmitIfEdited(before);
}

void AutoResizableTextEdit::EmitIfEdited(const QString &before)
{
    const QString after = toPlainText();
    if (after != before)
        emit textEdited(before, after);
}

void AutoResizableTextEdit::keyPressEvent(QKeyEvent *event)
{
    const QString before = toPlainText();
    QTextEdit::keyPressEvent(event);
    EmitIfEdited(before);
    UpdateTextLength();
}

void AutoResizableTextEdit::insertFromMimeData(const QMimeData *source)
{
    const QString before = toPlainText();
    QTextEdit::insertFromMimeData(source);
    EmitIfEdited(before);
    UpdateTextLength();
}

void AutoResizableTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    const QString before = toPlainText();
    QPointer<AutoResizableTextEdit> self(this);
    // The menu is the editor's child, so it goes with the editor should that close meanwhile.
    QPointer<QMenu> menu = createStandardContextMenu(event->pos());
    m_contextMenuOpen = true;
    menu->exec(event->globalPos());
    if (!self)
        return;
    m_contextMenuOpen = false;
    delete menu.data();
    EmitIfEdited(before);
    UpdateTextLength();
}

void AutoResizableTextEdit::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    if (m_contextMenuOpen)
        return;
    setPlaceholderText(QString());
    emit focusIn();
}

void AutoResizableTextEdit::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    if (m_contextMenuOpen)
        return;
    setPlaceholderText(m_placeholder);
    emit focusOut();
}

void AutoResizableTextEdit::OnTextChanged()
{
    SetPlaceholder(m_placeholder);
}

void AutoResizableTextEdit::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // While focused the shown placeholder is empty on purpose; that is no new text to take.
    const QString shown = placeholderText();
    if (!shown.isEmpty() || !hasFocus())
        SetPlaceholder(shown);
    if (hasFocus())
        setPlaceholderText(QString());
}

void AutoResizableTextEdit::CheckFocus()
{
    if (hasFocus() || m_contextMenuOpen || !m_clearSelectionOnFocusOut)
        return;
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    setTextCursor(cursor);
}

void AutoResizableTextEdit::mousePressEvent(QMouseEvent *event)
{
    QTextEdit::mousePressEvent(event);
    m_selectionChanged = false;
}

void AutoResizableTextEdit::OnSelectionChanged()
{
    m_selectionChanged = true;
}

void AutoResizableTextEdit::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    const QString anchor = anchorAt(position);
    if (event->button() == Qt::LeftButton && !m_selectionChanged &&
        viewport()->rect().contains(position)) {
        if (!anchor.isEmpty())
            emit anchorClicked(QUrl::fromUserInput(anchor));
        else
            emit clicked();
    }
    m_selectionChanged = false;
    QTextEdit::mouseReleaseEvent(event);
}

void AutoResizableTextEdit::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    const QSize oldSize = event->oldSize();
    const QSize newSize = event->size();
    if (oldSize.height() != newSize.height())
        emit heightChanged(oldSize.height(), newSize.height());
    if (oldSize.width() != newSize.width())
        emit widthChanged(oldSize.width(), newSize.width());
}

} // namespace common::gui::ext
