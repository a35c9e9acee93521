#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include "common/kscommon_export.h"

// Splitting of a message text into parts for sending. No part ever ends inside a UTF-16
// surrogate pair.
namespace tools::string::splitter {

/// Parts for a UCS-2 channel of size bytes: a part with a non-ASCII character holds at
/// most size/2 units, an ASCII part at most size units.
KSCOMMON_EXPORT QList<QString> Ucs2(const QString &text, qint32 size);
/// Parts of at most size UTF-8 bytes (a single character longer than that stays whole).
KSCOMMON_EXPORT QList<QString> Utf8(const QString &text, qint32 size);

} // namespace tools::string::splitter
