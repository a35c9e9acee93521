/*
 * Keeps the socket adapter alive for as long as the handle exists.
 */
#include "ksdiagnost/client/crashhandler.h"

#include "ksdiagnost/adapters/iexceptionhandler.h"

namespace ks::diagnost {

CrashHandler::CrashHandler(std::unique_ptr<adapters::IExceptionHandler> adapter)
    : m_adapter(std::move(adapter))
{
}

// Defined here because unique_ptr needs the adapter's complete type to delete it.
CrashHandler::~CrashHandler() = default;

} // namespace ks::diagnost
