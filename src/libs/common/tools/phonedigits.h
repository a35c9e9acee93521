#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

#include "common/kscommon_export.h"

namespace tools::phone {

/// The ASCII digits of a phone number as dialled: an 11-digit number starting with 8 gets 7
/// in its place, and the international prefix "810" of a longer one is dropped.
KSCOMMON_EXPORT QString CleanDigits(QStringView phoneNumber);
/// The same over Latin-1 text (bytes of other characters are never digits).
KSCOMMON_EXPORT QString CleanDigits(QLatin1StringView phoneNumber);

} // namespace tools::phone
