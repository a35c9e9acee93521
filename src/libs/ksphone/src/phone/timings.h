#pragma once

#include <QtCore/QtGlobal>

#include "phone/ksphoneexport.h"

namespace ks::phone {

/// Intervals of the engine's timers, in milliseconds.
struct KSPHONE_EXPORT Timings
{
    /// A cancelled, dropped or transferred call is withdrawn after this.
    int callShortEnd = 1000;
    /// An ended or failed call is withdrawn after this, while its tone plays.
    int callLongEnd = 3000;
    /// A local hang-up the user agent never confirms ends after this.
    int callDrop = 5000;
    int transferWait = 5000;
    int transferComplete = 1000;
    int quality = 2000;
    /// An outgoing SMS without a final report times out after 48 hours.
    qint64 smsWait = 172800000;
    int smsIncomingEnd = 3000;
    int smsSendFailedEnd = 1000;
};

/// The intervals in force.
KSPHONE_EXPORT const Timings &CurrentTimings();

/// Shortens the timers for tests; the client never calls it.
KSPHONE_EXPORT void SetTimingsForTesting(const Timings &timings);

} // namespace ks::phone
