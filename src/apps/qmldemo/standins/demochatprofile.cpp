#include "standins/demochatprofile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>

#include <functional>

#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "standins/standinchat.h"

namespace standins {

bool WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

DemoChatProfile::DemoChatProfile(ChatSessionSource *chat, QObject *parent)
    : QObject(parent)
    , m_chat(chat)
{
}

bool DemoChatProfile::signIn()
{
    if (m_chat->GetChatSession())
        return true;
    static ks::chat::test::Controller service;
    service.Reset();
    ks::chat::test::AccountRecord account;
    account.sipId = QStringLiteral("alice@sip.invalid");
    account.password = QStringLiteral("secret");
    account.user.account = QStringLiteral("u-alice");
    account.user.userId = 1;
    account.user.firstName = QStringLiteral("Алиса");
    account.user.lastName = QStringLiteral("Смирнова");
    account.user.jobTitle = QStringLiteral("Руководитель отдела");
    account.user.department = QStringLiteral("Продажи");
    account.user.email = QStringLiteral("alice@example.com");
    account.user.extension = QStringLiteral("101");
    account.user.lines = { { 1, QStringLiteral("74951234567"), QStringLiteral("tel") },
        { 2, QStringLiteral("sip:alice@pbx.example.com"), QStringLiteral("sip") },
        { 3, QStringLiteral("79161234567"), QStringLiteral("tel") } };
    account.user.outgoingLine = QStringLiteral("74951234567");
    service.AddAccount(account);
    static const QTemporaryDir cache;
    const ks::chat::ISessionPtr session =
        ks::chat::CreateSession(ks::chat::LocalService::Instance(), nullptr);
    session->SetProfileCacheFolder(cache.path());
    session->SetAccount(account.user.account);
    bool online = false;
    QObject::connect(session.data(), &ks::chat::ISession::online, [&online] { online = true; });
    session->Login(account.sipId, account.password);
    if (!WaitUntil([&online] { return online; }, 10000))
        return false;
    session->SetStatus(3, 0);
    WaitUntil([&session] { return session->GetStatus() == 3; }, 5000);
    m_chat->SetSession(session);
    return true;
}

} // namespace standins
