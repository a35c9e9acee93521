#include "standins/demosession.h"

#include "kschat/isession.h"
#include "kschat_sim/localservice.h"
#include "standins/demochatprofile.h"

namespace standins {

ks::chat::ISessionPtr SignInToService(const QString &cacheFolder, const QString &account,
    const QString &sipId, const QString &password)
{
    const ks::chat::ISessionPtr session =
        ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
    session->SetProfileCacheFolder(cacheFolder);
    session->SetAccount(account);
    bool online = false;
    QObject::connect(session.data(), &ks::chat::ISession::online, [&online] { online = true; });
    session->Login(sipId, password);
    if (!WaitUntil([&online] { return online; }, 10000))
        return nullptr;
    return session;
}

} // namespace standins
