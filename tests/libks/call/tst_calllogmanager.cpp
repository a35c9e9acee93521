/*
 * Checks the call-log manager, its missed-call counter and the GetPhoneCall lookup. The counter
 * tests drive a fake history and a fake window by hand; the manager tests log real session objects
 * in to a simulated service and call the manager's slots by name. The simulated service and the
 * temporary home are shared between tests, so a test that uses the service resets it first and
 * opens its sessions in folders of its own. Results that arrive through the event loop are awaited
 * with the QTRY macros, and the plain comparisons after them rely on that wait.
 */
#include "callhistoryfixture.h"

#include "kschat/irecentcalls.h"
#include "kschat/kschattesting.h"
#include "libks/addressbook/fakebook.h"
#include "libks/call/calllogseencountupdater.h"
#include "libks/call/calllogwatcher.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/call/calllogwindowstate.h"
#include "libks/call/callssearcher.h"
#include "phonescripted/scriptedcall.h"
#include "support/capturinglogger.h"
#include "support/temphome.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace callhistory;
using ks::gui::calllog::CallLogSeenCountUpdater;
using ks::gui::calllog::CallLogWidgetManager;
using ks::gui::calllog::CallLogWindowState;

namespace {

// Window state set by the test. Writing the fields directly changes the answers silently, while
// Show stores both values before it emits tabChanged, so a slot that asks back from inside the
// signal already gets the new state.
class FakeWindow final : public CallLogWindowState
{
public:
    bool active = false;
    int tab = 0;
    bool IsActiveWindow() const override { return active; }
    bool IsCallLogOpened() const override { return tab == kCallLogTab; }
    void Show(bool nowActive, int nowTab)
    {
        active = nowActive;
        tab = nowTab;
        emit tabChanged(tab, true);
    }
};

// Builds a 30 second call answered after 5 seconds. Record(2, n) starts 120 seconds before kNoon,
// so a larger minutesBefore means an older call. Group 0 leaves the groupKey entry out altogether
// instead of storing a zero.
ks::chat::test::CallRecord Record(int minutesBefore, const QString &number, int group = 0)
{
    ks::chat::test::CallRecord call;
    call.start = kNoon.addSecs(-60 * minutesBefore);
    call.answer = call.start.addSecs(5);
    call.end = call.start.addSecs(30);
    call.number = number;
    if (group)
        call.extra.insert(QStringLiteral("groupKey"), group);
    return call;
}

} // namespace

class TestCallLogManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void marksMissedCallsSeenOnlyWhileTheCallLogIsShown_data();
    void marksMissedCallsSeenOnlyWhileTheCallLogIsShown();
    void seenCounterFollowsOnlyItsCurrentList();
    void initialisesOnceAndFollowsLogoutAndLogin();
    void removesACallWithItsGroup();
    void findsThePhoneCallOfAContext();

private:
    kstest::TempHome m_home;
    ks::chat::test::Controller m_service;
};

void TestCallLogManager::initTestCase()
{
    // The missed-calls test waits for a logged line, so debug output of this category has to be on
    // before the first test runs.
    QLoggingCategory::setFilterRules(QStringLiteral("libks.missedcalls.debug=true"));
}

void TestCallLogManager::marksMissedCallsSeenOnlyWhileTheCallLogIsShown_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("seen");
    // The literal 4 has to equal kCallLogTab: FakeWindow compares the tab with that constant,
    // while the expected log text below compares it with 4.
    QTest::newRow("call log in the active window") << true << 4 << true;
    QTest::newRow("another tab") << true << 5 << false;
    QTest::newRow("inactive window") << false << 4 << false;
}

void TestCallLogManager::marksMissedCallsSeenOnlyWhileTheCallLogIsShown()
{
    QFETCH(bool, active);
    QFETCH(int, tab);
    QFETCH(bool, seen);
    kstest::CapturingLogger messages;
    auto log = QSharedPointer<FakeRecentCalls>::create();
    FakeWindow window;
    // Set without Show, so no tabChanged is emitted and the counter first meets this state when
    // the missed count changes.
    window.active = active;
    window.tab = tab;
    CallLogSeenCountUpdater counter(log, &window);

    log->SetMissed(2);
    const QString check = QStringLiteral("IsActive = %1 IsCallLogOpened = %2 Missed Count = 2")
                              .arg(int(active))
                              .arg(int(tab == 4));
    // Waiting for this line proves that the counter has looked at the window. Without it the two
    // rows that expect no reset would pass simply because nothing had run yet.
    QTRY_VERIFY(messages.contains(check));
    QCOMPARE(log->missedResets, seen ? 1 : 0);
    QCOMPARE(log->missed, seen ? 0u : 2u);

    // Opening the call log in the active window marks them seen a second later.
    window.Show(true, CallLogWindowState::kCallLogTab);
    // In the first row the count is already 0 and this passes at once; the reset total then has to
    // be still 1, so showing the tab again with nothing missed adds no second reset.
    QTRY_COMPARE(log->missed, 0u);
    QCOMPARE(log->missedResets, 1);
}

void TestCallLogManager::seenCounterFollowsOnlyItsCurrentList()
{
    auto first = QSharedPointer<FakeRecentCalls>::create();
    auto second = QSharedPointer<FakeRecentCalls>::create();
    FakeWindow window;
    CallLogSeenCountUpdater counter(first, &window);
    counter.SetCallLog(second);
    window.Show(true, CallLogWindowState::kCallLogTab);
    // The replaced list is raised before the current one, so by the time the second count has
    // dropped to 0 the first had its chance to be reset too.
    first->SetMissed(3);
    second->SetMissed(1);
    QTRY_COMPARE(second->missed, 0u);
    QCOMPARE(first->missed, 3u);
    QCOMPARE(first->missedResets, 0);

    // Asked directly, whatever the window shows.
    window.Show(false, 0);
    // The field is written directly and the window is inactive, which leaves the explicit call
    // below as the thing that clears the 5.
    second->missed = 5;
    counter.ResetNotSeenCount();
    QCOMPARE(second->missed, 0u);
    counter.SetCallLog({});
    counter.ResetNotSeenCount(); // nothing to reset, nothing breaks
}

void TestCallLogManager::initialisesOnceAndFollowsLogoutAndLogin()
{
    m_service.Reset();
    m_service.AddAccount(kschattest::Alice());
    m_service.AddCall(QStringLiteral("u-alice"), Record(1, QStringLiteral("74951112233")));
    ks::chat::ISessionPtr session;
    int inits = 0;
    const auto book = QSharedPointer<abtest::FakeBook>::create();
    FakeWindow window;
    // The session getter captures by reference, so assigning the session variable later changes
    // what the manager gets at its next call. The window is passed as a raw pointer and is
    // declared earlier, so it outlives the manager.
    CallLogWidgetManager manager({ [&] { return session; },
        [&] {
            ++inits;
            return book;
        },
        [] { return true; }, &window });
    const auto watcher = manager.GetCallLogWatcher();
    const auto searcher = manager.GetCallsSearcher();
    const auto counter = manager.GetSeenCountUpdater();
    QCOMPARE(manager.GetCallLogWatcher(), watcher);
    QVERIFY(!manager.GetRecentCalls());

    session = kschattest::MakeSession(m_home.path() + QStringLiteral("/first"));
    QVERIFY(kschattest::LogIn(session, kschattest::Alice()));
    // Invoked by name; as the manager lives in the test's thread, the slot has finished when
    // invokeMethod returns, and the checks below need no wait. A slot that was renamed makes the
    // call return false.
    QVERIFY(QMetaObject::invokeMethod(&manager, "OnAuthorized"));
    QVERIFY(QMetaObject::invokeMethod(&manager, "OnRegistered"));
    // Authorisation and registration both arrive for one login, yet the address book factory ran
    // once.
    QCOMPARE(inits, 1);
    QVERIFY(manager.IsInitialised());
    QTRY_COMPARE(watcher->GetCalls().size(), 1);
    QCOMPARE(searcher->GetResultCount(), session->GetCallsSearchQuery()->GetFoundCount());

    // unregistering and unregistered both clear; the second changes nothing.
    QSignalSpy removed(watcher.data(), &ks::gui::calllog::CallLogWatcher::callsRemoved);
    QVERIFY(QMetaObject::invokeMethod(&manager, "OnUnregistered"));
    QVERIFY(QMetaObject::invokeMethod(&manager, "OnUnregistered"));
    QVERIFY(!manager.IsInitialised());
    QTRY_COMPARE(removed.count(), 1);
    QVERIFY(watcher->GetCalls().isEmpty());
    // Without a session the result count is -1, which keeps it apart from a search that found 0.
    QCOMPARE(searcher->GetResultCount(), -1);

    // The next login hands the same workers the new session.
    m_service.AddCall(QStringLiteral("u-alice"), Record(0, QStringLiteral("74954445566")));
    session = kschattest::MakeSession(m_home.path() + QStringLiteral("/second"));
    QVERIFY(kschattest::LogIn(session, kschattest::Alice()));
    QVERIFY(QMetaObject::invokeMethod(&manager, "OnRegistered"));
    QCOMPARE(inits, 2);
    QCOMPARE(manager.GetCallLogWatcher(), watcher);
    QCOMPARE(manager.GetCallsSearcher(), searcher);
    QCOMPARE(manager.GetSeenCountUpdater(), counter);
    // Both calls come from the service, as the second session starts in a fresh folder: the one
    // from the first login and the one added since.
    QTRY_COMPARE(watcher->GetCalls().size(), 2);
}

void TestCallLogManager::removesACallWithItsGroup()
{
    m_service.Reset();
    m_service.AddAccount(kschattest::Alice());
    const QString a1 =
        m_service.AddCall(QStringLiteral("u-alice"), Record(1, QStringLiteral("101"), 7));
    const QString a2 =
        m_service.AddCall(QStringLiteral("u-alice"), Record(2, QStringLiteral("102"), 7));
    const QString single = m_service.AddCall(QStringLiteral("u-alice"), Record(3, "103"));
    const QString other = m_service.AddCall(QStringLiteral("u-alice"), Record(4, "104"));
    const auto session = kschattest::MakeSession(m_home.path() + QStringLiteral("/remove"));
    QVERIFY(kschattest::LogIn(session, kschattest::Alice()));
    bool chatOnline = false;
    // The address book factory is left empty and there is no window; Init is called directly here,
    // not through the login slots.
    CallLogWidgetManager manager(
        { [&] { return session; }, {}, [&] { return chatOnline; }, nullptr });
    manager.Init();
    const auto watcher = manager.GetCallLogWatcher();
    QTRY_COMPARE(watcher->GetCalls().size(), 4);
    // Both return statements must yield the same type for the lambda to compile, hence the
    // explicit null IMessagePtr for an unknown id.
    const auto find = [&](const QString &sid) {
        for (const auto &call : watcher->GetCalls()) {
            if (call->GetSid() == sid)
                return call;
        }
        return ks::chat::IMessagePtr();
    };

    manager.RemoveCall(find(a1)); // refused while the chat service is offline
    chatOnline = true;
    manager.RemoveCall(find(single));
    // Naming one member removes the whole group 7, so 4 calls less the single one less a1 and a2
    // leaves 1.
    manager.RemoveCall(find(a2));
    QTRY_COMPARE(watcher->GetCalls().size(), 1);
    QCOMPARE(watcher->GetCalls().first()->GetSid(), other);
    // The service has lost the calls as well, not just the watcher's list.
    QCOMPARE(m_service.CallIds(QStringLiteral("u-alice")).size(), 1);
}

void TestCallLogManager::findsThePhoneCallOfAContext()
{
    const auto call = [](const QString &context) {
        auto scripted = QSharedPointer<ks::phone::scripted::ScriptedCall>::create();
        scripted->contextId = context;
        return qSharedPointerCast<ks::phone::ICall>(scripted);
    };
    const QList<ks::phone::ICallPtr> calls { call("not a number"), call("12"), call("4000000000"),
        call("12") };
    // Context 12 occurs at positions 1 and 3, and the first match wins.
    QCOMPARE(ks::gui::calllog::GetPhoneCall(12, calls), calls.at(1));
    // 4000000000 is above the signed 32-bit maximum of 2147483647, so the id has to be handled as
    // unsigned.
    QCOMPARE(ks::gui::calllog::GetPhoneCall(4000000000u, calls), calls.at(2));
    // QString's number conversions give 0 for text that is no number, so a bare conversion would
    // match "not a number" to context 0.
    QVERIFY(!ks::gui::calllog::GetPhoneCall(0, calls));
    QVERIFY(!ks::gui::calllog::GetPhoneCall(12, {}));
}

QTEST_MAIN(TestCallLogManager)
#include "tst_calllogmanager.moc"
