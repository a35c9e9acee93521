/*
 * Fills the process's simulated chat service with people and signs one of them in. AddToService
 * must run before SignInToService for the same person, as the login relies on the account stored
 * there.
 */
#include "standins/demosession.h"

#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "standins/demochatprofile.h"

namespace standins {

namespace {

// Shared by all accounts: AddToService stores it and SignInToService logs in with it, so callers
// never pass a password.
const QString kPassword = QStringLiteral("secret");

} // namespace

void AddToService(const ServicePerson &person)
{
    ks::chat::test::AccountRecord account;
    account.sipId = person.sipId;
    account.password = kPassword;
    account.user.account = person.account;
    account.user.userId = person.userId;
    account.user.firstName = person.firstName;
    account.user.lastName = person.lastName;
    ks::chat::test::Controller().AddAccount(account);
}

void AddUserToService(const QString &account, const QString &firstName, const QString &lastName)
{
    ks::chat::test::UserRecord user;
    user.account = account;
    user.firstName = firstName;
    user.lastName = lastName;
    ks::chat::test::Controller().AddUser(user);
}

ks::chat::ISessionPtr SignInToService(const QString &cacheFolder, const ServicePerson &person)
{
    const ks::chat::ISessionPtr session =
        ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
    session->SetProfileCacheFolder(cacheFolder);
    session->SetAccount(person.account);
    bool online = false;
    QObject::connect(session.data(), &ks::chat::ISession::online, [&online] { online = true; });
    session->Login(person.sipId, kPassword);
    // Login only starts the sign-in; the online signal completes it. If 10000 ms pass without it,
    // the caller gets null.
    if (!WaitUntil([&online] { return online; }, 10000))
        return nullptr;
    return session;
}

} // namespace standins
