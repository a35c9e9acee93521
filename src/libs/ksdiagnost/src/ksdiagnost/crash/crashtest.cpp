#include "ksdiagnost/crashtest.h"

#include <cstdio>

#include "common/logger/logger.h"

KS_LOG_CATEGORY("ksdiagnost.crash");

namespace ks::diagnost::crash {

namespace {

// Three words that must all hold their values: a stray write cannot arm the triggers.
constexpr quint32 kArmed[3] = { 0x5AFE7E57u, 0x0C0FFEE5u, 0x7E571A9Bu };
constexpr quint32 kDisarmed = 0xFFFFFFFFu;
quint32 g_guard[3] = { 0, 0, 0 };

/// Logs the trigger's line (handed to the logger before returning) and says whether to fault.
bool Armed(const char *name)
{
    if (Test::IsEnabled()) {
        LOG_CRIT() << "Test::" << name << "(): now the program will crash!!!";
        return true;
    }
    LOG_WARN() << "Test::" << name << "(): test is disabled!";
    return false;
}

class PureVictim : public PureBase
{
public:
    int Pure() const override { return 0; }
};

} // namespace

void Test::Enable(bool enable)
{
    LOG_WARN() << "Test::Enable(): " << (enable ? 1 : 0);
    for (int i = 0; i < 3; ++i)
        g_guard[i] = enable ? kArmed[i] : kDisarmed;
}

bool Test::IsEnabled()
{
    return g_guard[0] == kArmed[0] && g_guard[1] == kArmed[1] && g_guard[2] == kArmed[2];
}

void Test::AccessViolation()
{
    if (!Armed("AccessViolation"))
        return;
    volatile int *address = nullptr;
    *address = 100;
}

void Test::Assertion()
{
    Armed("Assertion");
}

void Test::DivisionByZero()
{
    if (!Armed("DivisionByZero"))
        return;
    volatile int divisor = 0;
    volatile int result = 100 / divisor;
    (void)result;
}

void Test::InvalidParam()
{
    if (!Armed("InvalidParam"))
        return;
    volatile const char *text = nullptr;
    std::printf("%s", const_cast<const char *>(text));
}

void Test::OtherException()
{
    if (!Armed("OtherException"))
        return;
    throw 0;
}

void Test::PureVirtualCall()
{
    if (!Armed("PureVirtualCall"))
        return;
    // The base's destructor runs when the object's dynamic type is the base again.
    PureVictim victim;
}

PureBase::PureBase() = default;

PureBase::~PureBase()
{
    CallPure();
}

int PureBase::CallPure() const
{
    return Pure();
}

} // namespace ks::diagnost::crash
