/*
 * Keeps the plain text and the place of each emoji in it, and derives from them the rich text that
 * the label shows. A new text, a new maximum width, a changed widget width and a font or style
 * change all end in Render(), which measures and cuts the stored text afresh.
 */
#include "libks/gui/emoji/emojilabel.h"

#include "libks/gui/emoji/emojiindex.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QResizeEvent>

namespace ks::gui::emoji {

EmojiLabel::EmojiLabel(const EmojiIndex &index, QWidget *parent)
    : QLabel(parent)
    , m_index(index)
{
    setTextFormat(Qt::RichText);
}

void EmojiLabel::SetPlainText(const QString &text)
{
    m_text = text;
    // The emoji of the new text decide how wide each position is.
    m_positions = m_index.GetEmojiPositions(m_text);
    Render();
}

void EmojiLabel::SetMaxTextWidth(int width)
{
    m_maxWidth = width;
    Render();
}

void EmojiLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // The cut depends on the width alone, so a change of height needs no new one.
    if (event->size().width() != event->oldSize().width())
        Render();
}

void EmojiLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
        Render();
        break;
    default:
        break;
    }
}

void EmojiLabel::Render()
{
    const QString ellipsis(QChar(0x2026));
    const QFontMetrics metrics(font());
    const int available =
        (m_maxWidth >= 1 ? m_maxWidth : width()) - metrics.horizontalAdvance(ellipsis);
    // Nothing is left beside the ellipsis: the label goes blank, while m_text stays for the next,
    // wider size.
    if (available < 1) {
        setText(QString());
        return;
    }
    const int emojiSize = EmojiIndex::DefaultSize();
    QString shown = m_text;
    int running = 0;
    for (int i = 0; i < m_text.size();) {
        const int length = m_positions.value(i, 0);
        running += length > 0 ? emojiSize : metrics.horizontalAdvance(m_text.at(i));
        // An emoji is stepped over whole, so the cut never falls inside a sequence.
        i += length > 0 ? length : 1;
        if (running >= available) {
            shown = m_text.left(i);
            if (!shown.endsWith(ellipsis))
                shown += ellipsis;
            break;
        }
    }
    // Measuring always uses the whole text's emoji, not those of the last cut.
    QMap<int, int> shownPositions;
    setText(m_index.ToRichText(shown, shownPositions, emojiSize, true));
}

} // namespace ks::gui::emoji
