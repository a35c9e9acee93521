#pragma once

namespace ks::diagnost::adapters {

/// The client side's adapter over the local socket; only its lifetime matters.
class IExceptionHandler
{
public:
    virtual ~IExceptionHandler() = default;
};

} // namespace ks::diagnost::adapters
