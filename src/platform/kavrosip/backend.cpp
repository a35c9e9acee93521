/*
 * Keeps one process-wide text of extra CA certificates behind a mutex; setting replaces it whole,
 * and null empties it.
 */
#include "KavroSIP/backend.h"

#include <mutex>

namespace KavroSIP {

namespace {

std::mutex s_trustMutex;
std::string s_extraCas;

} // namespace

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
