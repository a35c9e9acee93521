/*
 * Drives the gateway that QML pages use for calls, messages and contacts, and checks what comes
 * out at the far end. A typical test builds a Client, a phone and a CallCardManager where it needs
 * them, then a Context pointing at these, and the gateway last. They live on the stack, so the
 * gateway is destroyed before the objects it reaches. A request goes from the gateway through the
 * context to the cards or the phone, and the result is read from signal spies and from the errors,
 * events and programs the client recorded.
 */
#include <QtTest/QtTest>

#include "callfixture.h"
#include "kschat/irecentcalls.h"
#include "kschat/kschattesting.h"
#include "kschat_sim/controller.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/calllogwidgetmanager.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/qmlapp.h"
#include "qmlapp/services/callhandler.h"
#include "qmlapp/services/interactions.h"
#include "settings/interactors/interactionincubator.h"
#include "support/temphome.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

using calltest::CardCall;
using calltest::Client;
using calltest::Context;
using ks::gui::callcard::CallCardManager;
using ks::phone::ICall;
using QmlApp::QmlInteractionGateway;

class TestInteractions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test takes these rows as global data: every test below runs once per delivery row, and a
    // test with rows of its own runs once per pair. With two delivery rows, for example, the five
    // rows of conferenceMembers would make ten runs.
    void initTestCase_data() { phonetest::DeliveryRows(); }

    void placesACallThroughTheEngine()
    {
        phonetest::PhoneFixture fixture;
        // A failed QVERIFY returns from the slot, so nothing below runs on a phone that could not
        // be set up.
        QVERIFY(fixture.Ready());
        Client client;
        CallCardManager cards(client.CardServices(fixture.phone.data()));
        Context context(client, fixture.phone.data(), &cards);
        QmlInteractionGateway gateway(&context, nullptr);

        // An empty number places nothing and says nothing.
        QSignalSpy made(&cards, &CallCardManager::makeCall);
        gateway.makeCall(QString(), false, false);
        QCOMPARE(made.size(), 0);
        QCOMPARE(client.errors(), QStringList());

        // The blanks around the number are cut off before the signal is sent: " 102 " arrives as
        // "102".
        gateway.makeCall(QStringLiteral(" 102 "), false, false);
        QCOMPARE(made.size(), 1);
        // The signal carries four values although the request gave three. The two flags passed in
        // are both false, so the true is added on the way.
        QCOMPARE(made.at(0), (QVariantList { QStringLiteral("102"), false, true, false }));
        // The phone may create the call later than the signal, so the test waits. Only after this
        // is it sure that constFirst() has an element to return.
        QVERIFY(calltest::WaitUntil([&] { return fixture.created.size() == 1; }));
        const ks::phone::ICallPtr call = fixture.created.constFirst();
        QCOMPARE(call->GetDirection(), 2);
        call->Drop();
        // The call has to be gone before the fixture, the cards and the context are destroyed at
        // the end of the slot.
        QVERIFY(fixture.WaitRemoved(call));
    }

    void missingControllersTellTheUser_data()
    {
        using Action = std::function<void(QmlInteractionGateway &)>;
        QTest::addColumn<Action>("action");
        // Turns each generic lambda into an Action before it is streamed. The row's value must
        // have exactly the column's type, and a bare lambda has a type of its own.
        const auto row = [](const char *name, Action action) {
            QTest::newRow(name) << std::move(action);
        };
        row("call", [](auto &g) { g.makeCall(QStringLiteral("102"), false, false); });
        row("conference",
            [](auto &g) { g.makeAudioConferenceCall(QVariantList { QStringLiteral("102") }); });
        row("sms", [](auto &g) { g.sendSms(QStringLiteral("102")); });
        row("chat", [](auto &g) { g.sendMessage(QStringLiteral("alice")); });
        row("fax", [](auto &g) { g.sendFax(QStringLiteral("102")); });
        row("new contact", [](auto &g) { g.createNewContact(QStringLiteral("102")); });
        row("add number", [](auto &g) {
            g.addNumberToPersonalContact(QStringLiteral("102"), QStringLiteral("c1"));
        });
        row("show contact", [](auto &g) { g.showContact(QStringLiteral("c1")); });
        row("add to conference", [](auto &g) { g.addToConference({ QStringLiteral("102") }); });
        row("transfer", [](auto &g) { g.blindTransfer(QStringLiteral("102")); });
    }

    void missingControllersTellTheUser()
    {
        // The type is written out because the Action alias is local to the data function.
        QFETCH(std::function<void(QmlInteractionGateway &)>, action);
        Client client;
        // Passing null for the phone and the cards differs from leaving both out: this form makes
        // each action report an error, while the shorter one in missingControllersMakeNoOps is
        // used for requests that just return.
        Context context(client, nullptr, nullptr);
        QmlInteractionGateway gateway(&context, nullptr);
        action(gateway);
        // Comparing the whole list also proves that the message is given once, not once per
        // missing service.
        QCOMPARE(client.errors(), QStringList { QStringLiteral("Сервис временно недоступен") });
    }

    void missingControllersMakeNoOps()
    {
        // A context without services, then a gateway made outside QML without one.
        Client client;
        Context empty(client);
        QmlInteractionGateway gateway(&empty, nullptr);
        QmlInteractionGateway lone;
        // Both gateways go through the same requests. Those return nothing, so for them it is
        // enough that they come back; getLastCallNumber has a result, and it must be an empty
        // string.
        for (QmlInteractionGateway *g : { &gateway, &lone }) {
            g->makeCall(QStringLiteral("102"), false, false);
            g->makeAudioConferenceCall(QVariantList { QStringLiteral("89001234567") });
            g->sendSms(QStringLiteral("102"));
            g->sendMessage(QStringLiteral("alice"));
            g->sendFax(QStringLiteral("102"));
            g->createNewContact(QStringLiteral("102"));
            g->addNumberToPersonalContact(QStringLiteral("102"), QStringLiteral("c1"));
            g->showContact(QStringLiteral("c1"));
            g->openSystemSoundSettings();
            g->addToConference({ QStringLiteral("102") });
            g->blindTransfer(QStringLiteral("102"));
            QCOMPARE(g->getLastCallNumber(), QString());
        }
    }

    void conferenceMembers_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("member");
        QTest::newRow("phone number") << "+7 (495) 111-22-33"
                                      << "+7 (495) 111-22-33";
        // An address on a foreign domain gains the "sip:" prefix, and one that has it already is
        // not prefixed twice. Phone numbers, Skype names and addresses on the own domain pass
        // unchanged, punctuation included.
        QTest::newRow("foreign sip address") << "alice@example.org"
                                             << "sip:alice@example.org";
        QTest::newRow("already prefixed") << "sip:alice@example.org"
                                          << "sip:alice@example.org";
        QTest::newRow("skype") << "alice@skype.com"
                               << "alice@skype.com";
        QTest::newRow("own domain") << "101@pbx.kavro.net"
                                    << "101@pbx.kavro.net";
    }
    void conferenceMembers()
    {
        QFETCH(QString, entry);
        QFETCH(QString, member);
        // A static function, so neither a client nor a context is needed here.
        QCOMPARE(QmlInteractionGateway::ConferenceMembers({ entry }), QStringList { member });
    }

    void actsOnTheActiveCallOnly()
    {
        calltest::Client client;
        const auto phone = ks::phone::CreateInstance(false, false);
        CallCardManager cards(client.CardServices(phone.data()));
        Context context(client, phone.data(), &cards);
        QmlInteractionGateway gateway(&context, nullptr);

        // No active call: nothing is sent, nothing is asked.
        gateway.blindTransfer(QStringLiteral("103"));
        gateway.addToConference({ QStringLiteral("alice@example.org") });
        QCOMPARE(client.events(), QStringList());

        const auto call = QSharedPointer<CardCall>::create();
        call->state = ICall::CONNECTED;
        phone->OnCtiCall(call); // the first call becomes the active one
        // Raw pointers are compared because the test holds the call as a CardCall and the phone
        // returns it as an ICall.
        QCOMPARE(phone->GetCurrentCall().data(), call.data());
        gateway.addToConference({ QStringLiteral("102"), QStringLiteral("alice@example.org") });
        gateway.blindTransfer(QStringLiteral("103"));
        // The transfer leaves an analytics event and the conference request leaves none.
        // "Activate" in the call's list was not asked for by the two requests above it.
        QCOMPARE(client.events(), QStringList { "CallTransfer/BlindCallTransfer" });
        QCOMPARE(call->operations,
            (QStringList {
                "Activate", "AddToConference(102,sip:alice@example.org)", "BlindTransfer(103)" }));
    }

    void startsAudioConferences()
    {
        Client client;
        // No phone is needed: the test looks at the signal of the cards and at the incubator.
        CallCardManager cards(client.CardServices(nullptr));
        InteractionIncubator incubator;
        Context context(client, nullptr, &cards);
        // The context keeps a pointer to the incubator, which is declared first and therefore
        // outlives it.
        context.incubatorGiven = &incubator;
        QmlInteractionGateway gateway(&context, nullptr);
        QSignalSpy conference(&cards, &CallCardManager::makeAudioConference);

        // A SIP number counts only on the provider's domain: a foreign address is dropped
        // with the other invalid entries.
        gateway.makeAudioConferenceCall(
            QVariantList { QStringLiteral("89001234567"), QStringLiteral("not a number"),
                QStringLiteral("89001234567"), QStringLiteral("fmc:79001234567"),
                QStringLiteral("sip:alice@example.org"), QStringLiteral("sip:101@pbx.kavro.net") });
        QCOMPARE(conference.size(), 1);
        QCOMPARE(conference.at(0).at(1).toStringList(),
            (QStringList { "79001234567", "fmc:79001234567", "sip:101@pbx.kavro.net" }));

        // Nothing valid: no conference, and the command ends.
        gateway.makeAudioConferenceCall(QVariantList { QStringLiteral("12345"), 5 });
        QCOMPARE(conference.size(), 1);
        // The command may finish in a later turn of the event loop, so the count is polled until
        // it is back to zero.
        QTRY_COMPARE(incubator.count(), 0);
    }

    void lastCallNumber_data()
    {
        QTest::addColumn<QVariantList>("calls"); // newest first: number, outgoing, conference
        QTest::addColumn<QString>("number");
        // The incoming call on top is passed over, the outgoing one below it is taken without its
        // "sip:" prefix, and the older outgoing call is not reached.
        QTest::newRow("newest outgoing")
            << QVariantList { QVariantList { "74951112233", false, false },
                   QVariantList { "sip:102@pbx.kavro.net", true, false },
                   QVariantList { "74954445566", true, false } }
            << "102@pbx.kavro.net";
        // The search stops at the newest outgoing call. Since that is a conference the answer is
        // empty, and the ordinary call below it is not offered instead.
        QTest::newRow("conference hides older calls") << QVariantList {
            QVariantList { "conf:500", true, true }, QVariantList { "74954445566", true, false }
        } << "";
        // "sip:" is removed wherever it stands, here from the end of the number.
        QTest::newRow("prefixes anywhere")
            << QVariantList { QVariantList { "74950001122sip:", true, false } } << "74950001122";
        QTest::newRow("incoming only")
            << QVariantList { QVariantList { "74951112233", false, false } } << "";
        QTest::newRow("empty history") << QVariantList() << "";
    }
    void lastCallNumber()
    {
        QFETCH(QVariantList, calls);
        QFETCH(QString, number);
        using namespace kschattest;
        kstest::TempHome home;
        ks::chat::test::Controller service;
        service.Reset();
        service.AddAccount(Alice());
        const QDateTime noon(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);
        for (int i = 0; i < calls.size(); ++i) {
            const QVariantList spec = calls.at(i).toList();
            ks::chat::test::CallRecord record;
            // Row order becomes age: entry 0 starts at noon, entry 1 a minute earlier, entry 2 two
            // minutes earlier. Each call lasts 30 seconds, so they do not overlap.
            record.start = noon.addSecs(-60 * i);
            record.end = record.start.addSecs(30);
            record.number = spec.at(0).toString();
            record.outgoing = spec.at(1).toBool();
            if (spec.at(2).toBool())
                record.extra.insert(QStringLiteral("conference"), true);
            service.AddCall(QStringLiteral("u-alice"), record);
        }
        // The session is declared before the call log because the log's lambda captures it by
        // reference.
        const ks::chat::ISessionPtr session = MakeSession(home.path() + QStringLiteral("/calls"));
        QVERIFY(LogIn(session, Alice()));
        ks::gui::calllog::CallLogWidgetManager callLog(
            { [&session] { return session; }, {}, [] { return true; }, nullptr });
        // Called by name through the meta-object; a missing or renamed slot makes invokeMethod
        // return false and fails the test here.
        QVERIFY(QMetaObject::invokeMethod(&callLog, "OnRegistered"));
        // History arrives asynchronously. Asking for the last number before every record is in
        // could give an older call or none.
        QTRY_COMPARE(callLog.GetCallLogWatcher()->GetCalls().size(), calls.size());

        calltest::Client client;
        Context context(client);
        context.callLogGiven = &callLog;
        QmlInteractionGateway gateway(&context, nullptr);
        QCOMPARE(gateway.getLastCallNumber(), number);
    }

    void pagesObjectsTakeTheClientsServices()
    {
        Client client;
        const auto phone = ks::phone::CreateInstance(false, false);
        CallCardManager cards(client.CardServices(phone.data()));
        // The modules declare the types; the singletons hand out these objects.
        Context context(client, phone.data(), &cards);
        QCOMPARE(context.callGlue(), &client.glue);
        // Has to come before the component is created, because the page's singletons are looked up
        // while it is being built.
        QmlApp::provideSingletons(&context);

        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The page imports each module and uses something from it, so a type or singleton that is
        // not registered shows up as a creation error. Its functions give the test a way to call
        // the singletons from QML.
        component.setData(R"(
            import QtQml
            import Solvek.Core
            import Solvek.Interactions
            import Solvek.Dialer
            import Kavro.Glue
            import Kavro.Utils
            QtObject {
                property QtObject gateway: Interactions {}
                property QtObject handler: CallHandler {}
                readonly property bool glued: CallGlue !== null
                function call(number) { gateway.makeCall(number, false, false) }
                function callBack(from, to) { CallUtils.makeCallback(from, to) }
                function openProduct() { LoginManager.OpenMoreAboutProductUrl() }
            }
        )",
            QUrl());
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        QVERIFY(page->property("glued").toBool());
        auto *handler = page->property("handler").value<QmlApp::CallHandler *>();
        QVERIFY(handler);
        // Creating a CallHandler in QML is enough to make it the handler of the cards; the test
        // does not set it.
        QCOMPARE(cards.GetCallHandler(), handler);

        QSignalSpy made(&cards, &CallCardManager::makeCall);
        // Cuts the link from the cards to the phone, so that the request below is counted by the
        // spy without the phone placing a call.
        QObject::disconnect(
            &cards, &CallCardManager::makeCall, phone.data(), &ks::phone::IPhone::MakeCall);
        // Functions written in QML without types take QVariant parameters, so the string must be
        // wrapped or the method is not found.
        QVERIFY(
            QMetaObject::invokeMethod(page.get(), "call", Q_ARG(QVariant, QStringLiteral("102"))));
        QCOMPARE(made.size(), 1);

        // The call-back dialog's and the login page's singletons work on the same services.
        QSignalSpy ordered(&cards, &CallCardManager::makeCallback);
        QVERIFY(QMetaObject::invokeMethod(page.get(), "callBack",
            Q_ARG(QVariant, QStringLiteral("79991112233")),
            Q_ARG(QVariant, QStringLiteral("1002"))));
        QCOMPARE(ordered.size(), 1);
        QVERIFY(QMetaObject::invokeMethod(page.get(), "openProduct"));
        QCOMPARE(client.opened().size(), 1);

        // The handler is a child of the page and withdraws from the cards as it is destroyed, so
        // they are not left with a pointer to a deleted object.
        page.reset();
        QCOMPARE(cards.GetCallHandler(), nullptr);
    }

    void soundSettingsStartOnlyAnInstalledProgram()
    {
        Client client;
        Context context(client, nullptr, nullptr);
        QmlInteractionGateway gateway(&context, nullptr);
        gateway.openSystemSoundSettings();
        QCOMPARE(client.started(), QStringList());
        // The program is found through the context's map. The record then holds its path and a bar
        // with nothing after it.
        context.programs.insert(
            QStringLiteral("pavucontrol"), QStringLiteral("/usr/bin/pavucontrol"));
        gateway.openSystemSoundSettings();
        QCOMPARE(client.started(), QStringList { "/usr/bin/pavucontrol|" });
    }
};

QTEST_MAIN(TestInteractions)

#include "tst_interactions.moc"
