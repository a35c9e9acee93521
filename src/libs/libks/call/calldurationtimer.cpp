/*
 * Splits a number of seconds by division and remainder and prints hours only when there are any:
 * 3661 gives "1:01:01", 59 gives "00:59".
 */
#include "libks/call/calldurationtimer.h"

#include <cstdio>

namespace ks::gui::callcard {

QString CallDurationTimer::FormatDuration(quint32 seconds)
{
    const quint32 hours = seconds / 3600;
    const quint32 minutes = (seconds / 60) % 60;
    const quint32 rest = seconds % 60;
    // The largest input, 1193046:28:15, needs 14 characters.
    char buffer[15];
    if (hours != 0)
        std::snprintf(buffer, sizeof buffer, "%u:%.2u:%.2u", hours, minutes, rest);
    else
        std::snprintf(buffer, sizeof buffer, "%.2u:%.2u", minutes, rest);
    return QString::fromLatin1(buffer);
}

} // namespace ks::gui::callcard
