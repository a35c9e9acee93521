#include "support/filesizelimit.h"

#include <sys/resource.h>

#include <csignal>

namespace kstest {

FileSizeLimit::FileSizeLimit(std::uint64_t bytes)
{
    // Past the limit the kernel also sends SIGXFSZ, which would end the test program.
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_savedCurrent = limit.rlim_cur;
    m_savedMaximum = limit.rlim_max;
    limit.rlim_cur = rlim_t(bytes);
    m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_set) {
        const rlimit saved { rlim_t(m_savedCurrent), rlim_t(m_savedMaximum) };
        ::setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, m_savedHandler);
}

} // namespace kstest
