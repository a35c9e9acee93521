#include <QSignalSpy>
#include <QtTest/QtTest>

#include "libks/call/calllogwindowstate.h"
#include "models/glue/callglue.h"
#include "models/glue/monitorglue.h"
#include "models/glue/statusglue.h"
#include "models/glue/uiglue.h"

namespace {

/// The main window as the glue drives it.
class WindowHandler : public Glue::IMainWindow
{
    Q_OBJECT

public:
    settings::MainWindowTab pageType() const override { return page; }
    void setPageType(settings::MainWindowTab type) override { page = type; }
    bool active() const override { return isActive; }
    void resetActive(bool on) override { isActive = on; }
    void closeTab() override { ++closed; }

    // Setting a field emits nothing. A test that needs the glue to notice a change of activity
    // emits activeChanged itself.
    bool isActive = false;
    settings::MainWindowTab page = settings::MainWindowTab_Unset;
    // Counts the calls, so a test can tell one close request from none or two.
    int closed = 0;
};

} // namespace

class TestGlue : public QObject
{
    Q_OBJECT

private slots:
    void statusRequestsBecomeSignals();
    void srtpRestartsWithTheCommandLine();
    void callBackRequestReachesThePages();
    void callLogSeesTheMainWindow();
    void aTicketOpensOnTheTicketsPage();
};

void TestGlue::statusRequestsBecomeSignals()
{
    Glue::StatusGlue glue;
    QSignalSpy status(&glue, &Glue::StatusGlue::changeStatus);
    QSignalSpy occupied(&glue, &Glue::StatusGlue::changeOccupiedStatusWithDate);
    QSignalSpy warning(&glue, &Glue::StatusGlue::showWarningDialog);
    const QDateTime until(QDate(2026, 1, 2), QTime(10, 0));
    glue.makeChangeStatus(2);
    glue.makeChangeOccupiedStatusWithDate(until);
    glue.setShowWarningDialog(true);
    QCOMPARE(status.first().first().toInt(), 2);
    QCOMPARE(occupied.first().first().toDateTime(), until);
    QCOMPARE(warning.first().first().toBool(), true);
}

void TestGlue::srtpRestartsWithTheCommandLine()
{
    // Declared before the glue because the restart callback writes to it by reference.
    QStringList restartedWith;
    Glue::MonitorGlue glue([&](const QStringList &arguments) { restartedWith = arguments; });
    QSignalSpy shown(&glue, &Glue::MonitorGlue::showSrtp);
    glue.displaySrtp();
    QCOMPARE(shown.count(), 1);
    // Showing the prompt and acting on it are separate calls; the restart is expected from this
    // one. The callback gets the full argument list, program name included.
    glue.handleSrtp();
    QCOMPARE(restartedWith, QCoreApplication::arguments());
    // Built without a restart callback: the call has to return quietly instead of invoking an
    // empty function.
    Glue::MonitorGlue without;
    without.handleSrtp();
}

void TestGlue::callBackRequestReachesThePages()
{
    Glue::CallGlue glue;
    QSignalSpy callback(&glue, &Glue::CallGlue::makeCallback);
    // The request is made on the object from callbacks(), but the signal is expected on the glue
    // itself, where the spy listens.
    glue.callbacks()->makeCallback("79001234567");
    QCOMPARE(callback.count(), 1);
    QCOMPARE(callback.first().first().toString(), QString("79001234567"));
}

void TestGlue::callLogSeesTheMainWindow()
{
    Glue::UiGlue ui;
    // Fetched before any main window is set. Both questions must then be answered with false, and
    // the same object must follow the window set later.
    ks::gui::calllog::CallLogWindowState *window = ui.callLogWindowState();
    QVERIFY(!window->IsActiveWindow());
    QVERIFY(!window->IsCallLogOpened());

    WindowHandler handler;
    ui.setMainWindow(&handler);
    QSignalSpy active(window, &ks::gui::calllog::CallLogWindowState::activeWindowChanged);
    QSignalSpy tab(window, &ks::gui::calllog::CallLogWindowState::tabChanged);
    handler.isActive = true;
    emit handler.activeChanged(true);
    QCOMPARE(active.count(), 1);
    QVERIFY(window->IsActiveWindow());
    // No signal is emitted for this change, so the answer has to come from the window's current
    // page and not from a remembered one.
    handler.page = settings::MainWindowTab(ks::gui::calllog::CallLogWindowState::kCallLogTab);
    QVERIFY(window->IsCallLogOpened());
    ui.showDialer();
    QVERIFY(ui.isDialerTabOpen());
    ui.closeTab();
    QCOMPARE(handler.closed, 1);

    ui.changeTab(settings::MainWindowTab_CallLog);
    // The spy was in place before showDialer and closeTab, so the single signal allowed here
    // covers those calls too.
    QCOMPARE(tab.count(), 1);
    QCOMPARE(tab.first().at(0).toInt(), int(settings::MainWindowTab_CallLog));
    QCOMPARE(tab.first().at(1).toBool(), false);
}

void TestGlue::aTicketOpensOnTheTicketsPage()
{
    // The settings tab first, then the page that lists the tickets, then the ticket itself.
    Glue::UiGlue ui;
    // All three signals write to one list, because separate spies would show that each came but
    // not in which order.
    QStringList order;
    connect(&ui, &Glue::UiGlue::tabChanged, this, [&](settings::MainWindowTab tab, bool byUser) {
        // The flag is formatted as a number, so false appears as the 0 in the expected "tab"
        // entry.
        order << QStringLiteral("tab %1 %2").arg(int(tab)).arg(byUser);
    });
    connect(&ui, &Glue::UiGlue::settingsTabPageOpened, this,
        [&](int page) { order << QStringLiteral("page %1").arg(page); });
    connect(&ui, &Glue::UiGlue::openBpmTicketRequested, this,
        [&](const QString &id, const QString &number) {
            order << QStringLiteral("ticket %1 %2").arg(id, number);
        });
    ui.openBpmTicket(QStringLiteral("t-7"), QStringLiteral("1042"));
    const QStringList expected {
        QStringLiteral("tab %1 0").arg(int(settings::MainWindowTab_Settings)),
        QStringLiteral("page 11"), QStringLiteral("ticket t-7 1042")
    };
    QCOMPARE(order, expected);
}

// No GUI is needed, but the application object is: the restart test reads the command line from
// it.
QTEST_GUILESS_MAIN(TestGlue)
#include "tst_glue.moc"
