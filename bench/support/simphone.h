#pragma once

// A phone on the simulated SIP stack for benchmarks: started and registered, with the call
// timers that would otherwise stretch a bulk run set to nothing.

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QSharedPointer>

#include <functional>

#include "KavroSIP/test.h"
#include "phone/iphone.h"
#include "phone/login/ilogin.h"
#include "phone/timings.h"

namespace benchsupport {

/// Runs the simulated stack and the event loop until done() or 30 s; done()'s last answer.
inline bool Spin(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired()) {
        KavroSIP::Test::WaitIdle();
        QCoreApplication::processEvents();
    }
    return done();
}

/// A started, registered phone on a fresh simulated network.
inline QSharedPointer<ks::phone::IPhone> ReadyPhone()
{
    namespace Sim = KavroSIP::Test;
    ks::phone::Timings timings;
    timings.callShortEnd = 0;
    timings.callLongEnd = 0;
    timings.quality = 60000;
    ks::phone::SetTimingsForTesting(timings);
    Sim::SetDelivery(Sim::Delivery::Inline);
    Sim::Reset();
    auto phone = ks::phone::CreateInstance(false, false);
    bool started = false;
    QObject::connect(phone.data(), &ks::phone::IPhone::started, [&started] { started = true; });
    phone->Start();
    Spin([&] { return started; });
    phone->GetLogin()->Login(QStringLiteral("1001@pbx.kavro.net"), QStringLiteral("secret"));
    Spin([&] { return phone->GetLogin()->IsRegistered(); });
    return phone;
}

} // namespace benchsupport
