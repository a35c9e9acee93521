#include "app/tracker.h"

namespace ks::watchdog {

TrackerFactory ProgramTrackerFactory()
{
    // The analytics library is not part of this build yet: the watchdog runs without one.
    return {};
}

} // namespace ks::watchdog
