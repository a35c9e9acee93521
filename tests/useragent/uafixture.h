#pragma once

// Shared set-up of the user-agent tests: a scripted stack, a running core and a
// registered account, run once with callbacks inline and once from the stack thread.

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "KavroSIP/backend.h"
#include "KavroSIP/codes.h"
#include "KavroSIP/test.h"
#include "useragent/account/iaccount.h"
#include "useragent/call/icall.h"
#include "useragent/core/icore.h"

namespace uatest {

namespace Sim = KavroSIP::Test;

/// Whether this run's stack is the network back end (ctest's <area>.network runs).
inline bool OverNetwork()
{
    return KavroSIP::Test::GetBackend() == KavroSIP::Test::Backend::Network;
}

/// Rows for initTestCase_data(): every test runs with both deliveries of the simulation;
/// the network back end always calls back from its own thread.
inline void DeliveryRows()
{
    QTest::addColumn<bool>("threaded");
    if (OverNetwork()) {
        QTest::newRow("network") << true;
        return;
    }
    QTest::newRow("inline") << false;
    QTest::newRow("stack-thread") << true;
}

/// A fresh simulated world with the delivery of the current global row.
inline void StartWorld()
{
    QFETCH_GLOBAL(bool, threaded);
    Sim::SetDelivery(threaded ? Sim::Delivery::Thread : Sim::Delivery::Inline);
    Sim::Reset();
}

/// Lets the stack thread and the queued hand-overs finish.
inline void Settle()
{
    Sim::WaitIdle();
    QCoreApplication::processEvents();
    Sim::WaitIdle();
    QCoreApplication::processEvents();
}

/// Skips (from init() or a test) a case that scripts the far end or reads back what the
/// stack was asked: only the simulation can do either. The adapter over the network back
/// end is useragent.network.
#define UA_REQUIRE_SCRIPTED_WORLD()                                                                \
    do {                                                                                           \
        if (uatest::OverNetwork())                                                                 \
            QSKIP("needs the scripted world: the simulation plays the far end and records "        \
                  "what the stack was asked");                                                     \
    } while (false)

/// Skips a case over the network back end and says what of the scripted world it needs.
#define UA_SCRIPTED_ONLY(why)                                                                      \
    do {                                                                                           \
        if (uatest::OverNetwork())                                                                 \
            QSKIP("needs the scripted world: " why);                                               \
    } while (false)

inline QString LiveReport()
{
    return QString::fromStdString(Sim::LiveObjectReport());
}

/// Every stack object must be gone once the adapter objects are: a leaked reference
/// shows here with the kinds still alive.
#define UA_VERIFY_NO_STACK_OBJECTS()                                                               \
    do {                                                                                           \
        uatest::Sim::WaitIdle();                                                                   \
        QTRY_VERIFY2(uatest::Sim::LiveObjects() == 0, qPrintable(uatest::LiveReport()));           \
    } while (false)

inline KUA::AccountParams DefaultParams()
{
    KUA::AccountParams params;
    params.registrationExpires = 300;
    params.secondTimerValue = 15;
    params.thirdTimerValue = 5;
    params.userName = QStringLiteral("1001");
    params.password = QStringLiteral("secret");
    params.registrar = QStringLiteral("pbx.test");
    params.domain = QStringLiteral("pbx.test");
    params.outboundProxy = QStringLiteral("proxy.pbx.test");
    params.transportOption = 1;
    params.keepAliveInterval = 30;
    return params;
}

/// Waits for a signal that may already have come (inline) or is still on its way.
inline bool WaitFor(QSignalSpy &spy, int count = 1)
{
    QDeadlineTimer deadline(10000);
    while (spy.count() < count && !deadline.hasExpired())
        spy.wait(static_cast<int>(qMax<qint64>(1, deadline.remainingTime())));
    return spy.count() >= count;
}

/// A running core with one account.
struct Session
{
    KUA::ICorePtr core;
    KUA::IAccountPtr account;
    /// The record Start() creates the account with.
    KUA::AccountParams params = DefaultParams();

    bool Start()
    {
        core = KUA::CoreCreateInstance();
        if (OverNetwork())
            core->SetSipPortRange(0, 0); // several cores of one test share the machine
        if (!core->Initialize())
            return false;
        account = core->CreateAccount(params);
        return !account.isNull();
    }

    /// Registers through the automatic registrar and waits for it.
    bool Register()
    {
        QSignalSpy registered(account.data(), &KUA::IAccount::registered);
        if (account->Register() != 0)
            return false;
        return registered.count() > 0 || WaitFor(registered);
    }

    quint64 AccountId() const { return Sim::LastAccount(); }

    void Stop()
    {
        account.reset();
        core.reset();
    }
};

} // namespace uatest
