/*
 * Paints a label whose text is cut to the available width while the full text stays in m_text. The
 * base QLabel holds only what is currently shown: setText() gives it the full text to measure the
 * size hint, and paintEvent() replaces that with the shortened form once the width is known. The
 * elided state found while painting decides about the tool tip. HTML is cut section by section, so
 * that its tags survive. Size hints are cached and dropped when the text, font or style changes.
 */
#include "ksgui/widgets/elidelabel.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QTextDocument>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include "ksgui/utils/textutils.h"

namespace common::gui::ext {

namespace {

const QChar kEllipsis(0x2026);
// Set on the label while paintEvent() swaps the base text, so that a paint arriving in between
// returns at once.
const char kPaintingProperty[] = "painting";
constexpr int kSplitLineLength = 40;

QString EscapedPlainText(const QString &html)
{
    return CElideLabel::ToPlainText(html).toHtmlEscaped();
}

// Catches a cut that leaves the length unchanged: "abcd" shortened to "abc…" still has four
// characters. A source that itself ends in an ellipsis does not count.
bool NewlyElided(const QString &result, const QString &source)
{
    return result.endsWith(kEllipsis) && !source.endsWith(kEllipsis);
}

// QMap iterates in ascending key order and the keys are start positions, so the pieces come out in
// their original order.
QString JoinSections(const QMap<int, QString> &sections)
{
    QString result;
    for (const QString &section : sections)
        result += section;
    return result;
}

} // namespace

CElideLabel::CElideLabel(QWidget *parent)
    : QLabel(parent)
{
    Init();
}

CElideLabel::CElideLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    Init();
    // Shown at the first paint.
    m_text = text;
}

CElideLabel::CElideLabel(const QLabel &other)
    : QLabel(other.parentWidget())
{
    Init();
    setObjectName(other.objectName());
    setIndent(other.indent());
    m_alignment = other.alignment();
    QLabel::setAlignment(other.alignment());
    setSizePolicy(other.sizePolicy());
    setCursor(other.cursor());
    // Only a label that explicitly asked for rich text keeps its markup.
    if (other.textFormat() == Qt::RichText)
        setHtml(other.text());
    else
        setPlainText(other.text());
}

CElideLabel::~CElideLabel()
{
    // The label owns the menu. The QPointer is null if the menu has been deleted elsewhere, and
    // deleting null does nothing.
    delete m_popupMenu.data();
}

void CElideLabel::Init()
{
    setIndent(0);
    QLabel::setTextFormat(Qt::PlainText);
    m_elided = false;
    m_sizeHint = QSize();
    m_minimumSizeHint = QSize();
}

// The format is set before the text because QLabel interprets a text by the format in force.
// update() is needed even if setText() returns early: the same string may have been shown as HTML
// until now.
void CElideLabel::setPlainText(const QString &text)
{
    QLabel::setTextFormat(Qt::PlainText);
    m_html = false;
    setText(text);
    update();
}

void CElideLabel::setHtml(const QString &html)
{
    QLabel::setTextFormat(Qt::RichText);
    m_html = true;
    setText(html);
    update();
}

void CElideLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // paintEvent() renews the tool tip only when the elided state changes. Without this reset, one
    // long text following another would keep the tool tip of the first.
    m_elided = false;
    setToolTip(QString());
    m_sizeHint = QSize();
    m_minimumSizeHint = QSize();
    QLabel::setText(text);
    // Measured while the base label still holds the full text. The cached hint therefore asks for
    // the full width even after painting has shortened the shown text.
    m_sizeHint = QLabel::sizeHint();
    OnUpdate();
    emit textChanged(text);
}

void CElideLabel::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void CElideLabel::setPopupMenu(QMenu *menu)
{
    // Setting the current menu again must not get past this check, as the delete below would
    // destroy the very menu being stored. Null removes the menu.
    if (menu == m_popupMenu)
        return;
    delete m_popupMenu.data();
    m_popupMenu = menu;
}

void CElideLabel::updateLabel()
{
    OnUpdate();
}

QSize CElideLabel::sizeHint() const
{
    if (!m_sizeHint.isValid())
        m_sizeHint = QLabel::sizeHint();
    return m_sizeHint;
}

QSize CElideLabel::minimumSizeHint() const
{
    // Room for a lone ellipsis plus the frame. If a 100x20 label has a 96x16 content area, the
    // frame adds 4x4, so an ellipsis of 12x16 gives 16x20.
    if (!m_minimumSizeHint.isValid()) {
        const QRect textRect = style()->itemTextRect(
            fontMetrics(), QRect(), textFlags(), isEnabled(), QString(kEllipsis));
        QStyleOptionFrame option;
        initStyleOption(&option);
        const QRect contents = style()->subElementRect(QStyle::SE_FrameContents, &option, this);
        m_minimumSizeHint = textRect.size() + (size() - contents.size());
    }
    return m_minimumSizeHint;
}

QString CElideLabel::GetElidedPlainText(
    const QString &text, const QFontMetrics &metrics, int flags, int width, bool &elided)
{
    const QString result = metrics.elidedText(text, Qt::ElideRight, width, flags);
    elided = result.size() != text.size() || NewlyElided(result, text);
    return result;
}

// Splits without losing a character, so joining the sections gives the input back. "a<b>c</b>"
// becomes 0: "a", 1: "<b>", 4: "c", 5: "</b>". A tag left open at the end is stored as the last
// section.
QMap<int, QString> CElideLabel::SplitHtmlIntoSections(const QString &html)
{
    QMap<int, QString> sections;
    QString current;
    int start = 0;
    bool inTag = false;
    for (int i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (!inTag) {
            if (c == QLatin1Char('<')) {
                // An empty run is stored too; the tag at the same position replaces it.
                sections.insert(start, current);
                current = c;
                start = i;
                inTag = true;
            } else {
                current += c;
            }
            continue;
        }
        current += c;
        if (c == QLatin1Char('>')) {
            sections.insert(start, current);
            current.clear();
            start = i + 1;
            inTag = false;
        }
    }
    if (!current.isEmpty())
        sections.insert(start, current);
    return sections;
}

// Elides the visible text as a whole and then maps the cut back onto the sections. If
// "ab<b>cdef</b>" is to show "abc…", the section "ab" is a prefix and stays, "cdef" becomes "c…",
// and the result is "ab<b>c…</b>". Comparisons use escaped text, because the pieces go back into
// markup.
QString CElideLabel::GetElidedHtml(
    const QString &html, const QFontMetrics &metrics, int flags, int width, bool &elided)
{
    const QString plain = ToPlainText(html);
    const QString escapedPlain = plain.toHtmlEscaped();
    QString remainder = escapedPlain;

    // Which part of the visible text each text section covers.
    QMap<int, QString> sections = SplitHtmlIntoSections(html);
    QMap<int, QString> covered;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        const QString sectionText = EscapedPlainText(it.value());
        if (sectionText.isEmpty())
            continue;
        const int found = remainder.indexOf(sectionText);
        if (found < 0)
            continue;
        // Text skipped before the match is counted with this section. In "<p>a</p><p>b</p>" the
        // visible text is "a", a line break and "b", so the section "b" covers the break too.
        const int length = found + sectionText.size();
        covered.insert(it.key(), remainder.left(length));
        remainder.remove(0, length);
    }

    const QString escapedElided =
        metrics.elidedText(plain, Qt::ElideRight, width, flags).toHtmlEscaped();
    if (escapedElided.size() == escapedPlain.size() && !NewlyElided(escapedElided, escapedPlain)) {
        elided = false;
        return JoinSections(sections);
    }

    elided = true;
    QString accumulated;
    int kept = 0;
    bool cut = false;
    for (auto it = covered.cbegin(); it != covered.cend(); ++it) {
        if (cut) {
            // Text after the cut is emptied, but the tag sections stay, so elements opened earlier
            // are still closed.
            sections[it.key()].clear();
            continue;
        }
        accumulated += it.value();
        if (escapedElided.startsWith(accumulated)) {
            kept = accumulated.size();
            continue;
        }
        sections[it.key()] = escapedElided.mid(kept);
        cut = true;
    }
    return JoinSections(sections);
}

QString CElideLabel::ToHtml(const QString &plainText)
{
    QTextDocument document;
    document.setPlainText(plainText);
    return document.toHtml();
}

QString CElideLabel::ToPlainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString CElideLabel::SplitText(const QString &text) const
{
    return common::utils::TextUtils::SplitText(text, kSplitLineLength);
}

// Plain text is converted to HTML first, since a tool tip would otherwise interpret text that
// looks like markup.
void CElideLabel::UpdateToolTip()
{
    if (!m_elided)
        setToolTip(QString());
    else
        setToolTip(m_html ? m_text : ToHtml(m_text));
}

bool CElideLabel::event(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && m_popupMenu) {
        auto *mouseEvent = static_cast<QMouseEvent *>(event);
        if (mouseEvent->button() == Qt::RightButton) {
            m_popupMenu->popup(mouseEvent->globalPosition().toPoint());
            event->accept();
        }
    }
    return QLabel::event(event);
}

void CElideLabel::mousePressEvent(QMouseEvent *event)
{
    // Emitted on the press, not the release, and before the base class handles the event. A
    // connected slot must therefore not delete the label directly.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

void CElideLabel::paintEvent(QPaintEvent *event)
{
    if (property(kPaintingProperty).toBool())
        return;

    const bool wasElided = m_elided;
    const int width = contentsRect().width();
    const QString shown = m_html
        ? GetElidedHtml(m_text, fontMetrics(), textFlags(), width, m_elided)
        : GetElidedPlainText(m_text, fontMetrics(), textFlags(), width, m_elided);
    if (wasElided != m_elided)
        UpdateToolTip();

    // Compares with the base text, as text() of this class returns the full one. Setting it only
    // on a difference ends the cycle in which a new text requests another paint.
    if (QLabel::text() != shown) {
        setProperty(kPaintingProperty, true);
        QLabel::setText(shown);
        setProperty(kPaintingProperty, false);
        updateLabel();
    }
    QLabel::paintEvent(event);
}

void CElideLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    switch (event->type()) {
    case QEvent::ApplicationFontChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        m_sizeHint = QSize();
        m_minimumSizeHint = QSize();
        updateLabel();
        break;
    default:
        break;
    }
}

} // namespace common::gui::ext
