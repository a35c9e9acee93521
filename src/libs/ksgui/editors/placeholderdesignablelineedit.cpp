#include "ksgui/editors/placeholderdesignablelineedit.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

namespace common::gui::ext {

namespace {
// Stands in for the placeholder while the base paints, so the base draws nothing visible.
const QString kBlankPlaceholder = QStringLiteral("     ");
} // namespace

PlaceholderDesignableLineEdit::PlaceholderDesignableLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &PlaceholderDesignableLineEdit::OnTextChanged);
}

PlaceholderDesignableLineEdit::PlaceholderDesignableLineEdit(const QLineEdit &other)
    : QLineEdit(other.parentWidget())
{
    CopySettings(other);
    SetPlaceholder(other.placeholderText());
    connect(this, &QLineEdit::textChanged, this, &PlaceholderDesignableLineEdit::OnTextChanged);
}

PlaceholderDesignableLineEdit::PlaceholderDesignableLineEdit(
    const PlaceholderDesignableLineEdit &other)
    : QLineEdit(other.parentWidget())
    , m_placeholderColor(other.m_placeholderColor)
    , m_placeholderDisabledColor(other.m_placeholderDisabledColor)
{
    CopySettings(other);
    SetPlaceholder(other.m_placeholder);
    connect(this, &QLineEdit::textChanged, this, &PlaceholderDesignableLineEdit::OnTextChanged);
}

void PlaceholderDesignableLineEdit::CopySettings(const QLineEdit &other)
{
    setMaxLength(other.maxLength());
    setSizePolicy(other.sizePolicy());
    setEchoMode(other.echoMode());
    // After the echo mode, which adds hints of its own.
    setInputMethodHints(other.inputMethodHints());
    setObjectName(other.objectName());
    setContextMenuPolicy(other.contextMenuPolicy());
}

void PlaceholderDesignableLineEdit::SetPlaceholder(const QString &text)
{
    m_placeholder = text;
    ApplyPlaceholder();
}

void PlaceholderDesignableLineEdit::SetPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
    update();
}

void PlaceholderDesignableLineEdit::SetPlaceholderDisabledColor(const QColor &color)
{
    m_placeholderDisabledColor = color;
    update();
}

void PlaceholderDesignableLineEdit::SetPlaceholderHideOnFocus(bool hide)
{
    m_hideOnFocus = hide;
    ApplyPlaceholder();
}

void PlaceholderDesignableLineEdit::ApplyPlaceholder()
{
    setPlaceholderText(hasFocus() && m_hideOnFocus ? QString() : m_placeholder);
}

void PlaceholderDesignableLineEdit::OnTextChanged()
{
    ApplyPlaceholder();
}

void PlaceholderDesignableLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_hideOnFocus)
        setPlaceholderText(QString());
}

void PlaceholderDesignableLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    setPlaceholderText(m_placeholder);
}

void PlaceholderDesignableLineEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // A retranslated form sets the base placeholder; take it over. An empty one is only what
    // this edit shows while it hides the placeholder, not a new text.
    const QString shown = placeholderText();
    if (!shown.isEmpty())
        m_placeholder = shown;
    ApplyPlaceholder();
}

void PlaceholderDesignableLineEdit::paintEvent(QPaintEvent *event)
{
    if (!text().isEmpty() || placeholderText().isEmpty()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Swapping the base placeholder for blanks and back must not schedule another paint, or
    // the edit would repaint itself for ever.
    const QString shown = placeholderText();
    const bool updatesDisabled = testAttribute(Qt::WA_UpdatesDisabled);
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setPlaceholderText(kBlankPlaceholder);
    QLineEdit::paintEvent(event);
    setPlaceholderText(shown);
    setAttribute(Qt::WA_UpdatesDisabled, updatesDisabled);
    DrawPlaceholder();
}

void PlaceholderDesignableLineEdit::DrawPlaceholder()
{
    QColor color = isEnabled() ? m_placeholderColor : m_placeholderDisabledColor;
    if (!color.isValid())
        color = palette().color(QPalette::PlaceholderText);

    QPalette textPalette = palette();
    textPalette.setColor(QPalette::Text, color);

    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect textRect = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    textRect.setLeft(textRect.left() + 2);

    QPainter painter(this);
    QFont font = painter.font();
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    style()->drawItemText(
        &painter, textRect, int(alignment()), textPalette, true, m_placeholder, QPalette::Text);
}

} // namespace common::gui::ext
