#include "phone/timings.h"

namespace ks::phone {

namespace {
// Written only by tests before any object reads it, on the GUI thread.
Timings g_timings;
} // namespace

const Timings &CurrentTimings()
{
    return g_timings;
}

void SetTimingsForTesting(const Timings &timings)
{
    g_timings = timings;
}

} // namespace ks::phone
