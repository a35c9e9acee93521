/*
 * Runs a CallCardManager against a replaced client and checks what it asks of the calls, the phone
 * and the user. CardClient supplies the manager's services as lambdas over its own fields, so a
 * test changes a field to change an answer and reads the lists afterwards. Calls reach the manager
 * either by being handed to the phone with OnCtiCall or by emitting callCreated by hand. Results
 * are read from signal spies, the recorded notices and the operations each scripted call has
 * noted. The phone and the client are declared before the manager, because it uses them until it
 * is destroyed.
 */
#include <QtTest/QtTest>

#include "ctiphone.h"
#include "fakehidbackend.h"
#include "kschat/isession.h"
#include "kschat_sim/controller.h"
#include "kschat_sim/localservice.h"
#include "kshid/hiddevicemanager.h"
#include "kshid/hidhotplug.h"
#include "ksphone/phonefixture.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/headsetmanager.h"
#include "libks/call/icallhandler.h"
#include "phonescripted/scriptedcall.h"
#include "settings/profilesettings/profilesettings.h"

using ks::gui::callcard::CallCardManager;
using ks::phone::ICall;
using ks::phone::ICallPtr;
using ks::phone::IPhone;
using ks::phone::scripted::ScriptedCall;
using Policy = settings::IncomingCallsDuringActiveCallType;

namespace {

/// The client around the manager: logins, profile, notices and reports as the test sets
/// and reads them.
struct CardClient
{
    // Must stay ahead of the profile: members are built in declaration order, and the profile's
    // file path comes from this folder. In destruction the profile goes first, while its folder
    // still exists.
    QTemporaryDir folder;
    ProfileSettings profile { folder.filePath(QStringLiteral("settings.ini")) };
    // Tests press the headset button by emitting this object's click signal.
    ks::hid::HidDeviceManager headset { nullptr, [] { return QString(); }, nullptr };
    // Both logins succeed unless a test says otherwise.
    bool sipLogin = true;
    bool vpbxLogin = true;
    QStringList errors;
    QStringList warnings;
    QStringList audioWarnings;
    int videoDialogs = 0;
    QList<QPair<QString, QJsonObject>> usage;
    QStringList events;

    // The lambdas hold a pointer to this object and read its fields when called, so a change made
    // after the manager was built takes effect at once, and the object must neither move nor die
    // before the manager. The phone may be null; a test then sees only the signals the manager
    // emits.
    CallCardManager::Services Services(IPhone *phone)
    {
        CallCardManager::Services services;
        services.phone = phone;
        services.headset = &headset;
        services.profile = [this] { return &profile; };
        services.checkSipLogin = [this] { return sipLogin; };
        services.checkVpbxLogin = [this] { return vpbxLogin; };
        services.isRegistered = [] { return true; };
        services.ownSipId = [] { return QStringLiteral("1001@pbx.kavro.net"); };
        services.showError = [this](const QString &text) { errors.append(text); };
        services.showWarning = [this](const QString &text) { warnings.append(text); };
        services.showVideoUnavailable = [this] { ++videoDialogs; };
        // Returns the same list whichever value the flag has, so no test here can check which
        // devices the manager asked about.
        services.audioWarnings = [this](bool) { return audioWarnings; };
        // Recorded as "category/action"; the third argument is dropped.
        services.sendEvent = [this](const QString &category, const QString &action,
                                 const QString &) { events.append(category + "/" + action); };
        services.pushUsageEvent = [this](const QString &name, const QJsonObject &value) {
            usage.append({ name, value });
        };
        // Short enough to keep the tests quick, but still a timer: a delayed answer arrives only
        // once the event loop runs, so tests have to wait for it.
        services.autoAnswerDelayMs = 20;
        return services;
    }
};

// Expected in two places: when the manager itself refuses a call, and when the phone reports error
// 1.
const QString SixCalls = QStringLiteral("Нельзя одновременно участвовать более чем в 6 вызовах.");

/// The window's call card as the manager sees it: what it was handed, in order.
class RecordingHandler final : public ks::gui::callcard::ICallHandler
{
    Q_OBJECT

public:
    QStringList steps;

    void setCall(ICall *call) override
    {
        // A null call is recorded as "setCall(null)", so clearing the card leaves a trace in the
        // steps as well.
        steps.append(QStringLiteral("setCall(%1)").arg(call ? call->GetCallID() : "null"));
    }
    void updateAttendedTransferCall(ICall *call) override
    {
        steps.append(QStringLiteral("update(%1)").arg(call->GetCallID()));
    }
    void stopAttendedTransfer() override { steps.append(QStringLiteral("stop")); }
};

} // namespace

class TestCallCardManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test repeats every test function for each row of this global table, so a test must build
    // all its state itself and leave none behind.
    void initTestCase_data() { phonetest::DeliveryRows(); }

    void numbersReachThePhoneAsPrepared_data()
    {
        QTest::addColumn<bool>("keepAsTyped");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("error");
        // Cleaning strips blanks, brackets and dashes: " +7 (495) 111-22-33 " becomes
        // "+74951112233". The next row shows that the as-typed mode still trims the ends and drops
        // the "fmc:" prefix but leaves the inner punctuation alone.
        QTest::newRow("cleaned") << false << " +7 (495) 111-22-33 "
                                 << "+74951112233"
                                 << "";
        QTest::newRow("kept as typed") << true << " fmc:+7 (495) 111-22-33 "
                                       << "+7 (495) 111-22-33"
                                       << "";
        QTest::newRow("mobile prefix dropped") << false << "fmc:+79001234567"
                                               << "+79001234567"
                                               << "";
        QTest::newRow("sip address") << false << "alice@pbx.kavro.net"
                                     << "alice@pbx.kavro.net"
                                     << "";
        // An empty second column means that no call may be requested at all. Skype is refused only
        // in the cleaning mode; kept as typed, the same text goes through unchanged.
        QTest::newRow("skype") << false << "skype:alice"
                               << ""
                               << "Вызовы на Skype не поддерживаются.";
        QTest::newRow("skype kept as typed") << true << "skype:alice"
                                             << "skype:alice"
                                             << "";
    }
    void numbersReachThePhoneAsPrepared()
    {
        QFETCH(bool, keepAsTyped);
        QFETCH(QString, number);
        QFETCH(QString, sent);
        QFETCH(QString, error);
        CardClient client;
        // True selects the as-typed behaviour, as the rows show, which is worth knowing before
        // relying on the setter's name.
        client.profile.setParseNumber(keepAsTyped);
        client.profile.commit();
        // Without a phone nothing acts on the request, and the spy alone shows what would have
        // been sent.
        CallCardManager manager(client.Services(nullptr));
        QSignalSpy made(&manager, &CallCardManager::makeCall);
        manager.MakeCall(number, false);
        QCOMPARE(made.size(), sent.isEmpty() ? 0 : 1);
        // The third argument is the opposite of the as-typed setting, so the receiver learns
        // whether the number was cleaned.
        if (!sent.isEmpty())
            QCOMPARE(made.at(0), (QVariantList { sent, false, !keepAsTyped, false }));
        QCOMPARE(client.errors, error.isEmpty() ? QStringList() : QStringList { error });
    }

    void refusals()
    {
        calltest::CtiPhone phone;
        CardClient client;
        CallCardManager manager(client.Services(phone.phone.data()));
        QSignalSpy made(&manager, &CallCardManager::makeCall);
        QSignalSpy conference(&manager, &CallCardManager::makeAudioConference);

        // Five calls allow a sixth; six refuse a seventh, in both forms.
        QList<QSharedPointer<ScriptedCall>> calls;
        // Calls handed over this way count towards the limit even though the manager did not start
        // them.
        for (int i = 0; i < 5; ++i) {
            calls.append(QSharedPointer<ScriptedCall>::create());
            phone.phone->OnCtiCall(calls.last());
        }
        // Cuts the manager's link to the phone, so the allowed call is only counted by the spy and
        // the phone does not try to place it, which could disturb the number of calls the next
        // steps rely on.
        QObject::disconnect(
            &manager, &CallCardManager::makeCall, phone.phone.data(), &IPhone::MakeCall);
        manager.MakeCall(QStringLiteral("102"), false);
        QCOMPARE(made.size(), 1);
        calls.append(QSharedPointer<ScriptedCall>::create());
        phone.phone->OnCtiCall(calls.last());
        manager.MakeCall(QStringLiteral("102"), false);
        manager.MakeCall(QStringList { QStringLiteral("102"), QStringLiteral("103") }, false);
        // Still the one call from before the sixth was added; each refused form adds a notice
        // instead.
        QCOMPARE(made.size(), 1);
        QCOMPARE(conference.size(), 0);
        QCOMPARE(client.errors, (QStringList { SixCalls, SixCalls }));

        // Logins first: their checks show their own notices.
        client.errors.clear();
        // Six calls are still present, so a manager that checked the limit first would show that
        // notice again. The empty error list proves that the login check ends the attempt earlier.
        client.sipLogin = false;
        manager.MakeCall(QStringLiteral("102"), false);
        client.vpbxLogin = false;
        manager.MakeCall(QStringList { QStringLiteral("102") }, false);
        QCOMPARE(made.size(), 1);
        QCOMPARE(conference.size(), 0);
        QCOMPARE(client.errors, QStringList());

        // The engine places no video calls: the dialog, and the report says the client.
        client.sipLogin = client.vpbxLogin = true;
        manager.MakeCall(QStringLiteral("102"), true);
        // The refusal has its own dialog and one usage report, and the request count stays where
        // the single allowed call left it.
        QCOMPARE(client.videoDialogs, 1);
        QCOMPARE(client.usage.size(), 1);
        QCOMPARE(client.usage.at(0).first, QStringLiteral("vcsUsage"));
        QCOMPARE(client.usage.at(0).second.value("value_error").toString(),
            QStringLiteral("error-client"));
        QCOMPARE(made.size(), 1);
    }

    void aConferenceOfNumbers()
    {
        CardClient client;
        CallCardManager manager(client.Services(nullptr));
        QSignalSpy conference(&manager, &CallCardManager::makeAudioConference);
        const QStringList numbers { QStringLiteral("102"), QStringLiteral("103") };
        manager.MakeCall(numbers, false);
        QCOMPARE(conference.size(), 1);
        QCOMPARE(
            conference.at(0), (QVariantList { QStringLiteral("sip:1001@pbx.kavro.net"), numbers }));
        QCOMPARE(client.events, QStringList { "sending/callGroup" });
        // A video group call ends in the same dialog as a single one and must not fall back to an
        // audio conference, hence the unchanged count.
        manager.MakeCall(numbers, true);
        QCOMPARE(conference.size(), 1);
        QCOMPARE(client.videoDialogs, 1);
    }

    void callBacks()
    {
        calltest::CtiPhone phone;
        CardClient client;
        CallCardManager manager(client.Services(phone.phone.data()));
        QSignalSpy callback(&manager, &CallCardManager::makeCallback);
        QSignalSpy made(&manager, &CallCardManager::makeCall);
        QSignalSpy started(&manager, &CallCardManager::makeResultCallback);
        QSignalSpy failed(&manager, &CallCardManager::makeResultCallbackFailed);
        // With the link cut the phone does not act on the request, so the outcomes below are
        // exactly those the test emits.
        QObject::disconnect(
            &manager, &CallCardManager::makeCallback, phone.phone.data(), &IPhone::Callback);

        // The outer number turns every call into a call-back, whatever the call count.
        client.profile.setUseOuterNumber(true);
        client.profile.commit();
        client.profile.setOuterNumber(QStringLiteral("+7 900 000-00-01"));
        client.profile.commit();
        for (int i = 0; i < 6; ++i)
            phone.phone->OnCtiCall(QSharedPointer<ScriptedCall>::create());
        manager.MakeCall(QStringLiteral("102"), false);
        QCOMPARE(callback.size(), 1);
        // The outer number is cleaned from "+7 900 000-00-01" to "+79000000001" and goes first;
        // the number asked for goes second.
        QCOMPARE(callback.at(0), (QVariantList { QStringLiteral("+79000000001"), "102" }));
        QCOMPARE(made.size(), 0);
        // The setting stays on while its number is empty. The user gets a notice, because there is
        // no first leg to call.
        client.profile.setOuterNumber(QString());
        client.profile.commit();
        manager.MakeCall(QStringLiteral("102"), false);
        QCOMPARE(client.errors, QStringList { "Неверный внешний номер" });

        // Asked for by the user: the outcome goes back to the user's screen.
        manager.MakeCallback(QStringLiteral("101"), QStringLiteral("102"));
        emit phone.phone->callbackStarted(QStringLiteral("101"), QStringLiteral("102"));
        QCOMPARE(started.size(), 1);
        manager.MakeCallback(QStringLiteral("101"), QStringLiteral("102"));
        emit phone.phone->callFailed(QStringLiteral("callback:4031"), IPhone::CE_FAILED);
        manager.MakeCallback(QStringLiteral("101"), QStringLiteral("102"));
        emit phone.phone->callFailed(QStringLiteral("callback"), IPhone::CE_FAILED);
        QCOMPARE(failed.size(), 2);
        // The code is read from the text after the colon, "callback:4031" giving 4031. A bare
        // "callback" has none, so the phone's own error value is passed on.
        QCOMPARE(failed.at(0).at(0).toInt(), 4031);
        QCOMPARE(failed.at(1).at(0).toInt(), int(IPhone::CE_FAILED));

        // Not asked for here: a notice.
        client.errors.clear();
        // No request is pending any more, so the same kinds of signal now end in notices. The
        // "sip:" prefix is removed from the address before it is shown to the user.
        emit phone.phone->callbackStarted(QStringLiteral("sip:101@pbx"), QStringLiteral("102"));
        emit phone.phone->callFailed(QStringLiteral("callback:4031"), IPhone::CE_FAILED);
        QCOMPARE(client.warnings, QStringList { "Звонок был отправлен на номер 101@pbx." });
        QCOMPARE(client.errors, QStringList { "Не удалось совершить исходящий вызов." });
    }

    void failuresBecomeNotices_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("notice");
        // Given as a plain number and cast to the phone's error type further down, as are 5 and 9.
        QTest::newRow("too many") << 1 << SixCalls;
        QTest::newRow("no account")
            << int(IPhone::CE_NO_ACCOUNT) << "Не удалось совершить исходящий вызов.";
        QTest::newRow("failed") << int(IPhone::CE_FAILED)
                                << "Не удалось совершить исходящий вызов.";
        QTest::newRow("no video") << int(IPhone::CE_NO_VIDEO) << "Видеовызовы не поддерживаются.";
        QTest::newRow("second video") << 5
                                      << "Невозможно осуществить новый видеовызов, пока текущий "
                                         "видеовызов не будет завершен.";
        // An error without a text of its own stays silent; an empty column stands for no notice.
        QTest::newRow("other") << 9 << "";
    }
    void failuresBecomeNotices()
    {
        QFETCH(int, error);
        QFETCH(QString, notice);
        calltest::CtiPhone phone;
        CardClient client;
        CallCardManager manager(client.Services(phone.phone.data()));
        emit phone.phone->callFailed(QStringLiteral("102"), IPhone::CallError(error));
        QCOMPARE(client.errors, notice.isEmpty() ? QStringList() : QStringList { notice });
    }

    // The profile setting decides what happens to a second incoming call. Only Show leaves it
    // untouched and lets the headset follow it; Drop and Hide act on it and keep the headset on
    // the conversation.
    void incomingCallDuringAConnectedOne_data()
    {
        QTest::addColumn<int>("policy");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("headsetSeesIt");
        QTest::newRow("shown") << int(Policy::Show) << QStringList() << true;
        QTest::newRow("dropped") << int(Policy::Drop) << QStringList { "Drop(0)" } << false;
        QTest::newRow("hidden") << int(Policy::Hide) << QStringList { "Hide" } << false;
    }
    void incomingCallDuringAConnectedOne()
    {
        QFETCH(int, policy);
        QFETCH(QStringList, commands);
        QFETCH(bool, headsetSeesIt);
        calltest::CtiPhone phone;
        CardClient client;
        client.profile.setIncomingCallsDuringActiveCallType(Policy(policy));
        client.profile.commit();
        CallCardManager manager(client.Services(phone.phone.data()));
        const auto talking = QSharedPointer<ScriptedCall>::create();
        // Set before the call is handed over, so the manager meets it already connected without
        // any change of state being signalled.
        talking->state = ICall::CONNECTED;
        phone.phone->OnCtiCall(talking);
        emit phone.phone->callCreated(talking);
        QCOMPARE(manager.GetHeadSetManager()->CurrentCall(), talking.data());

        const auto second = QSharedPointer<ScriptedCall>::create();
        second->id = QStringLiteral("fake-2");
        second->state = ICall::RINGING;
        emit phone.phone->callCreated(second);
        QCOMPARE(second->operations, commands);
        // For Show the headset moves to the ringing call, so its button answers that one. In the
        // other two cases it has to stay with the talking call, or the button would act on a call
        // the user never sees.
        QCOMPARE(manager.GetHeadSetManager()->CurrentCall(),
            headsetSeesIt ? static_cast<ICall *>(second.data()) : talking.data());

        // An outgoing call is never dropped or hidden.
        const auto outgoing = QSharedPointer<ScriptedCall>::create();
        outgoing->direction = 2;
        outgoing->state = ICall::DIALING;
        // Created after the two incoming calls, so the single signal counted below belongs to the
        // outgoing call.
        QSignalSpy dialer(&manager, &CallCardManager::openDialerAndActivateApp);
        emit phone.phone->callCreated(outgoing);
        QCOMPARE(outgoing->operations, QStringList());
        QCOMPARE(dialer.size(), 1);
    }

    void autoAnswerTakesOnlyTheCallItWasArmedFor()
    {
        calltest::CtiPhone phone;
        CardClient client;
        client.profile.setAutoAnswer(true);
        client.profile.commit();
        CallCardManager manager(client.Services(phone.phone.data()));
        const auto ringing = QSharedPointer<ScriptedCall>::create();
        ringing->state = ICall::RINGING;
        const auto givenUp = QSharedPointer<ScriptedCall>::create();
        givenUp->state = ICall::RINGING;
        const auto outgoing = QSharedPointer<ScriptedCall>::create();
        outgoing->direction = 2;
        outgoing->state = ICall::DIALING;
        // Each ringing call gets a delayed answer of its own. Were the delay tied to whichever
        // call is current when it ends, the outgoing call announced last would be answered
        // instead.
        emit phone.phone->callCreated(ringing);
        emit phone.phone->callCreated(givenUp);
        // The newest call takes the headset; the timers still answer only their own call.
        emit phone.phone->callCreated(outgoing);
        // Changed without a signal, so nothing cancels the pending answer; the state has to be
        // looked at again when the delay is over.
        givenUp->state = ICall::DISCONNECTED;
        // These macros keep the event loop running until the value matches or time runs out. The
        // two checks for "nothing happened" come afterwards on purpose: earlier they would pass
        // simply because no timer had fired yet.
        QTRY_COMPARE(ringing->operations, QStringList { "Answer(false)" });
        QTRY_COMPARE(client.events, QStringList { "main/AutoRaise_call" });
        QCOMPARE(givenUp->operations, QStringList());
        QCOMPARE(outgoing->operations, QStringList());
    }

    // Here the call itself asks to be answered: 0 asks for it, -1 does not. The setting alone is
    // not enough, and an outgoing call is left alone even with 0.
    void answeringAtOnceForTheCrm_data()
    {
        QTest::addColumn<int>("indicator");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("answered");
        QTest::newRow("asked for") << 0 << 1 << true;
        QTest::newRow("not asked for") << -1 << 1 << false;
        QTest::newRow("outgoing") << 0 << 2 << false;
    }
    void answeringAtOnceForTheCrm()
    {
        QFETCH(int, indicator);
        QFETCH(int, direction);
        QFETCH(bool, answered);
        calltest::CtiPhone phone;
        CardClient client;
        client.profile.setAutoAnswerForCRM(true);
        client.profile.commit();
        CallCardManager manager(client.Services(phone.phone.data()));
        const auto call = QSharedPointer<ScriptedCall>::create();
        call->state = ICall::RINGING;
        call->direction = direction;
        call->autoAnswer = indicator;
        emit phone.phone->callCreated(call);
        // Checked without waiting, so the answer must be given while callCreated is being
        // delivered and not after the delay used by ordinary auto answer.
        QCOMPARE(call->operations, answered ? QStringList { "Answer(false)" } : QStringList());
    }

    // The same setting as above, but with a call that comes in through the fixture's phone, so the
    // manager's own connections to the phone carry it from ringing to removal.
    void autoAnswerThroughThePhone()
    {
        phonetest::PhoneFixture fixture;
        QVERIFY(fixture.Ready());
        CardClient client;
        client.profile.setAutoAnswer(true);
        client.profile.commit();
        CallCardManager manager(client.Services(fixture.phone.data()));
        const ICallPtr call = fixture.IncomingFrom(QStringLiteral("alice"));
        QVERIFY(call);
        QVERIFY(fixture.ReachesState(call, ICall::CONNECTED));
        QCOMPARE(manager.GetHeadSetManager()->CurrentCall(), call.data());
        call->Drop();
        // Removal arrives later than Drop returns; only after it may the headset be expected to
        // have no current call.
        QVERIFY(fixture.WaitRemoved(call));
        QCOMPARE(manager.GetHeadSetManager()->CurrentCall(), nullptr);
    }

    void theHeadsetButtonWhileNothingRings()
    {
        calltest::CtiPhone phone;
        CardClient client;
        CallCardManager manager(client.Services(phone.phone.data()));
        QSignalSpy click(&manager, &CallCardManager::headsetButtonClick);
        // With no call to act on, the manager passes the click on to its listeners.
        emit client.headset.click();
        QCOMPARE(click.size(), 1);
        const auto ringing = QSharedPointer<ScriptedCall>::create();
        ringing->state = ICall::RINGING;
        // A ringing call uses the click up, so the next press must not be passed on and the count
        // stays at 1.
        phone.phone->OnCtiCall(ringing);
        emit client.headset.click();
        QCOMPARE(click.size(), 1);
    }

    void soundWarningsOncePerCall()
    {
        calltest::CtiPhone phone;
        CardClient client;
        client.audioWarnings = QStringList { QStringLiteral("no microphone") };
        CallCardManager manager(client.Services(phone.phone.data()));
        const auto call = QSharedPointer<ScriptedCall>::create();
        call->state = ICall::RINGING;
        // The call is already active when announced and connects afterwards. Both moments fall in
        // the same call, and the user must see the warning only once.
        call->active = true;
        emit phone.phone->callCreated(call);
        call->SetState(ICall::CONNECTED);
        QCOMPARE(client.warnings, QStringList { "no microphone" });
    }

    void aVideoLinkThatFailed()
    {
        CardClient client;
        CallCardManager::Services services = client.Services(nullptr);
        // Knows a text for 2232 only. For -1 and 17 the manager meets an empty text, or no code to
        // ask about, and falls back to its general notice.
        services.videoConferenceUnavailableText = [](unsigned code) {
            return code == 2232 ? QStringLiteral("not connected") : QString();
        };
        CallCardManager manager(services);
        manager.OnConfLinkFailed(-1);
        manager.OnConfLinkFailed(2232);
        manager.OnConfLinkFailed(17);
        QCOMPARE(client.errors,
            (QStringList { "Услуга недоступна", "not connected", "Услуга недоступна" }));
        // Each failure is reported once, whether or not its code had a text of its own.
        QCOMPARE(client.usage.size(), 3);
        QCOMPARE(
            client.usage.at(0).second.value("value").toString(), QStringLiteral("createVideoLink"));
    }

    void followsTheChatSession()
    {
        ks::chat::test::Controller controller;
        controller.Reset();
        const ks::chat::ISessionPtr session =
            ks::chat::CreateSession(controller.GetService(), nullptr);
        CardClient client;
        bool occupied = false;
        CallCardManager::Services services = client.Services(nullptr);
        // Captured by reference, like the flag below, so the test can change the answer after the
        // manager has been built.
        services.chatSession = [&session] { return session; };
        services.isOccupied = [&occupied] { return occupied; };
        CallCardManager manager(services);
        QSignalSpy busy(&manager, &CallCardManager::userIsOccupied);
        QSignalSpy free(&manager, &CallCardManager::userIsNotOccupied);
        // Ready again with the same session: still one connection.
        manager.OnReady();
        occupied = true;
        emit session->statusChanged();
        // The "free" signal stems from OnReady, when the flag was still false, and the "busy" one
        // from the status change. A second connection to the same session would have doubled the
        // latter.
        QCOMPARE(busy.size(), 1);
        QCOMPARE(free.size(), 1);
        emit session->vcsLinkCreationFailed();
        // One notice for one signal, which again rules out a doubled connection.
        QCOMPARE(client.errors, QStringList { "Услуга недоступна" });
    }

    void handsCallsToTheCallCard()
    {
        calltest::CtiPhone phone;
        CardClient client;
        CallCardManager manager(client.Services(phone.phone.data()));
        int currentChanges = 0;
        connect(&manager, &CallCardManager::currentCallChanged, this,
            [&currentChanges](const ICall *) { ++currentChanges; });
        {
            // Lives only to the closing brace and is destroyed while the manager still has it set.
            RecordingHandler gone;
            manager.SetCallHandler(&gone);
        }
        // A card that went away is not called.
        const auto early = QSharedPointer<ScriptedCall>::create();
        // Active on purpose: a call like this goes to the card at once, so a manager still holding
        // the old pointer would use a destroyed object here.
        early->active = true;
        emit phone.phone->callCreated(early);

        RecordingHandler handler;
        manager.SetCallHandler(&handler);
        QSignalSpy hide(&handler, &RecordingHandler::hideFloatingWidgetRequested);
        QSignalSpy rate(&handler, &RecordingHandler::rateCallRequested);

        // An active new call goes to the card at once; another one when it is activated.
        const auto active = QSharedPointer<ScriptedCall>::create();
        active->id = QStringLiteral("a");
        active->active = true;
        emit phone.phone->callCreated(active);
        const auto waiting = QSharedPointer<ScriptedCall>::create();
        waiting->id = QStringLiteral("w");
        emit phone.phone->callCreated(waiting);
        // The second call is inactive and leaves no step until Activate is called on it below.
        QCOMPARE(handler.steps, QStringList { "setCall(a)" });
        waiting->Activate();
        QCOMPARE(handler.steps, (QStringList { "setCall(a)", "setCall(w)" }));

        // The held call of a transfer reports through the manager's two slots.
        connect(active.data(), &ICall::stateChanged, &manager,
            &CallCardManager::OnTransferredCallChanged);
        connect(
            active.data(), &ICall::finished, &manager, &CallCardManager::OnTransferredCallFinished);
        // Going on hold changes only the state and gives one update. Disconnecting also finishes
        // the call, which adds a further update and then the stop.
        active->SetState(ICall::HOLD);
        active->SetState(ICall::DISCONNECTED);
        // Skips the two setCall steps checked before.
        QCOMPARE(handler.steps.mid(2), (QStringList { "update(a)", "update(a)", "stop" }));

        // Relays both ways.
        emit handler.currentCallChanged(waiting.data());
        // From card to manager: a change of the current call comes out as the manager's own
        // signal.
        QCOMPARE(currentChanges, 1);
        manager.OnFullScreenModeChanged(true);
        emit manager.rateCallRequested();
        // From manager to card: entering full screen mode asks the card to hide its floating
        // widget, and a rating request is passed along.
        QCOMPARE(hide.size(), 1);
        QCOMPARE(rate.size(), 1);
    }

    void everyFifthGoodCallAsksForARating()
    {
        calltest::CtiPhone phone;
        CardClient client;
        // Starts the stored counter at 3, so the next good call makes it 4 and the one after that
        // is the fifth.
        client.profile.setParticipateInRateSoundQualityNumOfCalls(3);
        client.profile.commit();
        CallCardManager manager(client.Services(phone.phone.data()));
        QSignalSpy rate(&manager, &CallCardManager::rateCallRequested);
        QSignalSpy need(&manager, &CallCardManager::callNeedRateChanged);
        const auto talk = [&](int seconds) {
            const auto call = QSharedPointer<ScriptedCall>::create();
            call->state = ICall::CONNECTED;
            // Set before the call ends, since the manager judges by the duration whether the call
            // counts: 60 seconds do, 5 do not.
            call->duration = seconds;
            emit phone.phone->callCreated(call);
            call->SetState(ICall::DISCONNECTED);
        };
        talk(60);
        QCOMPARE(client.profile.participateInRateSoundQualityNumOfCalls(), 4);
        talk(5); // too short to count
        QCOMPARE(client.profile.participateInRateSoundQualityNumOfCalls(), 4);
        QCOMPARE(rate.size(), 0);
        talk(60);
        // The fifth good call triggers the request and sets the counter back to 0, so the next
        // round begins from nothing.
        QCOMPARE(rate.size(), 1);
        QCOMPARE(need.constLast().at(0).toBool(), true);
        QCOMPARE(client.profile.participateInRateSoundQualityNumOfCalls(), 0);
        // Written to the profile's file at once.
        QSettings file(
            client.folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        // The test itself last committed 3 and reads the file through a separate QSettings, so a 0
        // here means the manager saved the reset without help.
        QCOMPARE(file.value(QStringLiteral("ParticipateInRateSoundQualityNumOfCalls")).toInt(), 0);
    }
};

QTEST_MAIN(TestCallCardManager)

#include "tst_callcardmanager.moc"
