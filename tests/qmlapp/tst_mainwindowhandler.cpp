// The main window's pages and history, the sign-in's start page and onboarding, the header
// with its do-not-disturb texts, and leaving.

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "common/tools/datewatcher.h"
#include "desktop/registry.h"
#include "kstracker/event.h"
#include "kstracker/screenview.h"
#include "libks/tracker/implementer.h"
#include "libks/tracker/itrackerservice.h"
#include "qmlapp/services/mainwindowhandler.h"
#include "qmlapp/services/onboardingflag.h"
#include "windowfakes.h"

using namespace settings;

namespace {

// The header text of a signed-out window, and the start of the longer texts in headerText_data.
const QString kTitle = QStringLiteral("Kavro Solvek 9.9.9");

} // namespace

namespace {

/// What reaches the analytics: "screen:<name>" and "event:<action>", in order.
class TabTracker : public ks::tracker::ITrackerService
{
public:
    QStringList received;

    // Both ways of sending an event leave the same kind of entry, so a test need not know which
    // one was used.
    void SendEvent(const QString &, const QString &action, const QString &) override
    {
        received.append(QStringLiteral("event:") + action);
    }
    void PushEvent(const ks::tracker::Event &event) override
    {
        received.append(QStringLiteral("event:") + event.action);
    }
    void PushScreenView(const ks::tracker::ScreenView &screenView) override
    {
        received.append(QStringLiteral("screen:") + screenView.name);
    }
    // Statistics and the session notices leave no entry, so they cannot disturb the comparisons of
    // received.
    void PushStat(const QString &, const QJsonObject &, bool) override { }
    void OnLogin() override { }
    void OnLogout() override { }
    void OnQuit() override { }
};

} // namespace

// Each test works on a fresh fake session and builds its own handler with make(). The test changes
// the session's fields, emits the session's signal by hand, and then looks at the handler's page,
// history and signals.
class TestMainWindowHandler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsOnTheLoginPage();
    void aStoredSignInHidesTheFormUntilAnswered();
    void currentIndexFollowsThePage_data();
    void currentIndexFollowsThePage();
    void writingTheShownPageChangesNothing();
    void signInOpensTheStartPage_data();
    void signInOpensTheStartPage();
    void signInShowsTheOnboardingUntilItIsDone();
    void closeTab_data();
    void closeTab();
    void settingsWithErrorsCannotBeLeft();
    void losingChatAccessLeavesTheChatPage();
    void headerText_data();
    void headerText();
    void aWindowMadeAfterTheSignInStartsSignedIn();
    void exitWhileSignedInWaitsForTheLogout();
    void exitWhileSignedOutLeavesAtOnce();
    void aDialerOpenedForACallClosesAfterIt();
    void aTabTheUserOpensIsAScreenView_data();
    void aTabTheUserOpensIsAScreenView();

private:
    std::unique_ptr<MainWindowHandler> make();

    // Holds the registry file of this run, so that the user's own settings are neither read nor
    // changed. The folder is deleted with the test object.
    QTemporaryDir m_folder;
    std::unique_ptr<windowfakes::Session> m_session;
    std::unique_ptr<OnboardingFlag> m_onboarding;
    // The handler asks for these two flags through lambdas, so a test can change them after the
    // handler was made.
    bool m_settingsErrors = false;
    bool m_phoneHasCalls = false;
};

void TestMainWindowHandler::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Has to be set before init() makes the first OnboardingFlag, whose value is kept in the
    // registry.
    desktop::Registry::SetFilePath(m_folder.filePath(QStringLiteral("registry.ini")));
}

void TestMainWindowHandler::init()
{
    // Removes what the test before has stored; otherwise its onboarding flag would still count.
    QFile::remove(desktop::Registry::FilePath());
    m_session = std::make_unique<windowfakes::Session>();
    m_onboarding =
        std::make_unique<OnboardingFlag>(QStringLiteral("Kavro"), QStringLiteral("Test"));
    // A flag that was never stored means "show". Without this line each sign-in would open the
    // onboarding page instead of the start page.
    m_onboarding->setShow(false);
    m_settingsErrors = false;
    m_phoneHasCalls = false;
}

void TestMainWindowHandler::cleanup()
{
    // The handlers are local to the tests and already gone, so none is left pointing at the
    // session.
    m_session.reset();
}

// Builds a handler on the current session and flag. It receives plain pointers to both, so neither
// may be replaced while the handler lives. A state that should hold from the start, such as
// fromCache or chatAccess, is set before this call.
std::unique_ptr<MainWindowHandler> TestMainWindowHandler::make()
{
    MainWindowHandler::Environment environment;
    environment.session = m_session.get();
    environment.onboarding = m_onboarding.get();
    environment.title = kTitle;
    environment.settingsHaveErrors = [this] { return m_settingsErrors; };
    environment.phoneHasCalls = [this] { return m_phoneHasCalls; };
    return std::make_unique<MainWindowHandler>(std::move(environment));
}

void TestMainWindowHandler::startsOnTheLoginPage()
{
    const auto handler = make();
    QCOMPARE(handler->pageType(), MainWindowTab_Login);
    // Index 0 belongs to the login page, which is why the rows of currentIndexFollowsThePage begin
    // at 1.
    QCOMPARE(handler->currentIndex(), 0);
    QVERIFY(handler->currentChosenByUser());
    QCOMPARE(handler->history(), QList<MainWindowTab> { MainWindowTab_Login });
    QVERIFY(!handler->loggedIn());
    QCOMPARE(handler->headerText(), kTitle);
    QVERIFY(handler->active());
}

void TestMainWindowHandler::aStoredSignInHidesTheFormUntilAnswered()
{
    // Set before the handler is made, because the handler takes the first value from the session
    // as it is built.
    m_session->fromCache = true;
    const auto handler = make();
    QSignalSpy changes(handler.get(), &MainWindowHandler::signingInFromCacheChanged);
    QVERIFY(handler->signingInFromCache());
    // Refused: the form is left to the person.
    m_session->fromCache = false;
    emit m_session->signingInFromCacheChanged();
    QVERIFY(!handler->signingInFromCache());
    // The spy was connected after construction, so the initial true is not counted, just the
    // change to false.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(handler->pageType(), MainWindowTab_Login);
    // Signed in: the window the person uses, with the stored sign-in's answer or without it.
    m_session->fromCache = true;
    emit m_session->signingInFromCacheChanged();
    QVERIFY(handler->signingInFromCache());
    m_session->signIn();
    QVERIFY(!handler->signingInFromCache());
    // Which page opens is the matter of signInOpensTheStartPage; here it is enough that the login
    // page is left.
    QVERIFY(handler->pageType() != MainWindowTab_Login);
}

void TestMainWindowHandler::currentIndexFollowsThePage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("index");
    QTest::newRow("settings") << int(MainWindowTab_Settings) << 1;
    QTest::newRow("contacts") << int(MainWindowTab_Contacts) << 2;
    QTest::newRow("conferences") << int(MainWindowTab_Conferences) << 3;
    QTest::newRow("history") << int(MainWindowTab_History) << 4;
    QTest::newRow("call log") << int(MainWindowTab_CallLog) << 5;
    QTest::newRow("dialer") << int(MainWindowTab_Dialer) << 6;
    QTest::newRow("auto attendant") << int(MainWindowTab_AutoAttendant) << 7;
    QTest::newRow("sms lists") << int(MainWindowTab_SmsList) << 8;
    QTest::newRow("treatment") << int(MainWindowTab_Treatment) << 9;
    QTest::newRow("onboard") << int(MainWindowTab_Onboard) << 10;
    QTest::newRow("video conferences") << int(MainWindowTab_VideoConferences) << 11;
    // A page without an index of its own falls back to the last one and shares 11 with the video
    // conferences.
    QTest::newRow("unset") << int(MainWindowTab_Unset) << 11;
}

void TestMainWindowHandler::currentIndexFollowsThePage()
{
    QFETCH(int, page);
    QFETCH(int, index);
    const auto handler = make();
    // No sign-in comes before this: the handler changes pages on request while signed out too.
    handler->setPageByUser(MainWindowTab(page));
    QCOMPARE(handler->currentIndex(), index);
}

void TestMainWindowHandler::writingTheShownPageChangesNothing()
{
    const auto handler = make();
    handler->setPageByUser(MainWindowTab_Contacts);
    QSignalSpy changed(handler.get(), &MainWindowHandler::pageTypeChanged);
    const QList<MainWindowTab> history = handler->history();
    // Both setters must leave the shown page alone. A second entry in the history would make
    // closing a page lead back to the same page.
    handler->setPageType(MainWindowTab_Contacts);
    handler->setPageByUser(MainWindowTab_Contacts);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(handler->history(), history);
}

void TestMainWindowHandler::signInOpensTheStartPage_data()
{
    QTest::addColumn<bool>("chat");
    QTest::addColumn<int>("start");
    // With chat access the person starts on the chats, without it on the contacts.
    QTest::newRow("chat allowed") << true << int(MainWindowTab_History);
    QTest::newRow("no chat") << false << int(MainWindowTab_Contacts);
}

void TestMainWindowHandler::signInOpensTheStartPage()
{
    QFETCH(bool, chat);
    QFETCH(int, start);
    m_session->chatAccess = chat;
    const auto handler = make();
    QSignalSpy loggedIn(handler.get(), &MainWindowHandler::loggedInChanged);
    m_session->signIn();
    QCOMPARE(loggedIn.count(), 1);
    QVERIFY(handler->loggedIn());
    QCOMPARE(int(handler->pageType()), start);
    QVERIFY(handler->currentChosenByUser());
    // The sign-in replaces the history instead of adding to it, so closing pages cannot lead back
    // to the login page.
    QCOMPARE(handler->history(), QList<MainWindowTab> { MainWindowTab(start) });

    // Closing the start page goes nowhere.
    handler->closeTab();
    QCOMPARE(int(handler->pageType()), start);

    // Signing out shows the login page alone.
    emit m_session->unregistering();
    QCOMPARE(handler->pageType(), MainWindowTab_Login);
    QCOMPARE(handler->history(), QList<MainWindowTab> { MainWindowTab_Login });
    QVERIFY(!handler->loggedIn());
    // One change for the sign-in and one for the sign-out.
    QCOMPARE(loggedIn.count(), 2);
}

void TestMainWindowHandler::signInShowsTheOnboardingUntilItIsDone()
{
    // Never stored counts as "to be shown".
    QFile::remove(desktop::Registry::FilePath());
    QVERIFY(m_onboarding->show());
    const auto handler = make();
    QSignalSpy closed(handler.get(), &MainWindowHandler::onboardingClosed);
    m_session->signIn();
    QCOMPARE(handler->pageType(), MainWindowTab_Onboard);
    // The onboarding lies over the start page: it does not count as the user's choice and is not
    // put in the history, which holds the page beneath it.
    QVERIFY(!handler->currentChosenByUser());
    QCOMPARE(handler->history(), QList<MainWindowTab> { MainWindowTab_History });

    // Going to another page is what closes the onboarding. The second move comes from an ordinary
    // page, so the signal is not sent again.
    handler->setPageByUser(MainWindowTab_Dialer);
    QCOMPARE(closed.count(), 1);
    handler->setPageByUser(MainWindowTab_Contacts);
    QCOMPARE(closed.count(), 1);

    // Once stored as done, the next sign-in opens the start page.
    m_onboarding->setShow(false);
    // This time the sign-out is announced by unregistered alone, without unregistering before it;
    // the next sign-in must still count as a new one.
    emit m_session->unregistered();
    m_session->signIn();
    QCOMPARE(handler->pageType(), MainWindowTab_History);
}

void TestMainWindowHandler::closeTab_data()
{
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QList<bool>>("byUser");
    QTest::addColumn<bool>("chat");
    QTest::addColumn<int>("closedTo");

    QTest::newRow("dialer opened for a call")
        << QList<int> { MainWindowTab_Dialer } << QList<bool> { false } << true
        << int(MainWindowTab_History);
    // The same page as in the row before, but chosen by the user, so closing leaves it open.
    QTest::newRow("dialer opened by the user")
        << QList<int> { MainWindowTab_Dialer } << QList<bool> { true } << true
        << int(MainWindowTab_Dialer);
    // Closing goes back to the last page that was not a dialer opened for a call. From contacts,
    // dialer, settings, dialer that is the settings, not the contacts.
    QTest::newRow("dialers opened for calls, one after another") << QList<int> {
        MainWindowTab_Contacts, MainWindowTab_Dialer, MainWindowTab_Settings, MainWindowTab_Dialer
    } << QList<bool> { true, false, true, false } << true << int(MainWindowTab_Settings);
    QTest::newRow("treatment over another page")
        << QList<int> { MainWindowTab_Contacts, MainWindowTab_Treatment }
        << QList<bool> { true, false } << true << int(MainWindowTab_Contacts);
    // Both pages were opened by the client, so both are passed over and the start page under them
    // is shown.
    QTest::newRow("dialer over a treatment")
        << QList<int> { MainWindowTab_Treatment, MainWindowTab_Dialer }
        << QList<bool> { false, false } << true << int(MainWindowTab_History);
    QTest::newRow("other pages stay")
        << QList<int> { MainWindowTab_Contacts } << QList<bool> { true } << true
        << int(MainWindowTab_Contacts);
}

void TestMainWindowHandler::closeTab()
{
    QFETCH(QList<int>, pages);
    QFETCH(QList<bool>, byUser);
    QFETCH(bool, chat);
    QFETCH(int, closedTo);
    m_session->chatAccess = chat;
    const auto handler = make();
    m_session->signIn();
    // The two lists run in parallel: byUser.at(i) tells which setter opens pages.at(i). The page
    // has to be opened by the right one, since closeTab() treats the two cases differently.
    for (int i = 0; i < pages.size(); ++i) {
        if (byUser.at(i))
            handler->setPageByUser(MainWindowTab(pages.at(i)));
        else
            handler->setPageType(MainWindowTab(pages.at(i)));
    }
    handler->closeTab();
    QCOMPARE(int(handler->pageType()), closedTo);
}

void TestMainWindowHandler::settingsWithErrorsCannotBeLeft()
{
    const auto handler = make();
    m_session->signIn();
    handler->setPageByUser(MainWindowTab_Settings);
    m_settingsErrors = true;
    QSignalSpy refused(handler.get(), &MainWindowHandler::settingsLeaveRefused);
    QSignalSpy changed(handler.get(), &MainWindowHandler::pageTypeChanged);
    handler->setPageByUser(MainWindowTab_Contacts);
    QCOMPARE(refused.count(), 1);
    // The signal is sent once although the page stays the same, so that a listener reads the value
    // again and finds the settings still shown.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(handler->pageType(), MainWindowTab_Settings);
    // The errors are asked about at each attempt, so the next one succeeds without any further
    // notice to the handler.
    m_settingsErrors = false;
    handler->setPageByUser(MainWindowTab_Contacts);
    QCOMPARE(handler->pageType(), MainWindowTab_Contacts);
}

void TestMainWindowHandler::losingChatAccessLeavesTheChatPage()
{
    const auto handler = make();
    m_session->signIn();
    QCOMPARE(handler->pageType(), MainWindowTab_History);
    QSignalSpy chat(handler.get(), &MainWindowHandler::chatAvailableChanged);
    // Changing the field tells nobody; the handler learns of it through userChanged on the next
    // line.
    m_session->chatAccess = false;
    emit m_session->userChanged();
    QCOMPARE(chat.count(), 1);
    QVERIFY(!handler->chatAvailable());
    QCOMPARE(handler->pageType(), MainWindowTab_Contacts);
    // The chat page leaves the history as well, otherwise closing a page could bring it back.
    QCOMPARE(handler->history(), QList<MainWindowTab> { MainWindowTab_Contacts });

    // The SMS lists likewise.
    handler->setPageByUser(MainWindowTab_SmsList);
    m_session->smsAccess = false;
    emit m_session->userChanged();
    QCOMPARE(handler->pageType(), MainWindowTab_Contacts);
}

void TestMainWindowHandler::headerText_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<int>("status");
    QTest::addColumn<QDateTime>("until");
    QTest::addColumn<QString>("expected");

    // The rows are built from the current day and zone of DateWatcher, so "today" and "tomorrow"
    // fit whenever the test runs.
    const QDate today = tools::DateWatcher::CurrentDate();
    const QTimeZone zone = tools::DateWatcher::CurrentTimeZone();
    const QString signedIn = kTitle + QStringLiteral(" - 1001@pbx.kavro.net");
    // Signed out, the status is left out of the header even when it is do not disturb.
    QTest::newRow("signed out") << false << 8 << QDateTime() << kTitle;
    QTest::newRow("online") << true << 3 << QDateTime() << signedIn;
    // An invalid date and time stands for "no end", and the text then names none.
    QTest::newRow("do not disturb without end")
        << true << 8 << QDateTime() << signedIn + QStringLiteral(" - Не беспокоить");
    QTest::newRow("until today") << true << 8 << QDateTime(today, QTime(23, 59), zone)
                                 << signedIn + QStringLiteral(" - Не беспокоить до 23:59");
    // One day ahead is written as a word with the time. From there on the date takes its place, as
    // the row with three days shows; hours and minutes keep two digits, so 7:05 becomes "07:05".
    QTest::newRow("until tomorrow morning")
        << true << 8 << QDateTime(today.addDays(1), QTime(9, 30), zone)
        << signedIn + QStringLiteral(" - Не беспокоить до завтра 09:30");
    const QDate later = today.addDays(3);
    QTest::newRow("until a later day") << true << 8 << QDateTime(later, QTime(7, 5), zone)
                                       << signedIn +
            QStringLiteral(" - Не беспокоить до %1 07:05")
                .arg(later.toString(QStringLiteral("dd.MM.yyyy")));
}

void TestMainWindowHandler::headerText()
{
    QFETCH(bool, signedIn);
    QFETCH(int, status);
    QFETCH(QDateTime, until);
    QFETCH(QString, expected);
    const auto handler = make();
    if (signedIn)
        m_session->signIn();
    // Connected after the sign-in, so the change of header that comes with it is not counted.
    QSignalSpy changed(handler.get(), &MainWindowHandler::headerTextChanged);
    m_session->status = status;
    m_session->dndUntil = until;
    emit m_session->statusChanged();
    QCOMPARE(handler->headerText(), expected);
    // Announced only when it changes.
    emit m_session->statusChanged();
    // The second announcement brings the same status and must add nothing. Zero is allowed too,
    // for rows whose text was already right before the first one.
    QVERIFY(changed.count() <= 1);
}

void TestMainWindowHandler::aWindowMadeAfterTheSignInStartsSignedIn()
{
    // The sign-in is over before the handler exists, so no signal reaches it: the page, the header
    // and the signed-in state must come from the session as it stands.
    m_session->signIn();
    const auto handler = make();
    QVERIFY(handler->loggedIn());
    QCOMPARE(handler->pageType(), MainWindowTab_History);
    QCOMPARE(handler->headerText(), kTitle + QStringLiteral(" - 1001@pbx.kavro.net"));
    // A service reconnecting when the window is made is no sign-out.
    m_session->setRegistered({ IWindowSession::Service::Vpbx, IWindowSession::Service::Sip });
    QVERIFY(make()->loggedIn());
}

void TestMainWindowHandler::exitWhileSignedInWaitsForTheLogout()
{
    const auto handler = make();
    m_session->signIn();
    QSignalSpy exiting(handler.get(), &MainWindowHandler::applicationAboutToExit);
    QSignalSpy hide(handler.get(), &MainWindowHandler::hideMainWindow);
    handler->exitApplication();
    // Leaving asks the session to log out first, with the credentials kept: the second figure is 0
    // here and 1 after the user's own logout further down.
    QCOMPARE(m_session->logouts, QStringList { QStringLiteral("1/0") });
    QCOMPARE(exiting.count(), 0);
    emit m_session->unregistering();
    QCOMPARE(exiting.count(), 0);
    // Only the end of the sign-out lets the application go. Leaving at unregistering would cut the
    // logout short.
    emit m_session->unregistered();
    QCOMPARE(exiting.count(), 1);
    QCOMPARE(hide.count(), 1);

    // The user's logout forgets the credentials.
    handler->logout();
    QCOMPARE(m_session->logouts.last(), QStringLiteral("1/1"));
}

void TestMainWindowHandler::exitWhileSignedOutLeavesAtOnce()
{
    const auto handler = make();
    QSignalSpy exiting(handler.get(), &MainWindowHandler::applicationAboutToExit);
    QSignalSpy hide(handler.get(), &MainWindowHandler::hideMainWindow);
    handler->exitApplication();
    QCOMPARE(exiting.count(), 1);
    QCOMPARE(hide.count(), 1);
    // With nobody signed in there is nothing to wait for, so no logout is requested and both
    // signals come from within the call.
    QVERIFY(m_session->logouts.isEmpty());
}

void TestMainWindowHandler::aDialerOpenedForACallClosesAfterIt()
{
    const auto handler = make();
    m_session->signIn();
    // Opened through setPageType, as for a call. A dialer opened by the user would stay, as
    // closeTab_data shows.
    handler->setPageType(MainWindowTab_Dialer);
    // The dialer stays open for two reasons, tried in turn: first a call that still waits to be
    // rated, then a phone that still has calls. When neither holds, it closes and the start page
    // comes back.
    handler->onCallNeedRateChanged(true);
    QCOMPARE(handler->pageType(), MainWindowTab_Dialer);
    m_phoneHasCalls = true;
    handler->onCallNeedRateChanged(false);
    QCOMPARE(handler->pageType(), MainWindowTab_Dialer);
    m_phoneHasCalls = false;
    handler->onCallNeedRateChanged(false);
    QCOMPARE(handler->pageType(), MainWindowTab_History);
}

// Expands to main() and needs just the class declaration, so the two functions defined after it
// belong to the run as well. The application it makes has no GUI.
QTEST_GUILESS_MAIN(TestMainWindowHandler)
void TestMainWindowHandler::aTabTheUserOpensIsAScreenView_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("received");
    QTest::newRow("chats") << int(MainWindowTab_History) << QStringList { "screen:Chats" };
    QTest::newRow("calls") << int(MainWindowTab_CallLog) << QStringList { "screen:Calls" };
    QTest::newRow("contacts") << int(MainWindowTab_Contacts) << QStringList { "screen:Contacts" };
    QTest::newRow("conferences") << int(MainWindowTab_Conferences)
                                 << QStringList { "screen:Conferences" };
    QTest::newRow("dialer") << int(MainWindowTab_Dialer) << QStringList { "screen:Keyboard" };
    QTest::newRow("auto attendant")
        << int(MainWindowTab_AutoAttendant) << QStringList { "screen:Auto_Secretary" };
    QTest::newRow("sms lists") << int(MainWindowTab_SmsList) << QStringList { "screen:Group_Sms" };
    QTest::newRow("video conferences")
        << int(MainWindowTab_VideoConferences) << QStringList { "screen:VideoConferences" };
    // The settings leave two entries, the screen first and then the event, and the comparison
    // depends on that order.
    QTest::newRow("settings") << int(MainWindowTab_Settings)
                              << QStringList { "screen:Profile", "event:open_settings" };
    // A treatment page is not reported, even when the user opens it.
    QTest::newRow("treatment") << int(MainWindowTab_Treatment) << QStringList {};
}

void TestMainWindowHandler::aTabTheUserOpensIsAScreenView()
{
    QFETCH(int, page);
    QFETCH(QStringList, received);
    TabTracker tracker;
    ks::tracker::Implementer::Instance().Bind(&tracker);
    // Binding can deliver what was queued before, so the list is emptied after Bind and not before
    // it.
    tracker.received.clear(); // what the earlier tests left queued
    const auto handler = make();
    // A page the client opens by itself is no visit of the user's.
    handler->setPageType(MainWindowTab(page));
    // Goes back to the login page first. Opening a page that is already shown changes nothing, so
    // without this step the user's visit would not be reported.
    handler->setPageType(MainWindowTab_Login);
    handler->setPageByUser(MainWindowTab(page));
    // The Implementer outlives this function and must not keep a pointer to the local tracker. The
    // release stands before QCOMPARE because a failed comparison returns at once.
    ks::tracker::Implementer::Instance().Bind(nullptr);
    QCOMPARE(tracker.received, received);
}

#include "tst_mainwindowhandler.moc"
