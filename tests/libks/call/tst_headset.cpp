/*
 * Checks the path from headset buttons to call commands and from call states back to the headset
 * lights. Two tests queue raw reports into a fake HID device and follow them through
 * HidDeviceManager to calls of the phone fixture, one with HeadSetManager wired by hand and one
 * through CallCardManager. The others emit the device manager's click signals directly and use
 * scripted calls that record the commands they get. HeadSetManager works for one current call in
 * both directions: onCallIncome and SetCurrentCall choose it, and when it ends onCallEnd goes back
 * to the previous one.
 */
#include <QtTest/QtTest>

#include "fakeheadset.h"
#include "fakehidbackend.h"
#include "hidmodels.h"
#include "hidparser/testdescriptors.h"
#include "kshid/hiddevicemanager.h"
#include "kshid/hidhotplug.h"
#include "ksphone/phonefixture.h"
#include "libks/call/callcardmanager.h"
#include "libks/call/headsetmanager.h"
#include "phonescripted/scriptedcall.h"

using ks::gui::callcard::HeadSetManager;
using ks::hid::HidDeviceManager;
using ks::phone::ICall;
using ks::phone::ICallPtr;
using ks::phone::scripted::ScriptedCall;

namespace {

// The device manager is told the name of an audio device, not a HID path; this name contains the
// product string that the constructor gives the fake interface.
const QString Microphone = QStringLiteral("Headset Microphone (Jabra EVOLVE 65)");

/// A headset behind the headset library's device manager: its button reports are queued by
/// the test and the states its lights take are listed.
struct Headset
{
    std::shared_ptr<kstest::FakeHeadset> device =
        std::make_shared<kstest::FakeHeadset>(kstest::descriptors::telephonyHeadset());
    std::shared_ptr<kstest::FakeHidBackend> backend = std::make_shared<kstest::FakeHidBackend>();
    std::unique_ptr<HidDeviceManager> manager;
    QStringList states;
    // Being the last member it is destroyed first, which cuts the connection made in the
    // constructor. Otherwise a state entered while the manager shuts down could be appended to a
    // destroyed list, since states goes before manager.
    QObject context;

    Headset()
    {
        const auto [vid, pid] = kstest::models::Standart;
        backend->addInterface(kstest::interfaceInfo(QStringLiteral("/dev/hidraw2"), vid, pid,
                                  QStringLiteral("Jabra EVOLVE 65")),
            device);
        manager = std::make_unique<HidDeviceManager>(
            backend, [] { return QString(); }, nullptr);
        QObject::connect(manager.get(), &HidDeviceManager::deviceStateEntered, &context,
            [this](const QString &state) { states.append(state); });
    }
    // The state is entered some time after the audio device is named, so the event loop has to run
    // until it is listed. Returns false if the wait times out.
    bool Attach()
    {
        manager->onActiveAudioDeviceChanged(Microphone);
        return QTest::qWaitFor([this] { return states.contains(QStringLiteral("Initial")); });
    }
    // The last state entered. With an empty list the index is -1, for which value() gives an empty
    // string where at() would assert.
    QString Lights() const { return states.value(states.size() - 1); }
    // The text is hex, so "01" is the single byte 0x01. The report is only queued here, so callers
    // have to wait for its effect.
    void Press(const char *report) { device->push(QByteArray::fromHex(report), 300); }
};

/// The signals the manager sends to the headset, by name.
QStringList &Record(HeadSetManager &manager, QStringList &sent)
{
    // The lambdas refer to the caller's list, and the manager can send callEnd from its
    // destructor, so the list must still be alive then. Manager and list share a thread, so names
    // are appended at once and in the order sent.
    const auto note = [&](const char *name, void (HeadSetManager::*signal)()) {
        QObject::connect(
            &manager, signal, &manager, [&sent, name] { sent.append(QString::fromLatin1(name)); });
    };
    note("callMuted", &HeadSetManager::callMuted);
    note("callUnmuted", &HeadSetManager::callUnmuted);
    note("callIncome", &HeadSetManager::callIncome);
    note("callEnd", &HeadSetManager::callEnd);
    note("callHold", &HeadSetManager::callHold);
    note("callHoldMuted", &HeadSetManager::callHoldMuted);
    return sent;
}

} // namespace

class TestHeadset : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test takes rows added here as global data and runs every test function of the class once
    // for each of them.
    void initTestCase_data() { phonetest::DeliveryRows(); }

    void buttonsAnswerMuteAndEndACall()
    {
        phonetest::PhoneFixture fixture;
        QVERIFY(fixture.Ready());
        Headset headset;
        QVERIFY(headset.Attach());
        HeadSetManager manager(headset.manager.get());
        // As the call card wires every new call.
        QObject::connect(fixture.phone.data(), &ks::phone::IPhone::callCreated, &manager,
            [&manager](const ICallPtr &call) {
                manager.onCallIncome(call.data());
                // The lambda keeps the plain pointer: a shared pointer held by a connection on the
                // call itself would keep the call alive.
                ICall *raw = call.data();
                QObject::connect(
                    raw, &ICall::finished, &manager, [&manager, raw] { manager.onCallEnd(raw); });
            });

        // The connection above has to be in place first, since callCreated is what gives the
        // manager its call.
        const ICallPtr call = fixture.IncomingFrom(QStringLiteral("alice"));
        QVERIFY(call);
        QTRY_COMPARE(headset.Lights(), QStringLiteral("Incoming call"));

        headset.Press("01");
        QVERIFY(fixture.ReachesState(call, ICall::CONNECTED));
        QTRY_COMPARE(headset.Lights(), QStringLiteral("Talk"));

        // Report 11 mutes, and 01, which answered the ringing call above, now unmutes it: the
        // effect depends on what came before.
        headset.Press("11");
        QTRY_VERIFY(call->IsMuted());
        QTRY_COMPARE(headset.Lights(), QStringLiteral("Talk muted"));
        headset.Press("01");
        QTRY_VERIFY(!call->IsMuted());
        QTRY_COMPARE(headset.Lights(), QStringLiteral("Talk"));

        headset.Press("00");
        QVERIFY(fixture.WaitRemoved(call));
        QTRY_COMPARE(headset.Lights(), QStringLiteral("Initial"));
    }

    void theCallCardsDriveTheHeadset()
    {
        phonetest::PhoneFixture fixture;
        QVERIFY(fixture.Ready());
        Headset headset;
        QVERIFY(headset.Attach());
        // The headset library as the client hands it to the call cards.
        ks::gui::callcard::CallCardManager::Services services;
        services.phone = fixture.phone.data();
        services.headset = headset.manager.get();
        services.isRegistered = [] { return true; };
        // Built last and so destroyed first, while the phone and the headset it points to still
        // exist.
        ks::gui::callcard::CallCardManager cards(std::move(services));

        const ICallPtr first = fixture.IncomingFrom(QStringLiteral("alice"));
        QVERIFY(first);
        QTRY_COMPARE(headset.Lights(), QStringLiteral("Incoming call"));
        headset.Press("01");
        QVERIFY(fixture.ReachesState(first, ICall::CONNECTED));
        QTRY_COMPARE(headset.Lights(), QStringLiteral("Talk"));

        // A second call takes the buttons; rejecting it gives them back to the first.
        const ICallPtr second = fixture.IncomingFrom(QStringLiteral("bob"));
        QVERIFY(second);
        QTRY_COMPARE(headset.Lights(), QStringLiteral("Incoming call"));
        headset.Press("09");
        QVERIFY(fixture.WaitRemoved(second));
        QTRY_COMPARE(headset.Lights(), QStringLiteral("Talk"));
        QCOMPARE(first->GetState(), ICall::CONNECTED);

        headset.Press("00");
        QVERIFY(fixture.WaitRemoved(first));
        QTRY_COMPARE(headset.Lights(), QStringLiteral("Initial"));
    }

    void whatEachButtonDoes_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("command");
        // Each entry makes two rows, one for the middle button and one for reject, so eight states
        // give sixteen. An empty command means that the button must do nothing: a call in DIALING,
        // ONHOLD or DISCONNECTED ignores both. In HOLD the middle button resumes the call and
        // reject does nothing.
        const struct
        {
            const char *name;
            ICall::CallState state;
            const char *click;
            const char *reject;
        } rows[] = {
            { "ringing", ICall::RINGING, "Answer(false)", "Drop(0)" },
            { "dialing", ICall::DIALING, "", "" },
            { "proceeding", ICall::PROCEEDING, "Drop(0)", "Drop(0)" },
            { "alerting", ICall::ALERTING, "Drop(0)", "Drop(0)" },
            { "connected", ICall::CONNECTED, "Drop(0)", "Drop(0)" },
            { "holding", ICall::HOLD, "UnHold", "" },
            { "on hold", ICall::ONHOLD, "", "" },
            { "disconnected", ICall::DISCONNECTED, "", "" },
        };
        for (const auto &row : rows) {
            QTest::addRow("%s, middle", row.name)
                << int(row.state) << false << "click" << QString::fromLatin1(row.click);
            QTest::addRow("%s, reject", row.name)
                << int(row.state) << false << "reject" << QString::fromLatin1(row.reject);
        }
        QTest::newRow("mute, not muted") << int(ICall::CONNECTED) << false << "mute"
                                         << "Mute";
        QTest::newRow("mute, muted") << int(ICall::CONNECTED) << true << "mute"
                                     << "UnMute";
        QTest::newRow("mute while ringing") << int(ICall::RINGING) << false << "mute"
                                            << "Mute";
    }
    void whatEachButtonDoes()
    {
        QFETCH(int, state);
        QFETCH(bool, muted);
        QFETCH(QString, button);
        QFETCH(QString, command);
        // Attach() is not called: the test emits the button signals itself, so no device has to be
        // active.
        Headset headset;
        HeadSetManager manager(headset.manager.get());
        ScriptedCall call;
        // State and mute flag are set before the manager sees the call, so it starts from them.
        call.state = ICall::CallState(state);
        call.muted = muted;
        manager.onCallIncome(&call);
        if (button == QLatin1String("click"))
            emit headset.manager->click();
        else if (button == QLatin1String("reject"))
            emit headset.manager->clickReject();
        else
            emit headset.manager->clickMute();
        QCOMPARE(call.operations, command.isEmpty() ? QStringList() : QStringList { command });
    }

    void buttonsWithoutACallDoNothing()
    {
        Headset headset;
        HeadSetManager manager(headset.manager.get());
        QSignalSpy answer(&manager, &HeadSetManager::answerCall);
        QSignalSpy drop(&manager, &HeadSetManager::dropCall);
        // With no current call the manager must neither send a command signal nor touch a null
        // call.
        emit headset.manager->click();
        emit headset.manager->clickReject();
        emit headset.manager->clickMute();
        QCOMPARE(answer.size() + drop.size(), 0);
    }

    void theLightsFollowTheCurrentCall()
    {
        Headset headset;
        QStringList sent;
        std::unique_ptr<HeadSetManager> manager =
            std::make_unique<HeadSetManager>(headset.manager.get());
        Record(*manager, sent);
        ScriptedCall first;
        first.state = ICall::RINGING;
        manager->onCallIncome(&first);
        // Connecting gives callUnmuted, muting gives callMuted, the hold gives callHoldMuted
        // because the mute stays on, and unmuting during the hold gives callHold.
        first.SetState(ICall::CONNECTED);
        first.SetMuted(true);
        // Set before SetState(), which signals at once, so a slot that reads the hold flag finds
        // it in line with the HOLD state.
        first.held = true;
        first.SetState(ICall::HOLD);
        first.SetMuted(false);
        QCOMPARE(sent,
            (QStringList {
                "callIncome", "callUnmuted", "callMuted", "callHoldMuted", "callHold" }));

        // A second call rings: it takes the buttons; when it ends the first is back.
        sent.clear();
        ScriptedCall second;
        second.state = ICall::RINGING;
        manager->onCallIncome(&second);
        QCOMPARE(manager->CurrentCall(), &second);
        emit headset.manager->click();
        QCOMPARE(second.operations, QStringList { "Answer(false)" });
        QCOMPARE(first.operations, QStringList());
        // The state change alone sends nothing to the headset. onCallEnd then goes back to the
        // first call and sends callHold again, as that call is still held and unmuted.
        second.SetState(ICall::DISCONNECTED);
        manager->onCallEnd(&second);
        QCOMPARE(manager->CurrentCall(), &first);
        QCOMPARE(sent, (QStringList { "callIncome", "callHold" }));

        // The last call ends: the headset leaves call mode once.
        sent.clear();
        manager->onCallEnd(&first);
        QCOMPARE(sent, QStringList { "callEnd" });
        QCOMPARE(manager->CurrentCall(), nullptr);
        // callEnd has been sent already and no call is left, so the destructor must not send it
        // again.
        manager.reset();
        QCOMPARE(sent, QStringList { "callEnd" });
    }

    void endingThePreviousCallLeavesTheCurrentOne()
    {
        Headset headset;
        auto manager = std::make_unique<HeadSetManager>(headset.manager.get());
        QStringList sent;
        Record(*manager, sent);
        ScriptedCall first, second;
        second.state = ICall::CONNECTED;
        manager->onCallIncome(&first);
        manager->onCallIncome(&second);
        sent.clear();
        // The first call is not the current one, so its end must send nothing to the headset.
        manager->onCallEnd(&first);
        QCOMPARE(manager->CurrentCall(), &second);
        QCOMPARE(sent, QStringList());
        emit headset.manager->click();
        QCOMPARE(second.operations, QStringList { "Drop(0)" });

        // Destroyed while a call is tracked: the headset leaves call mode.
        manager.reset();
        QCOMPARE(sent, QStringList { "callEnd" });
    }

    void switchingBackAndForthKeepsOneBinding()
    {
        Headset headset;
        QStringList sent;
        HeadSetManager manager(headset.manager.get());
        Record(manager, sent);
        ScriptedCall first, second;
        first.state = second.state = ICall::CONNECTED;
        manager.SetCurrentCall(&first);
        manager.SetCurrentCall(&second);
        // The first call becomes current for the second time. If its earlier connections were
        // still there beside the new ones, its hold below would give two callHold signals.
        manager.SetCurrentCall(&first);
        sent.clear();
        second.held = true;
        second.SetState(ICall::HOLD);
        QCOMPARE(sent, QStringList());
        first.held = true;
        first.SetState(ICall::HOLD);
        QCOMPARE(sent, QStringList { "callHold" });
        emit headset.manager->click();
        QCOMPARE(first.operations, QStringList { "UnHold" });
        QCOMPARE(second.operations, QStringList());

        // A call deleted while tracked is simply gone.
        auto *gone = new ScriptedCall;
        manager.onCallIncome(gone);
        // Deleting the call without onCallEnd clears the current call; the manager does not go
        // back to the first one.
        delete gone;
        emit headset.manager->click();
        QCOMPARE(manager.CurrentCall(), nullptr);
    }
};

QTEST_MAIN(TestHeadset)

#include "tst_headset.moc"
