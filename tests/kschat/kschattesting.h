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

/// A session over the simulated service with its store in folder.
inline ISessionPtr MakeSession(
    const QString &folder, const QString &account = QStringLiteral("alice"))
{
    ISessionPtr session = CreateSession(LocalService::Instance(), nullptr);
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

} // namespace kschattest
