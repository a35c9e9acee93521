/*
 * Decides which page the main window shows and keeps the trail of earlier pages. Page changes go
 * through switchPage, which may refuse to leave the settings, files the old page in the history
 * and announces the new one; closeTab walks that history back. Sign-in and sign-out events empty
 * the trail and start a new one, and a lost access right does so when its page is open. The header
 * text is computed again from the session whenever the sign-in, the status, the date or the time
 * zone changes.
 */
#include "qmlapp/services/mainwindowhandler.h"

#include <QtCore/QCoreApplication>

#include "common/logger/logger.h"
#include "common/tools/datewatcher.h"
#include "libks/tracker/tracker.h"
#include "qmlapp/services/iwindowsession.h"
#include "qmlapp/services/onboardingflag.h"
#include "settings/profilesettings/profilesettings.h"

KS_LOG_CATEGORY("qmlapp.app");

using settings::MainWindowTab;

namespace {

// Whoever shows pages by currentIndex depends on these positions, so a new page must not shift the
// existing ones. Pages without a case, among them VideoConferences and Unset, share 11.
int PageIndex(MainWindowTab page)
{
    switch (page) {
    case settings::MainWindowTab_Login:
        return 0;
    case settings::MainWindowTab_Settings:
        return 1;
    case settings::MainWindowTab_Contacts:
        return 2;
    case settings::MainWindowTab_Conferences:
        return 3;
    case settings::MainWindowTab_History:
        return 4;
    case settings::MainWindowTab_CallLog:
        return 5;
    case settings::MainWindowTab_Dialer:
        return 6;
    case settings::MainWindowTab_AutoAttendant:
        return 7;
    case settings::MainWindowTab_SmsList:
        return 8;
    case settings::MainWindowTab_Treatment:
        return 9;
    case settings::MainWindowTab_Onboard:
        return 10;
    default:
        return 11;
    }
}

QString DoNotDisturbText(const QDateTime &until)
{
    if (!until.isValid())
        return MainWindowHandler::tr("Не беспокоить");
    // The day is compared only after conversion to the user's zone: an end at 22:30 UTC is 01:30
    // the next day at UTC+3 and reads "завтра 01:30". An end today shows the time alone, and any
    // other day shows the full date.
    const QDateTime local = until.toTimeZone(tools::DateWatcher::CurrentTimeZone());
    const QDate today = tools::DateWatcher::CurrentDate();
    QString when;
    if (local.date() == today)
        when = local.toString(QStringLiteral("hh:mm"));
    else if (local.date() == today.addDays(1))
        when = MainWindowHandler::tr("завтра") + QLatin1Char(' ') +
            local.toString(QStringLiteral("hh:mm"));
    else
        when = local.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    return MainWindowHandler::tr("Не беспокоить до %1").arg(when);
}

} // namespace

MainWindowHandler::MainWindowHandler(Environment environment, QObject *parent)
    : Glue::IMainWindow(parent)
    , m_environment(std::move(environment))
    , m_session(m_environment.session)
{
    if (IWindowSession *session = m_session) {
        connect(session, &IWindowSession::authorized, this, &MainWindowHandler::onLoggedIn);
        connect(session, &IWindowSession::registered, this, &MainWindowHandler::onLoggedIn);
        connect(session, &IWindowSession::unregistering, this, &MainWindowHandler::onLoggedOut);
        connect(session, &IWindowSession::unregistered, this, &MainWindowHandler::onUnregistered);
        connect(session, &IWindowSession::userChanged, this, &MainWindowHandler::onUserChanged);
        connect(
            session, &IWindowSession::statusChanged, this, &MainWindowHandler::updateHeaderText);
        connect(session, &IWindowSession::signingInFromCacheChanged, this,
            &MainWindowHandler::signingInFromCacheChanged);
    }
    // signingInFromCache() also depends on m_loggedIn, so a change of either one must be
    // announced.
    connect(this, &MainWindowHandler::loggedInChanged, this,
        &MainWindowHandler::signingInFromCacheChanged);
    // Sets up the login page and the plain title as the starting point, whatever the session's
    // state; a completed sign-in is applied at the end of the constructor.
    onLoggedOut();
    // "Today" and "tomorrow" in the do-not-disturb text go stale at midnight or in another time
    // zone, so both changes rebuild the header.
    const QSharedPointer<tools::DateWatcher> dates = tools::DateWatcher::GetDateWatcher();
    connect(dates.data(), &tools::DateWatcher::currentDateChanged, this,
        &MainWindowHandler::updateHeaderText);
    connect(dates.data(), &tools::DateWatcher::currentTimeZoneChanged, this,
        &MainWindowHandler::updateHeaderText);
    if (ProfileSettings *profile = m_environment.profileSettings)
        connect(profile, &ProfileSettings::showAutoAttendantPromoChanged, this,
            &MainWindowHandler::showAutoAttendantPromoChanged);
    onUserChanged();
    // A window made after the sign-in completed starts signed in, even while a service is
    // reconnecting.
    if (m_session && m_session->wasRegistered(IWindowSession::Service::Chat) &&
        m_session->wasRegistered(IWindowSession::Service::Vpbx) &&
        m_session->wasRegistered(IWindowSession::Service::Sip))
        onLoggedIn();
    LOG_DEBUG() << "Main window handler created.";
}

MainWindowHandler::~MainWindowHandler() = default;

MainWindowTab MainWindowHandler::current() const
{
    return m_current ? m_current->page : settings::MainWindowTab_Unset;
}

MainWindowTab MainWindowHandler::pageType() const
{
    return current();
}

// A page set this way counts as opened by the program: it is not reported to the analytics, and
// closeTab may close it if it is the dialer.
void MainWindowHandler::setPageType(MainWindowTab pageType)
{
    switchPage(pageType, false, false);
}

int MainWindowHandler::currentIndex() const
{
    return PageIndex(current());
}

bool MainWindowHandler::signingInFromCache() const
{
    return !m_loggedIn && m_session && m_session->signingInFromCache();
}

bool MainWindowHandler::chatAvailable() const
{
    return m_session && m_session->chatAccessAllowed();
}

bool MainWindowHandler::smsAvailable() const
{
    return m_session && m_session->smsAccessAllowed();
}

bool MainWindowHandler::showAutoAttendantPromo() const
{
    return m_environment.profileSettings && m_environment.profileSettings->showAutoAttendantPromo();
}

bool MainWindowHandler::isPage(MainWindowTab page) const
{
    return m_current && m_current->page == page;
}

QList<MainWindowTab> MainWindowHandler::history() const
{
    QList<MainWindowTab> pages;
    for (const PageEntryPtr &entry : m_history)
        pages.append(entry->page);
    return pages;
}

bool MainWindowHandler::currentChosenByUser() const
{
    return m_current && m_current->byUser;
}

void MainWindowHandler::resetActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged(active);
}

namespace {

// The screen names the analytics know the tabs by; the other pages are no tabs of their own.
QString ScreenName(MainWindowTab page)
{
    // An empty name means that no screen view is sent for the page.
    switch (page) {
    case settings::MainWindowTab_History:
        return QStringLiteral("Chats");
    case settings::MainWindowTab_CallLog:
        return QStringLiteral("Calls");
    case settings::MainWindowTab_Contacts:
        return QStringLiteral("Contacts");
    case settings::MainWindowTab_Conferences:
        return QStringLiteral("Conferences");
    case settings::MainWindowTab_Dialer:
        return QStringLiteral("Keyboard");
    case settings::MainWindowTab_AutoAttendant:
        return QStringLiteral("Auto_Secretary");
    case settings::MainWindowTab_SmsList:
        return QStringLiteral("Group_Sms");
    case settings::MainWindowTab_VideoConferences:
        return QStringLiteral("VideoConferences");
    case settings::MainWindowTab_Settings:
        return QStringLiteral("Profile");
    default:
        return {};
    }
}

void ReportTabShown(MainWindowTab page)
{
    const QString screen = ScreenName(page);
    if (!screen.isEmpty())
        ks::tracker::SendScreenView(screen, {});
    if (page == settings::MainWindowTab_Settings)
        ks::tracker::SendEvent(QString(), QStringLiteral("open_settings"), QString());
}

} // namespace

void MainWindowHandler::setPageByUser(MainWindowTab pageType)
{
    switchPage(pageType, true, false);
}

// Asking for the page already shown does nothing and leaves its byUser mark as it was. With
// keepOutOfHistory the page being left is dropped, which is how closeTab goes back without
// recording the page it closes.
void MainWindowHandler::switchPage(MainWindowTab page, bool byUser, bool keepOutOfHistory)
{
    const MainWindowTab from = current();
    if (from == page)
        return;
    if (from == settings::MainWindowTab_Settings && m_environment.settingsHaveErrors &&
        m_environment.settingsHaveErrors()) {
        emit settingsLeaveRefused();
        // The page has not changed, but the signal makes bound controls read it again, so a tab
        // bar that already moved its selection returns to the settings.
        emit pageTypeChanged();
        return;
    }
    // Sent while the onboarding page is still the current one.
    if (from == settings::MainWindowTab_Onboard)
        emit onboardingClosed();
    if (!keepOutOfHistory && m_current)
        m_history.append(m_current);
    // A new entry is made instead of changing the old one, because the history may share the old
    // one.
    m_current = PageEntryPtr::create(PageEntry { page, byUser });
    emit pageTypeChanged();
    if (byUser)
        ReportTabShown(page);
}

void MainWindowHandler::clearPages()
{
    m_history.clear();
    m_current.reset();
}

// Closes only the dialer and the Treatment page; on other pages it does nothing. Example: the
// history is [History, History] and the program has opened the dialer. The last entry is taken,
// History is shown again with its own byUser mark, and [History] remains.
void MainWindowHandler::closeTab()
{
    if (current() == settings::MainWindowTab_Dialer) {
        // A dialer the user opened stays until the user leaves it.
        if (m_current->byUser)
            return;
        PageEntryPtr taken;
        while (!m_history.isEmpty()) {
            taken = m_history.takeLast();
            // Skips dialer pages the program opened, since going back to one would leave the
            // dialer on screen.
            if (taken->page != settings::MainWindowTab_Dialer || taken->byUser)
                break;
        }
        if (!taken)
            return;
        switchPage(taken->page, taken->byUser, true);
    }
    if (current() == settings::MainWindowTab_Treatment) {
        while (!m_history.isEmpty()) {
            const PageEntryPtr taken = m_history.takeLast();
            if (taken->page != settings::MainWindowTab_Treatment) {
                switchPage(taken->page, true, true);
                return;
            }
        }
        // The history held nothing but Treatment pages or was empty, so a default page is chosen
        // by chat access.
        switchPage(
            chatAvailable() ? settings::MainWindowTab_History : settings::MainWindowTab_Settings,
            true, true);
    }
}

void MainWindowHandler::onLoggedIn()
{
    // Both authorized and registered lead here. The second one must not throw away the pages the
    // user has opened since the first.
    if (m_loggedIn)
        return;
    m_loggedIn = true;
    emit loggedInChanged();
    updateHeaderText();
    // Drops the login page, so that closing a tab cannot lead back to it.
    clearPages();
    const MainWindowTab start =
        chatAvailable() ? settings::MainWindowTab_History : settings::MainWindowTab_Contacts;
    if (m_environment.onboarding && m_environment.onboarding->show()) {
        switchPage(settings::MainWindowTab_Onboard, false, false);
        // The start page is put under the onboarding page as if the user had chosen it, so the
        // history has a page to return to.
        m_history.append(PageEntryPtr::create(PageEntry { start, true }));
    } else {
        switchPage(start, true, false);
        // After clearPages there was no current page for switchPage to file, so the start page is
        // added by hand as the bottom of the trail.
        m_history.append(m_current);
    }
}

// Runs on unregistering and again on unregistered. The second run shows the login page again, but
// loggedInChanged is sent only once.
void MainWindowHandler::onLoggedOut()
{
    // Must come before switchPage: with no current page, settings that have errors cannot refuse
    // the move to the login page.
    clearPages();
    switchPage(settings::MainWindowTab_Login, true, false);
    m_history.append(m_current);
    if (m_loggedIn) {
        m_loggedIn = false;
        emit loggedInChanged();
    }
    updateHeaderText();
}

void MainWindowHandler::onUnregistered()
{
    onLoggedOut();
    if (m_exitPending) {
        // Cleared before the signals, so a later logout does not end the application again.
        m_exitPending = false;
        emit applicationAboutToExit();
        emit hideMainWindow();
    }
}

void MainWindowHandler::onUserChanged()
{
    if (!chatAvailable() && current() == settings::MainWindowTab_History) {
        // Moving on by switchPage alone would file the page that is no longer allowed in the
        // history, where closeTab could find it.
        clearPages();
        switchPage(settings::MainWindowTab_Contacts, true, false);
        m_history.append(m_current);
    }
    emit chatAvailableChanged();
    if (!smsAvailable() && current() == settings::MainWindowTab_SmsList) {
        clearPages();
        switchPage(settings::MainWindowTab_Contacts, true, false);
        m_history.append(m_current);
    }
    emit smsAvailableChanged();
}

// With the title "App", the SIP identity "100" and do-not-disturb until 18:30 today, the text is
// "App - 100 - Не беспокоить до 18:30". Signed out, it is the title alone. An unchanged text is
// not announced.
void MainWindowHandler::updateHeaderText()
{
    QString text = m_environment.title;
    if (m_loggedIn && m_session) {
        text += QStringLiteral(" - ") + m_session->sipId();
        if (m_session->userStatus() == IWindowSession::DoNotDisturbStatus)
            text += QStringLiteral(" - ") + DoNotDisturbText(m_session->doNotDisturbUntil());
    }
    if (text == m_headerText)
        return;
    m_headerText = text;
    emit headerTextChanged();
}

// Signed in, the exit waits for the logout: onUnregistered sends the two exit signals once the
// services are off. Otherwise there is nothing to wait for and they go out at once.
void MainWindowHandler::exitApplication()
{
    if (!m_loggedIn || !m_session) {
        emit applicationAboutToExit();
        emit hideMainWindow();
        return;
    }
    // Set before the logout call, because unregistered may arrive while that call is still
    // running.
    m_exitPending = true;
    m_session->logout(true, false);
}

void MainWindowHandler::logout()
{
    if (m_session)
        m_session->logout(true, true);
}

void MainWindowHandler::quitApplication()
{
    QCoreApplication::quit();
}

// Puts the dialer away after a call, unless the call is still to be rated or another call is going
// on. Without a phoneHasCalls function the phone counts as idle. closeTab still keeps a dialer the
// user opened.
void MainWindowHandler::onCallNeedRateChanged(bool needRate)
{
    if (needRate || current() != settings::MainWindowTab_Dialer)
        return;
    if (m_environment.phoneHasCalls && m_environment.phoneHasCalls())
        return;
    closeTab();
}
