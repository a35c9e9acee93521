#pragma once

#include <memory>

#include "ksdiagnost/iexceptionhandler.h"

namespace ks::diagnost {

namespace adapters {
class IExceptionHandler;
}

/// The client's handle on the crash channel; owns the socket adapter.
class CrashHandler : public IExceptionHandler
{
    Q_OBJECT

public:
    explicit CrashHandler(std::unique_ptr<adapters::IExceptionHandler> adapter);
    ~CrashHandler() override;

private:
    std::unique_ptr<adapters::IExceptionHandler> m_adapter;
};

} // namespace ks::diagnost
