/*
 * Converts between attribute types and their names, and reduces a list of styled ranges to one
 * canonical form. Normalizing runs in stages that depend on each other: each range is checked and
 * clamped, a sort brings ranges of one type together, one pass joins neighbours, and a second sort
 * restores text order. The input list is left untouched.
 */
#include "kschat/textattribute.h"

#include <algorithm>

namespace ks::chat {

namespace {

// Indexed by the numeric value of TextAttributeType, so the order must match the enum; the bounds
// 4 and 3 below follow its size.
const char *const kTypeNames[] = { "bold", "italic", "underline", "strikethrough" };

} // namespace

bool TextAttributeTypeFromString(const QString &name, TextAttributeType &type)
{
    for (int i = 0; i < 4; ++i) {
        if (name == QLatin1String(kTypeNames[i])) {
            type = static_cast<TextAttributeType>(i);
            return true;
        }
    }
    return false;
}

QString TextAttributeTypeToString(TextAttributeType type)
{
    const int index = static_cast<int>(type);
    if (index < 0 || index > 3)
        return QString();
    return QLatin1String(kTypeNames[index]);
}

QList<TextAttribute> NormalizeTextAttributes(
    const QList<TextAttribute> &attributes, int maxPosition)
{
    QList<TextAttribute> clamped;
    for (TextAttribute attribute : attributes) {
        const int type = static_cast<int>(attribute.type);
        if (type < 0 || type > 3 || attribute.length <= 0)
            continue;
        qint64 start = std::max(0, attribute.position);
        // Summed in 64 bits because position plus length may exceed an int. A negative position
        // loses only the part before 0: position -3 with length 5 becomes 0 with length 2. A
        // negative maxPosition means no upper limit.
        qint64 end = qint64(attribute.position) + attribute.length;
        if (maxPosition >= 0) {
            start = std::min<qint64>(start, maxPosition);
            end = std::min<qint64>(end, maxPosition);
        }
        if (end <= start)
            continue;
        attribute.position = int(start);
        attribute.length = int(end - start);
        clamped.append(attribute);
    }
    // Strict weak order: by type, then position, then length.
    std::sort(clamped.begin(), clamped.end(), [](const TextAttribute &a, const TextAttribute &b) {
        if (a.type != b.type)
            return a.type < b.type;
        if (a.position != b.position)
            return a.position < b.position;
        return a.length < b.length;
    });
    QList<TextAttribute> merged;
    // Overlapping and touching ranges of one type join: 0+5 and 5+3 become 0+8. Taking the larger
    // end keeps a contained range from shortening the outer one: 0+10 and 2+3 stay 0+10.
    for (const TextAttribute &attribute : std::as_const(clamped)) {
        if (!merged.isEmpty() && merged.last().type == attribute.type &&
            attribute.position <= merged.last().position + merged.last().length) {
            TextAttribute &last = merged.last();
            const int end =
                std::max(last.position + last.length, attribute.position + attribute.length);
            last.length = end - last.position;
            continue;
        }
        merged.append(attribute);
    }
    std::sort(merged.begin(), merged.end(), [](const TextAttribute &a, const TextAttribute &b) {
        if (a.position != b.position)
            return a.position < b.position;
        return a.type < b.type;
    });
    return merged;
}

} // namespace ks::chat
