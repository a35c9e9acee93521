#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVector>

#include "libks/gui/emoji/emoji.h"
#include "libks/libks_export.h"

namespace ks::gui::emoji {

/// Recognises the catalogue's emoji sequences in UTF-16 text. The process builds one, from
/// the "emojis" table of the catalogue reader, and hands it to whoever shows or edits text.
/// GUI thread only.
class LIBKS_EXPORT EmojiIndex
{
public:
    /// emojis: emoji code → { "characters", "unicode", ... }, as the catalogue holds it.
    explicit EmojiIndex(const QJsonObject &emojis);

    bool IsEmpty() const { return m_nodes.size() <= 1; }
    /// The code of the sequence of characters, empty when unknown.
    QString CodeOf(const QString &characters) const;
    /// The longest catalogue sequence that starts at begin (not reaching past end), and its
    /// length in code units; null when none starts there.
    EmojiPtr FindEmoji(const QChar *begin, const QChar *end, int &length) const;
    /// The range is the start of a catalogue sequence that no shorter sequence completes
    /// before its last code unit; false for an empty range.
    bool IsEmojiPrefix(const QChar *begin, const QChar *end) const;
    /// The emoji when the whole text is exactly one sequence.
    EmojiPtr EmojiFromText(const QString &text) const;
    /// The emoji a picture path (":emoji/<code>.png") names; null without such a path.
    EmojiPtr EmojiFromImagePath(const QString &text) const;

    /// Rich text with an image element for every emoji; positions gets position → length of
    /// each. A size below 1 means the default size. With escape, the rest is HTML-escaped.
    QString ToRichText(const QString &text, QMap<int, int> &positions, int size, bool escape) const;
    /// Cuts the text to the limit (UTF-16 units) without splitting an emoji sequence.
    void ShortenText(QString &text, int limit) const;
    /// Position → length of each emoji sequence in the text.
    QMap<int, int> GetEmojiPositions(const QString &text) const;
    /// The text's length when every emoji counts as one.
    int GetVisibleLength(const QString &text) const;

    /// 18 pixels times the desktop scale of the client.
    static int DefaultSize();

private:
    struct Node
    {
        // Children ordered by code unit: a sorted small list beats a hash at this size.
        QVector<QPair<char16_t, int>> children;
        QString code;
    };

    int Child(int node, char16_t unit) const;
    /// The node of the longest sequence that starts at begin and its length; -1 for none.
    int Match(const QChar *begin, const QChar *end, int &length) const;
    void Insert(const QString &characters, const QString &code);

    QVector<Node> m_nodes;
    QJsonObject m_emojis;
};

} // namespace ks::gui::emoji
