// The system-wide keys: the dialer and contacts keys only when signed in, the answer key
// armed by each current call and spent by one press, and the profile's switch.

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "globalkeys/globalshortcut.h"
#include "qmlapp/services/shortcutshandler.h"
#include "settings/profilesettings/profilesettings.h"
#include "windowfakes.h"

namespace {

/// A call the answer key can act on: rings until answered.
struct RingingCall
{
    // The struct's address-bound context: seam() passes a pointer to it, and it is destroyed with
    // the struct. That destruction is how anEndedCallDisarmsTheKey makes a call end.
    QObject context;
    bool ringing = true;
    int answers = 0;

    ShortcutsHandler::AnswerableCall seam()
    {
        // Both lambdas capture this, so the struct must outlive any press that may still run them.
        // Its QObject member already rules out copying or moving it to another address.
        return { &context, [this] { return ringing; },
            [this] {
                ++answers;
                ringing = false;
            } };
    }
};

} // namespace

class TestShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void threeKeysInOrder();
    void windowKeysActOnlyWhenSignedIn_data();
    void windowKeysActOnlyWhenSignedIn();
    void answerKeyAnswersOncePerCall();
    void answerKeyIgnoresACallThatNoLongerRings();
    void aNewCallReArmsTheKeyForItself();
    void anEndedCallDisarmsTheKey();
    void theProfileSwitchesAllKeys();

private:
    std::unique_ptr<ShortcutsHandler> make();
    // The index is the place in shortcuts(): 0 is the dialer key, 1 the contacts key and 2 the
    // answer key, the order threeKeysInOrder pins.
    globalkeys::GlobalShortcut *key(ShortcutsHandler *handler, int index)
    {
        return handler->shortcuts().at(index);
    }

    QTemporaryDir m_folder;
    std::unique_ptr<windowfakes::Session> m_session;
    std::unique_ptr<windowfakes::Tracker> m_tracker;
    std::unique_ptr<ProfileSettings> m_profile;
};

void TestShortcuts::init()
{
    m_session = std::make_unique<windowfakes::Session>();
    m_tracker = std::make_unique<windowfakes::Tracker>();
    // The test's name goes into the file name, as in profile-threeKeysInOrder.ini, so hotkeys
    // switched off by one test are not read by another. The data rows of one test share a file.
    m_profile = std::make_unique<ProfileSettings>(
        m_folder.filePath(QStringLiteral("profile-%1.ini").arg(QTest::currentTestFunction())));
}

void TestShortcuts::cleanup()
{
    // The handler is a local of the test function, so it is already destroyed when the objects it
    // was given pointers to go away here.
    m_profile.reset();
    m_tracker.reset();
    m_session.reset();
}

std::unique_ptr<ShortcutsHandler> TestShortcuts::make()
{
    ShortcutsHandler::Environment environment;
    // The environment gets plain pointers; the fixture keeps ownership of all three objects.
    environment.session = m_session.get();
    environment.profileSettings = m_profile.get();
    environment.tracker = m_tracker.get();
    return std::make_unique<ShortcutsHandler>(environment);
}

void TestShortcuts::threeKeysInOrder()
{
    const auto handler = make();
    QStringList keys;
    for (globalkeys::GlobalShortcut *shortcut : handler->shortcuts()) {
        keys.append(shortcut->shortcut().toString());
        // No X display here: made, but not valid.
        QVERIFY(!shortcut->isValid());
        // Being enabled is separate from being valid: with nothing committed to the profile, the
        // keys start switched on even though they are not valid here.
        QVERIFY(shortcut->isEnabled());
    }
    QCOMPARE(keys, (QStringList { "Ctrl+Alt+C", "Ctrl+Alt+M", "Ctrl+Alt+Return" }));
    QVERIFY(!handler->isAnswerArmed());
}

void TestShortcuts::windowKeysActOnlyWhenSignedIn_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("event");
    QTest::newRow("dialer") << 0 << QStringLiteral("hotkeys|dialing_number|");
    QTest::newRow("contacts") << 1 << QStringLiteral("hotkeys|contacts|");
}

void TestShortcuts::windowKeysActOnlyWhenSignedIn()
{
    QFETCH(int, index);
    QFETCH(QString, event);
    const auto handler = make();
    QSignalSpy dialer(handler.get(), &ShortcutsHandler::dialerRequested);
    QSignalSpy contacts(handler.get(), &ShortcutsHandler::contactsRequested);
    QSignalSpy activation(handler.get(), &ShortcutsHandler::activationRequested);

    // Chat and Sip registered do not yet count as signed in, so the press below must cause no
    // signal and no event.
    m_session->setRegistered({ IWindowSession::Service::Chat, IWindowSession::Service::Sip });
    key(handler.get(), index)->activate();
    // Counts cannot be negative, so a sum of 0 means that none of the three signals came.
    QCOMPARE(dialer.count() + contacts.count() + activation.count(), 0);
    QVERIFY(m_tracker->events.isEmpty());

    m_session->signIn();
    // The handler was made before the sign-in, so it has to act on the session's present state and
    // not on the state at its creation.
    key(handler.get(), index)->activate();
    QCOMPARE(dialer.count(), index == 0 ? 1 : 0);
    QCOMPARE(contacts.count(), index == 1 ? 1 : 0);
    QCOMPARE(activation.count(), 1);
    // Comparing the whole list also shows that the press is recorded once.
    QCOMPARE(m_tracker->events, QStringList { event });
}

void TestShortcuts::answerKeyAnswersOncePerCall()
{
    const auto handler = make();
    RingingCall call;
    handler->armAnswer(call.seam());
    QVERIFY(handler->isAnswerArmed());
    key(handler.get(), 2)->activate();
    key(handler.get(), 2)->activate();
    QCOMPARE(call.answers, 1);
    // After the first press the call has stopped ringing, which alone could hold back the second
    // answer; this line shows that the arming itself was spent.
    QVERIFY(!handler->isAnswerArmed());
    QCOMPARE(m_tracker->events, QStringList { "hotkeys|answer_incoming_call|" });
}

void TestShortcuts::answerKeyIgnoresACallThatNoLongerRings()
{
    const auto handler = make();
    RingingCall call;
    handler->armAnswer(call.seam());
    // Nothing tells the handler that the ringing stopped, so it has to ask the seam when the key
    // is pressed.
    call.ringing = false;
    key(handler.get(), 2)->activate();
    QCOMPARE(call.answers, 0);
    QVERIFY(m_tracker->events.isEmpty());
    // A press uses up the arming even when there was nothing left to answer.
    QVERIFY(!handler->isAnswerArmed());
}

void TestShortcuts::aNewCallReArmsTheKeyForItself()
{
    const auto handler = make();
    RingingCall first;
    RingingCall second;
    handler->armAnswer(first.seam());
    // The first call is still ringing at this point, so its 0 answers below come from being
    // replaced and not from having ended.
    handler->armAnswer(second.seam());
    // A null current call leaves the arming as it was.
    handler->setCurrentCall(nullptr);
    key(handler.get(), 2)->activate();
    QCOMPARE(first.answers, 0);
    QCOMPARE(second.answers, 1);
}

void TestShortcuts::anEndedCallDisarmsTheKey()
{
    const auto handler = make();
    auto call = std::make_unique<RingingCall>();
    handler->armAnswer(call->seam());
    call.reset();
    // No event loop has run since the call was destroyed, so the disarming has to follow directly
    // from the context's destruction.
    QVERIFY(!handler->isAnswerArmed());
    key(handler.get(), 2)->activate();
    QVERIFY(m_tracker->events.isEmpty());
}

void TestShortcuts::theProfileSwitchesAllKeys()
{
    // A setting counts once committed: the getters read the committed value.
    m_profile->setUseGlobalHotkeys(false);
    QVERIFY(m_profile->commit());
    const auto handler = make();
    // Signing in and arming a ringing call remove the other reasons for silence, leaving the
    // profile's switch to hold the keys back.
    m_session->signIn();
    RingingCall call;
    handler->armAnswer(call.seam());
    for (globalkeys::GlobalShortcut *shortcut : handler->shortcuts()) {
        QVERIFY(!shortcut->isEnabled());
        shortcut->activate();
    }
    QCOMPARE(call.answers, 0);
    QVERIFY(m_tracker->events.isEmpty());

    m_profile->setUseGlobalHotkeys(true);
    QVERIFY(m_profile->commit());
    for (globalkeys::GlobalShortcut *shortcut : handler->shortcuts())
        QVERIFY(shortcut->isEnabled());
    // The call was armed while the keys were off. That press did not spend the arming, so the same
    // call can be answered now.
    key(handler.get(), 2)->activate();
    QCOMPARE(call.answers, 1);
}

QTEST_GUILESS_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
