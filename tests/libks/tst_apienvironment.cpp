/*
 * Runs a real LoginService against simulated servers and checks that the objects built on it
 * follow signing in and out: the web API environment and its client, the address book and the call
 * log. The nested Signed fixture does the shared work: start() stores the chat address and waits
 * for the service, then signIn() logs in and waits for registration. The cases create their
 * clients and signal spies before signing in, so they see the change itself and not just the state
 * after it.
 */
#include <QtTest/QtTest>

#include "libks/addressbook/addressbookmanager.h"
#include "libks/app/clientservices.h"
#include "libks/app/loginservice.h"
#include "libks/app/sessionapienvironment.h"
#include "libks/call/calllogwidgetmanager.h"
#include "logintesting.h"
#include "webapi/apiclient/client.h"
#include "webapi/apievents/events.h"

using ks::app::LoginService;
using ks::app::SessionApiEnvironment;
using ks::login::Login;
using logintesting::World;

namespace {
// Stored under both Chat/api and Chat/files-api by start(), and later expected as the beginning of
// the environment's chat address.
const QString ChatApiAddress = QStringLiteral("https://api.chat.example/v2");
} // namespace

// The web API clients' environment over a real sign-in: the fake virtual PBX, the simulated
// chat service and the simulated SIP network.
class TestApiEnvironment : public QObject
{
    Q_OBJECT

private:
    // The order of the members matters: they are destroyed from last to first, so the environment
    // goes before the service it was given, and the service before the world whose network and
    // host it uses.
    struct Signed
    {
        World world;
        std::unique_ptr<LoginService> service;
        std::unique_ptr<SessionApiEnvironment> environment;

        bool start()
        {
            // Both addresses must be in the file before the LoginService is made. Each temporary
            // QSettings writes its value out when it is destroyed at the end of its statement.
            QSettings(
                world.host.settingsFolder() + QStringLiteral("/settings.ini"), QSettings::IniFormat)
                .setValue(QStringLiteral("Chat/api"), ChatApiAddress);
            QSettings(
                world.host.settingsFolder() + QStringLiteral("/settings.ini"), QSettings::IniFormat)
                .setValue(QStringLiteral("Chat/files-api"), ChatApiAddress);
            service = std::make_unique<LoginService>(world.services());
            environment = std::make_unique<SessionApiEnvironment>(service.get(), &world.network);
            QSignalSpy ready(service.get(), &LoginService::ready);
            // The service may have become ready before the spy was attached. Checking the state
            // first avoids waiting ten seconds for a signal that has already passed.
            return service->IsReady() || ready.wait(10000);
        }
        Login *login() const { return service->GetLogin(); }
        // Needs a successful start(), since login() goes through the service pointer. It returns
        // false if registration isn't reached within 15 seconds; the event loop runs meanwhile.
        bool signIn()
        {
            login()->loginWithPassword(QStringLiteral("user@example"), QStringLiteral("secret"));
            return QTest::qWaitFor(
                [this] { return login()->GetState() == Login::State::kRegistered; }, 15000);
        }
    };

private slots:
    void followsTheSignInAndTheSignOut()
    {
        Signed fixture;
        QVERIFY(fixture.start());
        SessionApiEnvironment &environment = *fixture.environment;
        QCOMPARE(environment.networkAccessManager(), &fixture.world.network);
        QVERIFY(environment.chatHash().isEmpty());
        QVERIFY(environment.productId().isEmpty());

        ChatApi::Client client(&environment);
        QVERIFY(!client.isReady());
        QSignalSpy initialized(&environment, &ChatApi::ApiEnvironment::initialized);
        QSignalSpy unregistered(&environment, &ChatApi::ApiEnvironment::unregistered);
        QSignalSpy ready(&client, &ChatApi::Client::readyChanged);

        QVERIFY(fixture.signIn());
        // No waiting here: by the time the login reports kRegistered, the environment must have
        // announced itself, and exactly once.
        QCOMPARE(initialized.size(), 1);
        const auto session = fixture.login()->GetChatSession();
        QVERIFY(!session->GetAccount().isEmpty());
        // The account is compared with the basic-auth user, not with GetAccount(). The checks for
        // non-empty values around here keep two empty strings from passing as equal.
        QCOMPARE(environment.chatAccount(), session->GetBasicAuthUser());
        QVERIFY(!environment.chatHash().isEmpty());
        QCOMPARE(environment.chatHash(), session->GetPassword());
        QCOMPARE(environment.chatApiUrl(), session->GetApiUrl());
        QVERIFY(environment.chatApiUrl().startsWith(ChatApiAddress));
        QCOMPARE(environment.authApiUrl(), fixture.world.vpbx.authApiUrl().toString());
        QCOMPARE(environment.userAgent(), session->GetUserAgent());
        QVERIFY(!environment.userAgent().isEmpty());
        QCOMPARE(environment.productId(), QStringLiteral("12345"));
        QVERIFY(client.isReady());
        QCOMPARE(ready.size(), 1);

        fixture.login()->logout(true);
        // Signing out takes time, so the case waits for this one signal; the checks after it
        // expect everything else to be settled already.
        QTRY_COMPARE_WITH_TIMEOUT(unregistered.size(), 1, 15000);
        QVERIFY(!client.isReady());
        // The count covers the whole case: one change to ready at sign-in and one back at
        // sign-out.
        QCOMPARE(ready.size(), 2);
        QVERIFY(environment.chatHash().isEmpty());
    }

    // The client's address book follows the same sign-in.
    void addressBookFollowsTheSignIn()
    {
        Signed fixture;
        QVERIFY(fixture.start());
        // Asked for before signing in, so the book starts uninitialized and has to pick up the
        // sign-in on its own.
        const auto addressBook = ks::app::ClientServices::AddressBookFor(fixture.service.get());
        QVERIFY(addressBook);
        QVERIFY(!addressBook->IsInitialized());
        QSignalSpy cleared(addressBook.data(), &ks::addressbook::AddressBookManager::cleared);

        QVERIFY(fixture.signIn());
        QVERIFY(addressBook->IsInitialized());
        fixture.login()->logout(true);
        // Accepts one or more cleared() signals, since the number isn't part of the rule; by the
        // first of them the book must already count as uninitialized.
        QTRY_VERIFY_WITH_TIMEOUT(!cleared.isEmpty(), 15000);
        QVERIFY(!addressBook->IsInitialized());
    }

    void callLogFollowsTheSignIn()
    {
        Signed fixture;
        QVERIFY(fixture.start());
        const auto addressBook = ks::app::ClientServices::AddressBookFor(fixture.service.get());
        // Declared after the address book whose plain pointer it is given, so it is destroyed
        // first.
        const std::unique_ptr<ks::gui::calllog::CallLogWidgetManager> callLog(
            ks::app::ClientServices::CallLogFor(fixture.service.get(), addressBook.data()));
        QVERIFY(callLog);
        QVERIFY(!callLog->IsInitialised());

        QVERIFY(fixture.signIn());
        // Waits, unlike the address book case: the call log may finish initialising some time
        // after registration.
        QTRY_VERIFY_WITH_TIMEOUT(callLog->IsInitialised(), 10000);
        QVERIFY(callLog->GetRecentCalls());
        fixture.login()->logout(true);
        QTRY_VERIFY_WITH_TIMEOUT(!callLog->IsInitialised(), 15000);
    }

    void chatEventsReachTheClientsSubscribers()
    {
        Signed fixture;
        QVERIFY(fixture.start());
        ChatApi::Client client(fixture.environment.get());
        QObject model;
        QList<int> received;
        QString from;
        // Subscribed before there is a session, so the subscription has to last through the
        // sign-in. The lambda writes to locals by reference, and those outlive the events the case
        // waits for.
        client.subscribe(&model, { 101 }, [&](ChatApi::Event *event) {
            received.append(event->type());
            // If an event of type 101 came as another class, the cast would give null, from would
            // stay empty and the last comparison would fail.
            if (auto *user = dynamic_cast<ChatApi::UserStatusChangedEvent *>(event))
                from = user->from();
        });
        QVERIFY(fixture.signIn());

        const QString account = fixture.environment->chatAccount();
        // Type 1301 has no subscriber and is pushed first on purpose: had it been delivered, the
        // list would hold 1301 as well and would not equal { 101 }.
        fixture.world.chat.PushEvent(account, 1301);
        fixture.world.chat.PushEvent(
            account, 101, QJsonObject { { QStringLiteral("from"), QStringLiteral("u-1002") } });
        QTRY_COMPARE_WITH_TIMEOUT(received, QList<int> { 101 }, 10000);
        QCOMPARE(from, QStringLiteral("u-1002"));
    }

    void withoutALoginEverythingIsEmpty()
    {
        QNetworkAccessManager network;
        // With a null login service the getters must return empty strings instead of following the
        // pointer, and a client built on this environment must report that it isn't ready.
        SessionApiEnvironment environment(nullptr, &network);
        ChatApi::Client client(&environment);
        QVERIFY(!client.isReady());
        for (const QString &value :
            { environment.chatAccount(), environment.chatHash(), environment.chatApiUrl(),
                environment.authApiUrl(), environment.userAgent(), environment.productId() })
            QVERIFY(value.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestApiEnvironment)
#include "tst_apienvironment.moc"
