#include "desktop/debugger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace desktop {

bool IsDebuggerPresent()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return false;
    static const char key[] = "TracerPid:";
    bool traced = false;
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, key, sizeof key - 1) == 0) {
            traced = std::strtol(line + sizeof key - 1, nullptr, 10) != 0;
            break;
        }
    }
    std::fclose(status);
    return traced;
}

} // namespace desktop
