// The onboarding's pages, the pages seen while its tab is open (each reported once), the
// report of leaving it, and its end for good.

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "desktop/registry.h"
#include "qmlapp/services/mainwindowhandler.h"
#include "qmlapp/services/onboardingflag.h"
#include "qmlapp/services/onboardinghandler.h"
#include "settings/profilesettings/profilesettings.h"
#include "windowfakes.h"

using namespace settings;

// Each test gets fresh objects from init(): a fake session and tracker, the flag, the profile
// settings, the main window handler and the onboarding handler on top. Only the temporary folder
// is shared by all tests. Tests that need the onboarding tab call openOnboarding() first; the
// others work on the handler with the tab closed.
class TestOnboarding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsOnTheFirstPage();
    void pagesAndTheirOrder();
    void pagesSeenOnTheOnboardingTabAreReportedOnce();
    void pagesChangedElsewhereAreNotSeen();
    void leavingTheTab_data();
    void leavingTheTab();
    void theEnd_data();
    void theEnd();

private:
    void openOnboarding();

    // The first member is destroyed last, so the folder with the registry and profile files
    // outlasts the objects that were given paths in it.
    QTemporaryDir m_folder;
    std::unique_ptr<windowfakes::Session> m_session;
    std::unique_ptr<windowfakes::Tracker> m_tracker;
    std::unique_ptr<OnboardingFlag> m_flag;
    std::unique_ptr<ProfileSettings> m_profile;
    std::unique_ptr<MainWindowHandler> m_window;
    std::unique_ptr<OnboardingHandler> m_handler;
};

void TestOnboarding::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Points the registry at a file in the temporary folder before any flag is created, which
    // keeps the tests off the user's own settings.
    desktop::Registry::SetFilePath(m_folder.filePath(QStringLiteral("registry.ini")));
}

void TestOnboarding::init()
{
    // The end of the onboarding is written to this file. Without the removal a flag switched off
    // by one test would still be off in the next, and the onboarding would not be offered there.
    QFile::remove(desktop::Registry::FilePath());
    m_session = std::make_unique<windowfakes::Session>();
    m_tracker = std::make_unique<windowfakes::Tracker>();
    m_flag = std::make_unique<OnboardingFlag>(QStringLiteral("Kavro"), QStringLiteral("Test"));
    // The file is named after the test function, so the rows of a data-driven test share one name.
    m_profile = std::make_unique<ProfileSettings>(
        m_folder.filePath(QStringLiteral("profile-%1.ini").arg(QTest::currentTestFunction())));
    MainWindowHandler::Environment window;
    window.session = m_session.get();
    window.onboarding = m_flag.get();
    m_window = std::make_unique<MainWindowHandler>(std::move(window));
    // The environment holds plain pointers to the objects made above, so the handler is created
    // last.
    OnboardingHandler::Environment environment;
    environment.mainWindow = m_window.get();
    environment.onboarding = m_flag.get();
    environment.profileSettings = m_profile.get();
    environment.tracker = m_tracker.get();
    m_handler = std::make_unique<OnboardingHandler>(environment);
}

void TestOnboarding::cleanup()
{
    // Goes from the user to the used: the handler points to the window and the profile, and the
    // window to the session. The flag and the tracker stay until the next init() replaces them.
    m_handler.reset();
    m_window.reset();
    m_profile.reset();
    m_session.reset();
}

void TestOnboarding::openOnboarding()
{
    // Signing in is what brings up the onboarding tab while the flag is still set. A failed check
    // here returns only from this helper, not from the test that called it.
    m_session->signIn();
    QCOMPARE(m_window->pageType(), MainWindowTab_Onboard);
}

void TestOnboarding::startsOnTheFirstPage()
{
    QCOMPARE(m_handler->pageType(), OnboardingPageType::MainPage);
    QVERIFY(m_handler->shownPages().isEmpty());
}

void TestOnboarding::pagesAndTheirOrder()
{
    QSignalSpy changed(m_handler.get(), &OnboardingHandler::pageTypeChanged);
    // Starting from the address book page, next() passes the last page, wraps to the first and
    // goes on to the second. With the direct jump that makes the four changes counted below.
    m_handler->toCloudAddressBookPage();
    QCOMPARE(m_handler->pageType(), OnboardingPageType::CloudAddressBookPage);
    m_handler->next();
    QCOMPARE(m_handler->pageType(), OnboardingPageType::DeviceReadinessPage);
    // After the last page the flow starts again.
    m_handler->next();
    QCOMPARE(m_handler->pageType(), OnboardingPageType::MainPage);
    m_handler->next();
    QCOMPARE(m_handler->pageType(), OnboardingPageType::AnyTypeOfConversationPage);
    QCOMPARE(changed.count(), 4);
    // A page outside the range counts as the first.
    m_handler->setPageType(OnboardingPageType::Value(9));
    QCOMPARE(m_handler->pageType(), OnboardingPageType::MainPage);
}

void TestOnboarding::pagesSeenOnTheOnboardingTabAreReportedOnce()
{
    openOnboarding();
    // Opening the tab sees the page shown.
    QCOMPARE(m_tracker->events, QStringList { "onboarding|showscreen_devices|" });
    QSignalSpy changed(m_handler.get(), &OnboardingHandler::pageTypeChanged);
    // The first page was already seen when the tab opened, so going to it again adds no event. The
    // same holds for next(), which returns to the conversation page seen just before.
    m_handler->toMainPage();
    m_handler->toAnyTypeOfConversationPage();
    m_handler->toMainPage();
    m_handler->next();
    m_handler->toVideoAudioConferencePage();
    m_handler->toCloudAddressBookPage();
    m_handler->toDeviceReadinessPage();
    // There are four events for five pages: the device readiness page reports none, yet it is
    // listed among the shown pages as 4.
    QCOMPARE(m_tracker->events,
        (QStringList { "onboarding|showscreen_devices|", "onboarding|showscreen_chats|",
            "onboarding|showscreen_conferences|", "onboarding|showscreen_contacts|" }));
    QCOMPARE(m_handler->shownPages(), (QList<int> { 0, 1, 2, 3, 4 }));
}

void TestOnboarding::pagesChangedElsewhereAreNotSeen()
{
    // Nobody has signed in, so the onboarding tab is not open. The handler still changes its page,
    // but records and reports nothing.
    m_handler->toAnyTypeOfConversationPage();
    m_handler->next();
    QVERIFY(m_handler->shownPages().isEmpty());
    QVERIFY(m_tracker->events.isEmpty());
}

void TestOnboarding::leavingTheTab_data()
{
    QTest::addColumn<int>("pagesSeen");
    QTest::addColumn<QStringList>("stats");
    // Leaving after all five pages counts as a view, leaving earlier as a skip.
    QTest::newRow("all five") << 5 << QStringList { "onboardingView" };
    QTest::newRow("two") << 2 << QStringList { "onboardingSkip" };
}

void TestOnboarding::leavingTheTab()
{
    QFETCH(int, pagesSeen);
    QFETCH(QStringList, stats);
    openOnboarding();
    // Counts from 1 because opening the tab has already shown the first page: five pages take four
    // calls of next(), two pages take one.
    for (int page = 1; page < pagesSeen; ++page)
        m_handler->next();
    // Switching to another tab is what triggers the report.
    m_window->setPageByUser(MainWindowTab_Contacts);
    QCOMPARE(m_tracker->stats, stats);
    // Once only.
    m_window->setPageByUser(MainWindowTab_Onboard);
    m_window->setPageByUser(MainWindowTab_History);
    QCOMPARE(m_tracker->stats, stats);
}

void TestOnboarding::theEnd_data()
{
    QTest::addColumn<bool>("firstCall");
    QTest::addColumn<bool>("soundChanged");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("skip") << false << false << QStringList {};
    QTest::newRow("skip after sound changes")
        << false << true << QStringList { "onboarding|make_newsoundsettings|" };
    QTest::newRow("first call") << true << false << QStringList { "onboarding|make_newcall|" };
    // When both apply, the call is reported before the sound settings.
    QTest::newRow("first call after sound changes")
        << true << true
        << QStringList { "onboarding|make_newcall|", "onboarding|make_newsoundsettings|" };
}

void TestOnboarding::theEnd()
{
    QFETCH(bool, firstCall);
    QFETCH(bool, soundChanged);
    QFETCH(QStringList, events);
    // The flag must be on at the start, or finding it off at the end would prove nothing.
    QVERIFY(m_flag->show());
    // Moves off the first page, so that the check for MainPage below shows a real return. The tab
    // is not open here, so this adds no page event to the list compared.
    m_handler->toDeviceReadinessPage();
    m_handler->setSoundSettingsChanged(soundChanged);
    if (firstCall)
        m_handler->makeFirstCall();
    else
        m_handler->skip();
    // Both ways out switch the flag off and go back to the first page; they differ only in the
    // call event.
    QCOMPARE(m_tracker->events, events);
    QVERIFY(!m_flag->show());
    QCOMPARE(m_handler->pageType(), OnboardingPageType::MainPage);
    // The sound change was told once.
    m_handler->skip();
    QCOMPARE(m_tracker->events, events);
    // The flag reached the registry file, for the next start.
    QVERIFY(!OnboardingFlag(QStringLiteral("Kavro"), QStringLiteral("Test")).show());
}

// The guiless main creates a QCoreApplication only, so the objects tested here must do without
// windows or other GUI classes.
QTEST_GUILESS_MAIN(TestOnboarding)
#include "tst_onboarding.moc"
