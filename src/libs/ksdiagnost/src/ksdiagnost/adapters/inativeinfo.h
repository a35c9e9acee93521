#pragma once

#include <QtCore/QString>

namespace ks::diagnost::adapters {

/// The operating system as its own interfaces describe it.
class INativeInfo
{
public:
    virtual ~INativeInfo() = default;
    virtual bool IsAvailable() const = 0;
    virtual unsigned int KernelBits() const = 0;
    virtual QString Name() const = 0;
    virtual QString Version() const = 0;
    virtual QString User() const = 0;
    virtual QString Computer() const = 0;
};

} // namespace ks::diagnost::adapters
