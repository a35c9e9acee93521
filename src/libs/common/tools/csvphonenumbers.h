#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QStringList>

#include "common/kscommon_export.h"

namespace tools::csv {

/// A number longer than this is cut to it.
constexpr int kMaxNumberLength = 64;

/// The fields of CSV text: rows end at a line feed (a carriage return before it is
/// dropped), fields at the separator; a double-quoted field may hold both, "" is a quote.
KSCOMMON_EXPORT QStringList ReadFields(const QString &text, const QString &separator);
/// The fields cleaned as phone numbers, empty ones skipped, the rest cut to
/// kMaxNumberLength and deduplicated in order.
KSCOMMON_EXPORT QStringList PhoneNumbers(const QStringList &fields);
/// The numbers of CSV text, read in one pass without keeping the fields.
KSCOMMON_EXPORT QStringList PhoneNumbersOf(const QString &text, const QString &separator);
/// The same of a file's UTF-8 bytes, not made into text first: numbers are ASCII digits,
/// and no byte of a multi-byte character is one, a quote or a line feed.
KSCOMMON_EXPORT QStringList PhoneNumbersOfUtf8(QByteArrayView text, const QString &separator);

} // namespace tools::csv
