/*
 * Decides at the first position where the lower-cased characters differ: "Al B" sorts before
 * "Alan", because at index 2 a space meets a letter. Names differing only in case are equivalent.
 */
#include "common/contact/nameorder.h"

#include <algorithm>

namespace common::contact {

bool DirectoryNameLessThan(const QString &left, const QString &right)
{
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        const QChar l = left.at(i).toLower();
        const QChar r = right.at(i).toLower();
        const bool lWord = l.isLetterOrNumber();
        const bool rWord = r.isLetterOrNumber();
        if (!lWord && rWord)
            return true;
        if (lWord && !rWord)
            return false;
        if (l != r)
            return l.unicode() < r.unicode();
    }
    return left.size() < right.size();
}

} // namespace common::contact
