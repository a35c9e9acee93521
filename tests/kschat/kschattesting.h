#pragma once

// Shared set-up of the chat library tests: accounts of the simulated service and a
// signed-in session.

#include "kschat/kschat.h"
#include "kschat/session/session.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace kschattest {

using namespace ks::chat;

inline test::UserRecord MakeUser(
    const QString &account, qint64 id, const QString &first, const QString &last)
{
    test::UserRecord user;
    user.account = account;
    user.userId = id;
    user.firstName = first;
    user.lastName = last;
    user.email = account + QStringLiteral("@example.invalid");
    user.extension = QString::number(100 + id);
    user.status = StatusOnline;
    return user;
}

inline test::AccountRecord Alice()
{
    test::AccountRecord account;
    account.sipId = QStringLiteral("alice@sip.invalid");
    account.password = QStringLiteral("alice-secret");
    account.user =
        MakeUser(QStringLiteral("u-alice"), 1, QStringLiteral("Alice"), QStringLiteral("Archer"));
    account.user.lines = { LineInfo { 1, QStringLiteral("74950000001"), QStringLiteral("tel") },
        LineInfo { 2, QStringLiteral("sip:alice@pbx.invalid"), QStringLiteral("sip") } };
    account.productId = QStringLiteral("P-100");
    account.abonentId = 4242;
    account.number = QStringLiteral("74950000001");
    return account;
}

inline test::AccountRecord Bob()
{
    test::AccountRecord account;
    account.sipId = QStringLiteral("bob@sip.invalid");
    account.password = QStringLiteral("bob-secret");
    account.user =
        MakeUser(QStringLiteral("u-bob"), 2, QStringLiteral("Bob"), QStringLiteral("Baker"));
    return account;
}

/// Bytes of a recognisable pattern, for file contents.
inline QByteArray Bytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 131 + 7) % 251);
    return data;
}

/// A PNG of one colour.
inline QByteArray Png(int width, int height, Qt::GlobalColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

/// A session over the simulated service (or another service) with its store in folder.
inline ISessionPtr MakeSession(const QString &folder,
    const QString &account = QStringLiteral("alice"), Service *service = nullptr)
{
    ISessionPtr session = CreateSession(service ? service : LocalService::Instance(), nullptr);
    QDir().mkpath(folder);
    session->SetProfileCacheFolder(folder);
    session->SetAccount(account);
    return session;
}

/// Logs in and waits for online; false when the session failed instead.
inline bool LogIn(const ISessionPtr &session, const test::AccountRecord &account)
{
    QSignalSpy online(session.data(), &ISession::online);
    session->Login(account.sipId, account.password);
    return online.count() > 0 || online.wait(5000);
}

/// Sends one request on a signed-in session's connection and waits for the answer.
inline ServiceReply Ask(
    const ISessionPtr &session, const QString &method, const QJsonObject &params)
{
    auto *impl = qobject_cast<session::Session *>(session.data());
    ServiceReply answer { -1, QString(), QJsonValue() };
    bool done = false;
    QObject context;
    impl->GetService()->Request(
        impl->GetToken(), method, params, &context, [&](const ServiceReply &reply) {
            answer = reply;
            done = true;
        });
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        answer.text = QStringLiteral("no answer");
    return answer;
}

/// Passes everything to the simulated service, changing the replies of one method on the
/// way back (as a faulty or hostile service would answer).
class RewritingService : public Service
{
public:
    using Rewrite = std::function<void(int call, ServiceReply &reply)>;

    RewritingService(const QString &method, Rewrite rewrite)
        : m_method(method)
        , m_rewrite(std::move(rewrite))
    {
        connect(LocalService::Instance(), &Service::pushed, this, &Service::pushed);
        connect(LocalService::Instance(), &Service::connectionLost, this, &Service::connectionLost);
    }

    void Request(const QString &token, const QString &method, const QJsonObject &params,
        QObject *context, ReplyHandler handler) override
    {
        if (method != m_method || !handler)
            return LocalService::Instance()->Request(token, method, params, context, handler);
        const int call = m_calls++;
        LocalService::Instance()->Request(
            token, method, params, context, [this, call, handler](const ServiceReply &reply) {
                ServiceReply changed = reply;
                m_rewrite(call, changed);
                handler(changed);
            });
    }

    int Calls() const { return m_calls; }

private:
    QString m_method;
    Rewrite m_rewrite;
    int m_calls = 0;
};

} // namespace kschattest
