#pragma once

#include <QtCore/QSharedPointer>

#include "ctimessages.h"
#include "ksphone/fakeacs.h"
#include "libks/call/call.h"
#include "phone/account/iaccount.h"
#include "phone/iphone.h"

namespace calltest {

/// A phone of the telephony engine whose call-control requests a fake provider records.
struct CtiPhone
{
    phonetest::FakeAcsFactory acs;
    QSharedPointer<ks::phone::IPhone> phone = ks::phone::CreateInstance(false, false);
    QList<ks::phone::ICallPtr> removed;

    CtiPhone()
    {
        phone->SetACSFactory(&acs);
        QObject::connect(phone.data(), &ks::phone::IPhone::callRemoved, phone.data(),
            [this](const ks::phone::ICallPtr &call) { removed.append(call); });
    }
    ~CtiPhone()
    {
        removed.clear();
        phone.reset();
    }

    QStringList &requests() { return acs.provider->requests; }

    /// A CTI call of the message, handed to the phone as the manager hands it.
    QSharedPointer<ks::call::Call> Adopt(const CtiMessage &message)
    {
        const auto call =
            QSharedPointer<ks::call::Call>::create(phone->GetAccount(), message.Build());
        phone->OnCtiCall(call);
        return call;
    }
};

} // namespace calltest
