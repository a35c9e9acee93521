#pragma once

// The far side of the adapter's tests over the network back end: a registrar on loopback and
// user agents of our own stack, so that a case checks what really arrived at the far end.

#include <QtCore/QDeadlineTimer>
#include <QtCore/QPair>
#include <QtTest/QSignalSpy>

#include "support/fakes/sipregistrar.h"
#include "uafixture.h"

namespace uatest {

/// The registrar of the domain the tests dial in (pbx.test), with the accounts they use.
inline kstest::fakes::SipRegistrar::Account NetworkAccount(const char *user)
{
    return { QString::fromLatin1(user), QStringLiteral("secret") };
}

/// The default account record, aimed at the registrar on loopback.
inline KUA::AccountParams NetworkParams(
    const kstest::fakes::SipRegistrar &registrar, const QString &user)
{
    KUA::AccountParams params = DefaultParams();
    params.userName = user;
    params.registrar = registrar.address();
    params.domain = registrar.domain();
    params.outboundProxy.clear();
    return params;
}

/// A network core of its own on any free SIP port with a registered account of user.
inline bool StartAgent(const kstest::fakes::SipRegistrar &registrar, const QString &user,
    KUA::ICorePtr *core, KUA::IAccountPtr *account, const QString &displayText = QString())
{
    *core = KUA::CoreCreateInstance();
    KavroSIP::Test::SetBackend(KavroSIP::Test::Backend::Network);
    (*core)->SetSipPortRange(0, 0);
    if (!(*core)->Initialize())
        return false;
    KUA::AccountParams params = NetworkParams(registrar, user);
    params.displayText = displayText;
    *account = (*core)->CreateAccount(params);
    if (!*account)
        return false;
    QSignalSpy registered(account->data(), &KUA::IAccount::registered);
    return (*account)->Register() == 0 && WaitFor(registered);
}

/// The delivery status (code, reason) a MESSAGE from sender to number got; -1 when none came.
inline QPair<int, QString> MessageStatus(const KUA::IAccountPtr &sender, const QString &number)
{
    int tag = 0;
    QSignalSpy status(sender.data(), &KUA::IAccount::smsDeliveryStatus);
    if (sender->SendSMS(number, QStringLiteral("anyone there?"), &tag) != 0 || !WaitFor(status))
        return { -1, QString() };
    return { status.first().at(2).toInt(), status.first().at(3).toString() };
}

/// A user agent of our own playing the far end: it keeps the calls offered to it.
struct FarEnd
{
    KUA::ICorePtr core;
    KUA::IAccountPtr account;
    QList<KUA::ICallPtr> calls;

    bool Start(const kstest::fakes::SipRegistrar &registrar, const QString &user,
        const QString &displayText = QString())
    {
        if (!StartAgent(registrar, user, &core, &account, displayText))
            return false;
        QObject::connect(account.data(), &KUA::IAccount::incomingCall, account.data(),
            [this](const KUA::ICallPtr &call) { calls.append(call); });
        return true;
    }
    /// The count-th call offered to it, once it has come.
    KUA::ICallPtr WaitForCall(int count = 1)
    {
        QDeadlineTimer deadline(10000);
        while (calls.size() < count && !deadline.hasExpired())
            QTest::qWait(10);
        return calls.size() >= count ? calls.at(count - 1) : KUA::ICallPtr();
    }
    void Stop()
    {
        calls.clear();
        account.reset();
        core.reset();
    }
};

/// What the registrar answers for a number nobody is registered as.
inline QPair<int, QString> NobodyRegistered()
{
    return { 404, QStringLiteral("Not Registered") };
}

} // namespace uatest
