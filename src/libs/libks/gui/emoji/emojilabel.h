#pragma once

#include <QtCore/QMap>
#include <QtWidgets/QLabel>

#include "libks/libks_export.h"

namespace ks::gui::emoji {

class EmojiIndex;

/// A label that shows plain text with emoji as pictures, cut with "…" to its width (or to
/// its maximum text width). The index must outlive it.
class LIBKS_EXPORT EmojiLabel : public QLabel
{
    Q_OBJECT

public:
    EmojiLabel(const EmojiIndex &index, QWidget *parent = nullptr);

    /// The plain text, emoji as characters.
    void SetPlainText(const QString &text);
    QString GetPlainText() const { return m_text; }
    /// The width the text may take in pixels; below 1: the label's width.
    void SetMaxTextWidth(int width);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Render();

    const EmojiIndex &m_index;
    QString m_text;
    QMap<int, int> m_positions;
    int m_maxWidth = -1;
};

} // namespace ks::gui::emoji
