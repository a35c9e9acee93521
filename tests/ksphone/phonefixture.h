#pragma once

// A started phone on the network of network.h, with a fake call-control provider; the
// engine's timers are shortened through the test seam.

#include <QtCore/QDeadlineTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "fakeacs.h"
#include "network.h"
#include "phone/account/iaccount.h"
#include "phone/call/icall.h"
#include "phone/core/icore.h"
#include "phone/iphone.h"
#include "phone/login/ilogin.h"
#include "phone/timings.h"
#include "support/capturinglogger.h"

namespace phonetest {

using ks::phone::ICall;
using ks::phone::ICallPtr;
using ks::phone::IPhone;

/// Automatic redials the phone makes in a row before giving up.
constexpr int MaxRedials = 3;

inline ks::phone::Timings ShortTimings()
{
    ks::phone::Timings timings;
    timings.callShortEnd = 60;
    timings.callLongEnd = 120;
    timings.callDrop = 300;
    timings.transferWait = 300;
    timings.transferComplete = 60;
    timings.quality = 40;
    timings.smsWait = 400;
    timings.smsIncomingEnd = 60;
    timings.smsSendFailedEnd = 60;
    return timings;
}

/// Rows for initTestCase_data(): every test runs with the simulated stack answering inline
/// and from its own thread; the network back end always answers from its own.
inline void DeliveryRows()
{
    QTest::addColumn<bool>("threaded");
    if (Network::OverSip()) {
        QTest::newRow("network") << true;
        return;
    }
    QTest::newRow("inline") << false;
    QTest::newRow("stack-thread") << true;
}

/// Skips (from init() or a test) a case that only the simulation can play: a registrar or
/// message server answered by hand, the stack's own record, injected failures.
#define PHONE_REQUIRE_SCRIPTED_WORLD(why)                                                          \
    do {                                                                                           \
        if (phonetest::Network::OverSip())                                                         \
            QSKIP("needs the scripted world: " why);                                               \
    } while (false)

/// How long a wait lasts before it fails: the network back end, a registrar and far ends of
/// its own on a loaded machine answer far more slowly than the simulation.
inline int Patience()
{
    return Network::OverSip() ? 30000 : 10000;
}

/// Waits for a signal that may already have come or is still on its way.
inline bool WaitFor(QSignalSpy &spy, int count = 1)
{
    QDeadlineTimer deadline(Patience());
    while (spy.count() < count && !deadline.hasExpired()) {
        Network::Settle();
        if (spy.count() < count)
            spy.wait(20);
    }
    return spy.count() >= count;
}

struct PhoneFixture
{
    QSharedPointer<IPhone> phone;
    FakeAcsFactory acs;
    QList<ICallPtr> created;
    QList<ICallPtr> removed;
    QList<ks::phone::ISMSPtr> messages;
    bool worldReady = false;

    PhoneFixture()
    {
        QFETCH_GLOBAL(bool, threaded);
        ks::phone::SetTimingsForTesting(ShortTimings());
        worldReady = Network::Reset(threaded);
        phone = ks::phone::CreateInstance(false, false);
        // Several test programs run at once: any free SIP port.
        if (Network::OverSip())
            phone->GetCore()->SetSipPortRange(0, 0);
        phone->SetACSFactory(&acs);
        QObject::connect(phone.data(), &IPhone::callCreated, phone.data(),
            [this](const ICallPtr &call) { created.append(call); });
        QObject::connect(phone.data(), &IPhone::callRemoved, phone.data(),
            [this](const ICallPtr &call) { removed.append(call); });
        QObject::connect(phone.data(), &IPhone::smsCreated, phone.data(),
            [this](const ks::phone::ISMSPtr &sms) { messages.append(sms); });
    }

    ~PhoneFixture()
    {
        created.clear();
        removed.clear();
        messages.clear();
        phone.reset();
        Network::Settle();
        Network::Close();
    }

    bool Start()
    {
        if (!worldReady)
            return false;
        QSignalSpy started(phone.data(), &IPhone::started);
        phone->Start();
        return WaitFor(started);
    }

    bool LogIn(const QString &sipId = QStringLiteral("1001@pbx.kavro.net"),
        const QString &password = QStringLiteral("secret"))
    {
        kstest::CapturingLogger log;
        QSignalSpy registered(phone->GetLogin().data(), &ks::phone::ILogin::registered);
        // Over SIP the domain is the registrar's, reached through its loopback address.
        if (Network::OverSip())
            phone->GetAccount()->SetOutboundProxy(Network::SipProxy());
        phone->GetLogin()->Login(sipId, password);
        if (WaitFor(registered))
            return true;
        // What the phone saw, for the test log.
        for (const auto &record : log.records())
            qWarning().noquote() << record.category << record.text;
        return false;
    }

    /// Start and log in, the way every working day begins.
    bool Ready() { return Start() && LogIn(); }

    /// The phone's call in the given state, waiting for it.
    static bool ReachesState(const ICallPtr &call, ICall::CallState state)
    {
        QDeadlineTimer deadline(Patience());
        while (call->GetState() != state && !deadline.hasExpired()) {
            Network::Settle();
            QTest::qWait(5);
        }
        return call->GetState() == state;
    }

    /// Places a call and waits until the phone has announced it.
    ICallPtr Dial(const QString &number)
    {
        kstest::CapturingLogger log;
        const int before = created.size();
        phone->MakeCall(number);
        QDeadlineTimer deadline(Patience());
        while (created.size() == before && !deadline.hasExpired()) {
            Network::Settle();
            QTest::qWait(5);
        }
        if (created.size() > before)
            return created.constLast();
        // What the phone saw, for the test log.
        for (const auto &record : log.records())
            qWarning().noquote() << record.category << record.text;
        return {};
    }

    /// Someone calls; waits until the phone has announced the call.
    ICallPtr IncomingFrom(const QString &user, Network::RemoteCall *remote = nullptr)
    {
        const int before = created.size();
        const auto id = Network::Calls(user);
        if (remote)
            *remote = id;
        QDeadlineTimer deadline(Patience());
        while (created.size() == before && !deadline.hasExpired()) {
            Network::Settle();
            QTest::qWait(5);
        }
        return created.size() > before ? created.constLast() : ICallPtr();
    }

    bool WaitRemoved(const ICallPtr &call)
    {
        QDeadlineTimer deadline(Patience());
        while (!removed.contains(call) && !deadline.hasExpired()) {
            Network::Settle();
            QTest::qWait(5);
        }
        return removed.contains(call);
    }
};

} // namespace phonetest
