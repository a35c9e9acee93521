#pragma once

#include "ksdiagnost/ksdiagnost_export.h"

namespace ks::diagnost::crash {

/// Faults on demand, to test crash reporting end to end. Disarmed at start: until Enable(true)
/// each trigger only logs that it is disabled.
class KSDIAGNOST_EXPORT Test
{
public:
    Test() = delete;

    static void Enable(bool enable);
    static bool IsEnabled();

    static void AccessViolation();
    /// Logs only, also when armed.
    static void Assertion();
    static void DivisionByZero();
    static void InvalidParam();
    static void OtherException();
    static void PureVirtualCall();
};

/// Exists for PureVirtualCall: its destructor reaches the pure function.
class KSDIAGNOST_EXPORT PureBase
{
public:
    PureBase();
    virtual ~PureBase();
    virtual int Pure() const = 0;

protected:
    int CallPure() const;
};

} // namespace ks::diagnost::crash
