#include "KavroSIP/backend.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace KavroSIP {

namespace {

constexpr int Unset = -1;
std::atomic<int> s_backend { Unset };
std::mutex s_trustMutex;
std::string s_extraCas;

} // namespace

bool ParseBackend(const char *text, Backend *backend)
{
    if (!text || !backend)
        return false;
    if (std::strcmp(text, "network") == 0)
        *backend = Backend::Network;
    else if (std::strcmp(text, "simulation") == 0)
        *backend = Backend::Simulation;
    else
        return false;
    return true;
}

void SetBackend(Backend backend)
{
    s_backend.store(static_cast<int>(backend));
}

Backend GetBackend()
{
    const int chosen = s_backend.load();
    if (chosen != Unset)
        return static_cast<Backend>(chosen);
    Backend fromEnvironment = Backend::Simulation;
    ParseBackend(std::getenv("KAVROSIP_BACKEND"), &fromEnvironment);
    return fromEnvironment;
}

void SetExtraCaCertificates(const char *pem)
{
    std::lock_guard<std::mutex> lock(s_trustMutex);
    s_extraCas = pem ? pem : "";
}

std::string ExtraCaCertificates()
{
    std::lock_guard<std::mutex> lock(s_trustMutex);
    return s_extraCas;
}

} // namespace KavroSIP
