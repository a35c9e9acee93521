/*
 * Drives a CallHandler through a call-card manager and checks what the call card shows and does:
 * status text, window activation, commands, recording notices and attended transfer. Most cases
 * build a Card, adopt a scripted CardCall into its phone, hand the call to the handler and then
 * change its state or emit its signals. Results are read from the handler's getters, from signal
 * spies, from the operations the call recorded and from the errors, events and links the Client
 * collected. One case instead places a call through the interaction gateway and waits for the
 * engine to deliver it.
 */
#include <QtTest/QtTest>

#include "callfixture.h"
#include "libks/addressbook/contactcontext.h"
#include "qmlapp/services/callhandler.h"
#include "qmlapp/services/callutils.h"
#include "qmlapp/services/interactions.h"

using calltest::CardCall;
using calltest::Client;
using calltest::Context;
using ks::gui::callcard::CallCardManager;
using ks::phone::ICall;
using QmlApp::CallHandler;

namespace {

/// The card over a phone of the engine without SIP, as the call-card manager drives it.
struct Card
{
    // The order of these members matters: the card manager is built from the client and the phone,
    // the context from all three, and the handler from the context. Destruction runs in reverse,
    // so the handler goes while the objects it was given still exist.
    Client client;
    QSharedPointer<ks::phone::IPhone> phone = ks::phone::CreateInstance(false, false);
    CallCardManager cards { client.CardServices(phone.data()) };
    Context context { client, phone.data(), &cards };
    CallHandler handler { &context, nullptr };

    // A destructor's body runs before any member is destroyed, so the handler lets its call go
    // while the manager, the phone and the context are still whole.
    ~Card() { handler.setCall(nullptr); }

    // Gives the phone a call with its state, direction and id already filled in, so whatever
    // reacts to OnCtiCall sees finished values. Direction 1 is an incoming call and 2 an outgoing
    // one. The handler is not told here: a case follows up with setCall, or emits callCreated to
    // let the call arrive through the cards.
    QSharedPointer<CardCall> Adopt(ICall::CallState state, int direction = 1)
    {
        auto call = QSharedPointer<CardCall>::create();
        call->state = state;
        call->direction = direction;
        call->id = QStringLiteral("call-%1").arg(++calls);
        phone->OnCtiCall(call);
        return call;
    }
    // Source of the ids: incremented before use, so one Card hands out call-1, call-2 and so on
    // without repeats.
    int calls = 0;
};

} // namespace

// Has no fields of its own: the cases build their fixtures on the stack, so no call, spy count or
// collected error carries over from one to the next.
class TestCallHandler : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test takes this function's rows as the global data table, so rows added here repeat each
    // case below, multiplied by the case's own rows.
    void initTestCase_data() { phonetest::DeliveryRows(); }

    void statusText_data()
    {
        // States and reasons are the numeric values of the ICall enums, cast back in the case. A
        // reason of -1 means that no disconnect data is sent at all, which differs from reason 0,
        // an ordinary end.
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("ringing") << 2 << 1 << 0 << -1 << 0 << "Входящий вызов";
        QTest::newRow("dialing") << 3 << 2 << 0 << -1 << 0 << "Набор";
        QTest::newRow("proceeding") << 4 << 2 << 0 << -1 << 0 << "Соединение";
        QTest::newRow("alerting") << 5 << 2 << 0 << -1 << 0 << "Дозвон";
        QTest::newRow("connecting") << 6 << 2 << 0 << -1 << 0 << "Дозвон";
        // 3605 seconds are 1 hour, 0 minutes and 5 seconds, shown as 1:00:05 with an unpadded
        // hour. Below an hour the hour is left out and the minutes are padded, so 75 seconds read
        // 01:15.
        QTest::newRow("connected, an hour") << 8 << 2 << 3605 << -1 << 0 << "1:00:05";
        QTest::newRow("held by us") << 9 << 2 << 75 << -1 << 0 << "01:15, Удержание";
        QTest::newRow("held by them") << 10 << 2 << 75 << -1 << 0 << "01:15, На удержании";
        QTest::newRow("being transferred") << 13 << 2 << 5 << -1 << 0 << "00:05, Перевод вызова";
        QTest::newRow("disconnecting") << 11 << 2 << 0 << -1 << 0 << "Отключение...";
        QTest::newRow("making conference") << 14 << 2 << 0 << -1 << 0 << "Создание конференции...";
        QTest::newRow("entering conference")
            << 15 << 2 << 0 << -1 << 0 << "Подключение к конференции...";
        // From here the state stays 12 and the text depends on direction, reason and code. Some
        // reasons have a sentence of their own; reasons 3 and 14 fall back to the general text
        // with the code in brackets, as in 410 and 499.
        QTest::newRow("ended") << 12 << 2 << 0 << 0 << 200 << "Вызов завершен";
        QTest::newRow("declined") << 12 << 2 << 0 << 8 << 603
                                  << "Вызываемый абонент отклонил вызов";
        QTest::newRow("busy") << 12 << 2 << 0 << 10 << 486 << "Вызываемый абонент занят";
        QTest::newRow("not registered")
            << 12 << 2 << 0 << 12 << 404 << "Вызываемый абонент не зарегистрирован в сети";
        QTest::newRow("gone") << 12 << 2 << 0 << 3 << 410 << "Вызов завершен (410)";
        QTest::newRow("far end went silent")
            << 12 << 2 << 0 << 13 << 200029 << "Связь с собеседником потеряна";
        QTest::newRow("beyond the table") << 12 << 2 << 0 << 14 << 499 << "Вызов завершен (499)";
        // The same reason 8 and code 603 that read as declined for an outgoing call are dropped
        // for an incoming one. Reason 13 is the exception and is shown in both directions.
        QTest::newRow("incoming keeps no reason") << 12 << 1 << 0 << 8 << 603 << "Вызов завершен";
        QTest::newRow("incoming ended for silence")
            << 12 << 1 << 0 << 13 << 200029 << "Связь с собеседником потеряна";
    }
    void statusText()
    {
        QFETCH(int, state);
        QFETCH(int, direction);
        QFETCH(int, seconds);
        QFETCH(int, reason);
        QFETCH(int, code);
        QFETCH(QString, text);
        Card card;
        // The call starts as DIALING whatever state the row asks for, so the handler takes a live
        // call even in the rows about ended ones.
        const auto call = card.Adopt(ICall::DIALING, direction);
        call->duration = seconds;
        card.handler.setCall(call.data());
        if (reason >= 0)
            emit call->sendDisconnectData(ICall::CallDisconnectReason(reason), code);
        // Created after the disconnect data was sent, so a status change caused by that data is
        // not counted and the single change expected below belongs to the forced update alone.
        QSignalSpy status(&card.handler, &CallHandler::statusChanged);
        // Read on demand: the state is set without the call's own signals (an ended call's
        // finished would take it off the card).
        call->state = ICall::CallState(state);
        // Invoked by name through the meta-object, which on the same thread runs the slot before
        // the next line. The compiler does not check the name: if the slot were renamed, the count
        // of one below would fail.
        QMetaObject::invokeMethod(&card.handler, "updateCallDuration");
        QCOMPARE(status.size(), 1);
        QCOMPARE(card.handler.statusText(), text);
        QCOMPARE(CallHandler::callDurationText(nullptr), QString());
    }

    void takesTheEnginesCallFromTheCallCards()
    {
        // This case never calls setCall: the call has to travel from the gateway to the engine and
        // back through the card manager to the handler by itself.
        phonetest::PhoneFixture fixture;
        QVERIFY(fixture.Ready());
        Client client;
        CallCardManager cards(client.CardServices(fixture.phone.data()));
        Context context(client, fixture.phone.data(), &cards);
        CallHandler handler(&context, nullptr);
        // Constructing the handler is enough to register it with the card manager; no separate
        // step connects the two.
        QCOMPARE(cards.GetCallHandler(), &handler);
        QSignalSpy started(&handler, &CallHandler::callStarted);
        QSignalSpy finished(&handler, &CallHandler::callFinished);
        QSignalSpy activate(&handler, &CallHandler::activateRequested);
        QSignalSpy current(&cards, &CallCardManager::currentCallChanged);
        QSignalSpy states(&client.glue, &Glue::CallGlue::callStateChanged);

        QmlApp::QmlInteractionGateway gateway(&context, nullptr);
        gateway.makeCall(QStringLiteral("102"), false, false);
        // The call arrives later, through the event loop, so the case waits for an id before it
        // compares pointers with the first call the fixture saw created.
        QVERIFY(calltest::WaitUntil([&] { return !handler.callId().isEmpty(); }));
        const ks::phone::ICallPtr call = fixture.created.constFirst();
        QCOMPARE(handler.call(), call.data());
        QCOMPARE(started.size(), 1);
        // The start is announced exactly once, but activation and the current call may be
        // signalled more than once while the call is set up, so only a minimum is required of
        // them.
        QVERIFY(activate.size() >= 1);
        QVERIFY(current.size() >= 1);
        QVERIFY(!states.isEmpty());
        QVERIFY(handler.dropCallAvailable());
        QVERIFY(!handler.statusText().isEmpty());

        handler.hangup();
        // Hanging up also completes later: first the engine removes the call, then the handler
        // reports the end. Only after that are the id and the status text expected to be empty.
        QVERIFY(fixture.WaitRemoved(call));
        QVERIFY(calltest::WaitUntil([&] { return finished.size() == 1; }));
        QCOMPARE(handler.callId(), QString());
        QCOMPARE(handler.statusText(), QString());
    }

    void activationFollowsDirection()
    {
        Card card;
        QSignalSpy activate(&card.handler, &CallHandler::activateRequested);
        const auto first = card.Adopt(ICall::RINGING);
        card.handler.setCall(first.data());
        QCOMPARE(activate.size(), 1);
        // Another incoming call does not pull the window up; an outgoing one does.
        const auto second = card.Adopt(ICall::RINGING);
        card.handler.setCall(second.data());
        QCOMPARE(activate.size(), 1);
        const auto third = card.Adopt(ICall::DIALING, 2);
        card.handler.setCall(third.data());
        QCOMPARE(activate.size(), 2);
        // The same call again changes nothing.
        QSignalSpy changed(&card.handler, &CallHandler::callChanged);
        card.handler.setCall(third.data());
        QCOMPARE(changed.size(), 0);
    }

    void commandsNeedACall()
    {
        // The activation count goes 1, 1, 2 with the first incoming call, a second incoming one
        // and an outgoing one.
        Card card;
        QSignalSpy mute(&card.handler, &CallHandler::muteChanged);
        // With no call set, each command has to return without a signal and without a recorded
        // event. In particular, switching auto-dialing on here leaves no trace that would show up
        // in the events checked later.
        card.handler.setMuted(true);
        card.handler.hangup();
        card.handler.dialDtmf(QStringLiteral("1"));
        card.handler.record();
        card.handler.setAutoDialing(true);
        QCOMPARE(mute.size(), 0);
        QCOMPARE(card.client.events(), QStringList());

        // DTMF only while connected; the card's buttons reach the call.
        const auto call = card.Adopt(ICall::DIALING, 2);
        card.handler.setCall(call.data());
        // This digit is dropped because the call is still dialing, which is why the recorded
        // operations below hold Dial(5) but no Dial(1).
        card.handler.dialDtmf(QStringLiteral("1"));
        card.handler.setAutoDialing(true);
        QVERIFY(card.handler.autodialing());
        QCOMPARE(card.client.events(), QStringList { "misc/AutoDialing" });
        // Connecting takes the auto-dial button away and opens the way for digits.
        call->SetState(ICall::CONNECTED);
        QVERIFY(!card.handler.autodialAvailable());
        card.handler.dialDtmf(QStringLiteral("5"));
        card.handler.setMuted(true);
        card.handler.hold();
        card.handler.record();
        // The comparison covers order as well as content. Activate is recorded although the case
        // does not call it, and it stands before SetRepeate(true), so it happened while the call
        // was still dialing.
        QCOMPARE(call->operations,
            (QStringList {
                "Activate", "SetRepeate(true)", "Dial(5)", "Mute", "Hold", "StartRecord" }));
        QCOMPARE(card.handler.dtmf(), QStringLiteral("5"));
        QCOMPARE(card.handler.dtmfHideText(), QStringLiteral("Скрыть"));
        QVERIFY(card.handler.isConnected());
        QCOMPARE(card.handler.quality(), 100);
    }

    void recordFailures_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("notice");
        QTest::newRow("running") << 501 << true << "Запись уже запущена.";
        QTest::newRow("not connected") << 502 << true << "Услуга не подключена.";
        QTest::newRow("server 503") << 503 << true << "Внутренняя ошибка сервера.";
        QTest::newRow("server 504") << 504 << true << "Внутренняя ошибка сервера.";
        QTest::newRow("same pbx") << 505 << true
                                  << "Запись невозможна при осуществлении вызова между "
                                     "пользователями одной ВАТС.";
        QTest::newRow("too early")
            << 506 << true << "Запись станет доступна после установления соединения с абонентом.";
        QTest::newRow("unknown") << 42 << true << "Неизвестная ошибка";
        // Uses the same code as the first row, so the flag alone decides. An empty notice stands
        // for an empty error list in the case.
        QTest::newRow("not for the user") << 501 << false << "";
    }
    void recordFailures()
    {
        QFETCH(int, code);
        QFETCH(bool, show);
        QFETCH(QString, notice);
        Card card;
        const auto call = card.Adopt(ICall::CONNECTED, 2);
        card.handler.setCall(call.data());
        QSignalSpy changed(&card.handler, &CallHandler::callChanged);
        emit call->recordFailed(code, show);
        // The card is refreshed once for a failed recording whether or not the user is shown a
        // notice.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(card.client.errors(), notice.isEmpty() ? QStringList() : QStringList { notice });
    }

    void attendedTransfer()
    {
        Card card;
        const auto first = card.Adopt(ICall::CONNECTED, 2); // active: the phone's first call
        card.handler.setCall(first.data());
        QSignalSpy made(&card.cards, &CallCardManager::makeCall);
        // Cuts the phone off from the manager's request, so asking for a call to 103 creates no
        // call of the phone's own and the case can supply the consulted call itself. The spy has
        // its own connection and still sees the request.
        QObject::disconnect(&card.cards, &CallCardManager::makeCall, card.phone.data(),
            &ks::phone::IPhone::MakeCall);
        QSignalSpy transfer(&card.handler, &CallHandler::transferCallChanged);

        card.handler.startAttendedTransfer(QStringLiteral("103"));
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.at(0).at(0).toString(), QStringLiteral("103"));
        // Requesting the consultation is not yet a transfer; the handler reports one only when the
        // second call has arrived.
        QVERIFY(!card.handler.isTransferring());

        // The consulted call arrives through the call cards: the first waits on hold.
        const auto second = card.Adopt(ICall::DIALING, 2);
        // Announced by hand and then activated, so the handler gets this call from the card
        // manager and not from setCall. It moves the first call to the transfer slot and makes the
        // second one current.
        emit card.phone->callCreated(second);
        second->Activate();
        QCOMPARE(card.handler.call(), second.data());
        QCOMPARE(card.handler.transferCall(), first.data());
        QVERIFY(card.handler.isTransferring());
        // How many changes the arrival itself caused is left open; only the one added by the hold
        // is checked.
        const int changes = transfer.size();
        first->SetState(ICall::HOLD);
        QCOMPARE(transfer.size(), changes + 1);
        QCOMPARE(card.handler.transferCallStatus(), QStringLiteral("00:00, Удержание"));

        second->SetState(ICall::CONNECTED);
        card.handler.performAttendedTransfer();
        // The filter keeps the entries that contain Transfer, so the comparison also fails if the
        // transfer were requested twice.
        QCOMPARE(first->operations.filter("Transfer"), QStringList { "Transfer" });

        // The held call ends: the transfer is over, the current call stays.
        first->SetState(ICall::DISCONNECTED);
        QVERIFY(!card.handler.isTransferring());
        QCOMPARE(card.handler.transferCall(), nullptr);
        QCOMPARE(card.handler.call(), second.data());
    }

    void aCallHeldBeforeTheTransferShowsItsNameAndStatus()
    {
        Card card;
        const auto first = card.Adopt(ICall::CONNECTED, 2);
        first->contact = ks::addressbook::contact::ContactContext::Create(QStringLiteral("102"));
        // 161 seconds are 2 minutes and 41 seconds, hence the 02:41 expected at the end.
        first->duration = 161;
        card.handler.setCall(first.data());
        QObject::disconnect(&card.cards, &CallCardManager::makeCall, card.phone.data(),
            &ks::phone::IPhone::MakeCall);
        card.handler.startAttendedTransfer(QStringLiteral("103"));
        // Here the hold comes before the second call exists, the reverse of the case above. No
        // later state change of the first call refreshes the card, so name and status have to be
        // right as soon as it becomes the transfer call.
        first->SetState(ICall::HOLD);

        const auto second = card.Adopt(ICall::DIALING, 2);
        emit card.phone->callCreated(second);
        second->Activate();
        QCOMPARE(card.handler.transferCall(), first.data());
        QCOMPARE(card.handler.transferCallName(), QStringLiteral("102"));
        QCOMPARE(card.handler.transferCallStatus(), QStringLiteral("02:41, Удержание"));
    }

    void aNewCallWithoutATransferEndsIt()
    {
        Card card;
        const auto first = card.Adopt(ICall::CONNECTED, 2);
        card.handler.setCall(first.data());
        card.handler.startAttendedTransfer(QStringLiteral("103"));
        // Clearing the call leaves the started transfer with nothing to wait on hold, so the
        // incoming call that follows is an ordinary one and not the consulted call.
        card.handler.setCall(nullptr);
        const auto other = card.Adopt(ICall::RINGING);
        card.handler.setCall(other.data());
        QVERIFY(!card.handler.isTransferring());
        QCOMPARE(card.handler.transferCall(), nullptr);
    }

    void recordPromoOpensTheProductPageWithoutASession()
    {
        Card card;
        card.handler.openCallRecordPromo();
        QCOMPARE(card.client.opened().size(), 1);
        // Scheme and path are compared, the host is not. The recorded event shows that the click
        // is counted as well as the page opened.
        QCOMPARE(card.client.opened().at(0).scheme(), QStringLiteral("https"));
        QCOMPARE(card.client.opened().at(0).path(),
            QStringLiteral("/products/vpbx/features/call-recording/"));
        QCOMPARE(card.client.events(), QStringList { "promo/record_call" });
    }

    void onlyHttpsLinksOpen_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://my.kavro.example/recharges" << true;
        QTest::newRow("http") << "http://my.kavro.example/recharges" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
    }
    void onlyHttpsLinksOpen()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        // Opening a link needs neither a phone nor call cards, so a bare context will do. The
        // client's list of opened links has one entry for https and stays empty for the other
        // schemes.
        Client client;
        Context context(client);
        context.openUrl(QUrl(url));
        QCOMPARE(client.opened().size(), opened ? 1 : 0);
    }

    // The call-back dialog's singleton: the cards order the call-back only with both numbers.
    void callUtilsOrdersCallBacksThroughTheCards()
    {
        Card card;
        QmlApp::CallUtils utils(&card.context);
        QSignalSpy ordered(&card.cards, &CallCardManager::makeCallback);
        // Each of these two orders lacks one number, first the caller's and then the other one, so
        // neither may reach the cards.
        utils.makeCallback(QString(), QStringLiteral("1002"));
        utils.makeCallback(QStringLiteral("79991112233"), QString());
        QCOMPARE(ordered.size(), 0);
        utils.makeCallback(QStringLiteral("79991112233"), QStringLiteral("1002"));
        QCOMPARE(ordered.size(), 1);
        QCOMPARE(ordered.at(0).at(0).toString(), QStringLiteral("79991112233"));
        QCOMPARE(ordered.at(0).at(1).toString(), QStringLiteral("1002"));
        // Without a sign-in there is no own number; without services nothing is ordered.
        QCOMPARE(utils.getProfileNumber(), QString());
        // A null context is accepted: the order is dropped, the profile number is empty and the
        // count of orders stays at 1.
        QmlApp::CallUtils unbound(nullptr);
        unbound.makeCallback(QStringLiteral("79991112233"), QStringLiteral("1002"));
        QCOMPARE(unbound.getProfileNumber(), QString());
        QCOMPARE(ordered.size(), 1);
    }
};

// Supplies main with an application object. The generated moc file is included after it because
// the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestCallHandler)

#include "tst_callhandler.moc"
