#pragma once

#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::gui::callcard {

/// How long a call has lasted, as call cards, active-call views and tooltips show it.
class LIBKS_EXPORT CallDurationTimer
{
public:
    /// "mm:ss" under an hour, "h:mm:ss" from an hour on (hours unpadded).
    static QString FormatDuration(quint32 seconds);
};

} // namespace ks::gui::callcard
