/*
 * Finds emojis in text with a trie over UTF-16 units, built once from the catalogue's JSON. Nodes
 * sit in one list and refer to their children by index, with node 0 as the root. Match walks the
 * trie for the longest emoji at a position, and the conversions, position lists and length counts
 * build on it. ShortenText uses IsEmojiPrefix instead, to look for an emoji that begins just
 * before the cut.
 */
#include "libks/gui/emoji/emojiindex.h"

#include "libks/app/application.h"

#include <QtCore/QRegularExpression>
#include <cmath>

namespace ks::gui::emoji {

namespace {

// The size at desktop scale 1.0; at 1.25 DefaultSize gets 22.5 and rounds it to 23.
constexpr double kEmojiBaseSize = 18.0;

} // namespace

EmojiIndex::EmojiIndex(const QJsonObject &emojis)
    : m_nodes(1)
    , m_emojis(emojis)
{
    for (auto it = emojis.begin(); it != emojis.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        // FindEmoji later looks this code up as a key of the same object, so "unicode" must equal
        // the entry's key for the characters to be found.
        Insert(entry.value(QLatin1String("characters")).toString(),
            entry.value(QLatin1String("unicode")).toString());
    }
}

int EmojiIndex::Child(int node, char16_t unit) const
{
    const auto &children = m_nodes.at(node).children;
    // The binary search needs the children sorted by unit, an order Insert keeps.
    const auto found = std::lower_bound(children.begin(), children.end(), unit,
        [](const QPair<char16_t, int> &child, char16_t value) { return child.first < value; });
    return found != children.end() && found->first == unit ? found->second : -1;
}

void EmojiIndex::Insert(const QString &characters, const QString &code)
{
    if (characters.isEmpty())
        return;
    int node = 0;
    for (const QChar c : characters) {
        int next = Child(node, c.unicode());
        if (next < 0) {
            next = int(m_nodes.size());
            m_nodes.append(Node {});
            // The reference is taken after the append, which may move the nodes in memory.
            auto &children = m_nodes[node].children;
            const auto at = std::lower_bound(children.begin(), children.end(), c.unicode(),
                [](const QPair<char16_t, int> &child, char16_t value) {
                    return child.first < value;
                });
            children.insert(at, qMakePair(c.unicode(), next));
        }
        node = next;
    }
    // An emoji that begins a longer one just marks an inner node. When two entries have the same
    // characters, the later code replaces the earlier.
    m_nodes[node].code = code;
}

QString EmojiIndex::CodeOf(const QString &characters) const
{
    int length = 0;
    const int node =
        Match(characters.constData(), characters.constData() + characters.size(), length);
    // The match must cover the whole text; an emoji followed by anything else gives an empty code.
    return node >= 0 && length == characters.size() ? m_nodes.at(node).code : QString();
}

int EmojiIndex::Match(const QChar *begin, const QChar *end, int &length) const
{
    length = 0;
    int node = 0;
    int depth = 0;
    int found = -1;
    for (const QChar *c = begin; c < end; ++c) {
        node = Child(node, c->unicode());
        if (node < 0)
            break;
        ++depth;
        // The walk goes on after a hit, so the longest emoji wins. If A and ABC are known and the
        // text is ABX, the walk reaches B, fails at X and returns A with length 1. Nodes with an
        // empty code are mere steps.
        if (!m_nodes.at(node).code.isEmpty()) {
            found = node;
            length = depth;
        }
    }
    return found;
}

EmojiPtr EmojiIndex::FindEmoji(const QChar *begin, const QChar *end, int &length) const
{
    const int found = Match(begin, end, length);
    if (found < 0)
        return {};
    const QString code = m_nodes.at(found).code;
    return EmojiPtr::create(
        code, m_emojis.value(code).toObject().value(QLatin1String("characters")).toString());
}

bool EmojiIndex::IsEmojiPrefix(const QChar *begin, const QChar *end) const
{
    if (begin >= end)
        return false;
    int node = 0;
    for (const QChar *c = begin; c < end; ++c) {
        node = Child(node, c->unicode());
        if (node < 0)
            return false;
        // A complete emoji before the last unit means the range holds more than one emoji's
        // beginning. The last unit itself may complete one, and the range still counts.
        if (c + 1 < end && !m_nodes.at(node).code.isEmpty())
            return false;
    }
    return true;
}

EmojiPtr EmojiIndex::EmojiFromText(const QString &text) const
{
    int length = 0;
    auto emoji = FindEmoji(text.constData(), text.constData() + text.size(), length);
    // Text around the emoji, or a second emoji after it, gives null.
    return emoji && length == text.size() ? emoji : nullptr;
}

EmojiPtr EmojiIndex::EmojiFromImagePath(const QString &text) const
{
    // The pattern is not anchored, so "qrc:emoji/1F600.png" gives the code "1F600". A code the
    // catalogue lacks still yields an emoji, with empty characters.
    static const QRegularExpression path(QStringLiteral("(:emoji\\/)(.*)(.png)"));
    const auto match = path.match(text);
    if (!match.hasMatch())
        return {};
    const QString code = match.captured(2);
    return EmojiPtr::create(
        code, m_emojis.value(code).toObject().value(QLatin1String("characters")).toString());
}

QString EmojiIndex::ToRichText(
    const QString &text, QMap<int, int> &positions, int size, bool escape) const
{
    if (size < 1)
        size = DefaultSize();
    // Cleared before the early return, so an empty text leaves no positions from an earlier call.
    positions.clear();
    if (text.isEmpty())
        return {};
    const QString image = QStringLiteral(
        "<img src=\"%1\" style=\"vertical-align: bottom\" width=\"%2\" height=\"%2\"/>");
    QString result;
    result.reserve(text.size() * 2);
    const QChar *data = text.constData();
    const QChar *end = data + text.size();
    for (int i = 0; i < text.size();) {
        int length = 0;
        const auto emoji = FindEmoji(data + i, end, length);
        if (!emoji) {
            // Text is copied one UTF-16 unit at a time; the halves of a surrogate pair pass
            // through in two rounds and meet again in the result.
            const QString unit(text.at(i));
            result += escape ? unit.toHtmlEscaped() : unit;
            ++i;
            continue;
        }
        result += image.arg(
            QStringLiteral("qrc") + Emoji::ImagePath(emoji->GetCode()), QString::number(size));
        // The keys are offsets in the source text, not in the HTML, and the values are lengths in
        // UTF-16 units.
        positions.insert(i, length);
        i += length;
    }
    return result;
}

void EmojiIndex::ShortenText(QString &text, int limit) const
{
    // A text of exactly limit units is checked too, since its last units can begin an emoji.
    if (limit < 1 || text.size() < limit)
        return;
    const QChar *data = text.constData();
    // With a limit of 10 the positions are 10, 9 and 8. The first gives an empty range, which
    // IsEmojiPrefix rejects; if the unit at 9 begins an emoji, the text is cut to 9.
    for (int position = limit; position >= limit - 2 && position > 0; --position) {
        if (IsEmojiPrefix(data + position, data + limit)) {
            text.truncate(position);
            return;
        }
    }
    if (text.size() > limit)
        text.truncate(limit);
}

QMap<int, int> EmojiIndex::GetEmojiPositions(const QString &text) const
{
    QMap<int, int> positions;
    const QChar *data = text.constData();
    const QChar *end = data + text.size();
    for (int i = 0; i < text.size();) {
        int length = 0;
        if (Match(data + i, end, length) >= 0) {
            positions.insert(i, length);
            // A match is at least one unit long, because Match tests codes after a step from the
            // root, so the loop always advances.
            i += length;
        } else {
            ++i;
        }
    }
    return positions;
}

int EmojiIndex::GetVisibleLength(const QString &text) const
{
    const QMap<int, int> positions = GetEmojiPositions(text);
    int steps = 0;
    // Each emoji is one step and any other unit is one too. For "a", a two-unit emoji and "b", the
    // index goes 0, 1, 3, 4 and the result is 3.
    for (int i = 0; i < text.size(); ++steps)
        i += positions.value(i, 1);
    return steps;
}

int EmojiIndex::DefaultSize()
{
    // The desktop scale is asked for when the running application is the client's own; under
    // another application object, or none, the scale is 1.0 and the size 18.
    const bool client = qobject_cast<ks::Application *>(QCoreApplication::instance()) != nullptr;
    const double scale = client ? common::app::Application::GetDesktopScale() : 1.0;
    return int(std::lround(kEmojiBaseSize * scale));
}

} // namespace ks::gui::emoji
