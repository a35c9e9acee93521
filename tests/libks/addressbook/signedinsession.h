#pragma once

// A session signed in to the simulated chat service, for the books that bind to it.

#include "kschat/kschattesting.h"
#include "support/temphome.h"

struct SignedInSession
{
    /// Forgets the service's earlier state and signs the account in; false on failure.
    bool Start(const ks::chat::test::AccountRecord &account,
        const QList<ks::chat::test::UserRecord> &users = {})
    {
        service.Reset();
        service.AddAccount(account);
        for (const auto &user : users)
            service.AddUser(user);
        session = Open(account);
        return session != nullptr;
    }

    /// A further session (of another account already added) beside the first.
    ks::chat::ISessionPtr Open(const ks::chat::test::AccountRecord &account)
    {
        auto next = kschattest::MakeSession(
            home.path() + QLatin1Char('/') + account.user.account + QString::number(++m_count));
        return kschattest::LogIn(next, account) ? next : ks::chat::ISessionPtr();
    }

    kstest::TempHome home;
    ks::chat::test::Controller service;
    ks::chat::ISessionPtr session;

private:
    int m_count = 0;
};
