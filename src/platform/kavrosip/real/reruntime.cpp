/*
 * A mutex-guarded count pairs libre_init with libre_close; a failed init leaves the count at zero,
 * so the next caller tries again.
 */
#include "real/reruntime.h"

#include <mutex>

#include <re.h>

namespace KavroSIP::Real {

namespace {

std::mutex s_mutex;
int s_users = 0;

} // namespace

bool AcquireRe()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (s_users == 0 && libre_init() != 0)
        return false;
    ++s_users;
    return true;
}

void ReleaseRe()
{
    std::lock_guard<std::mutex> lock(s_mutex);
    if (--s_users == 0)
        libre_close();
}

} // namespace KavroSIP::Real
