#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace tools::url {

/// One link found in a text, in UTF-16 units.
struct KSCOMMON_EXPORT UrlRange
{
    qint32 start = 0;
    qint32 length = 0;

    friend bool operator==(const UrlRange &a, const UrlRange &b)
    {
        return a.start == b.start && a.length == b.length;
    }
};

/// Links in the text (scheme links and bare host names with a known top-level domain),
/// in text order; e-mail addresses and parts of words are not links.
KSCOMMON_EXPORT QList<UrlRange> FindUrlRanges(const QString &text);
/// True when the label (with or without dots around it, in any script) is a known
/// top-level domain.
KSCOMMON_EXPORT bool IsValidTopLevelDomain(const QString &label);

} // namespace tools::url
