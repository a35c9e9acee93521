/*
 * Drives the onboarding pages and reports their use to the tracker. Page changes go through
 * moveTo(), and a page counts as shown only while the main window is on the onboarding tab.
 * Leaving that tab turns the shown pages into a single skip or view statistic. finish() is the
 * common end of skip() and makeFirstCall(): it stores the settings, sends the closing events and
 * returns to the first page.
 */
#include "qmlapp/services/onboardinghandler.h"

#include <QtCore/QJsonObject>

#include "common/logger/logger.h"
#include "libks/tracker/itrackerservice.h"
#include "qmlapp/services/mainwindowhandler.h"
#include "qmlapp/services/onboardingflag.h"
#include "settings/profilesettings/profilesettings.h"

KS_LOG_CATEGORY("qmlapp.onboarding");

namespace {

const QString kOnboardingCategory = QStringLiteral("onboarding");

// Page types without a case give an empty string, which markShown() takes as "send no event".
QString ShownEvent(int type)
{
    switch (type) {
    case OnboardingPageType::MainPage:
        return QStringLiteral("showscreen_devices");
    case OnboardingPageType::AnyTypeOfConversationPage:
        return QStringLiteral("showscreen_chats");
    case OnboardingPageType::VideoAudioConferencePage:
        return QStringLiteral("showscreen_conferences");
    case OnboardingPageType::CloudAddressBookPage:
        return QStringLiteral("showscreen_contacts");
    default:
        return QString();
    }
}

} // namespace

OnboardingHandler::OnboardingHandler(Environment environment, QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_mainWindow(environment.mainWindow)
{
    if (MainWindowHandler *mainWindow = m_mainWindow) {
        // The starting tab is remembered so that a handler created with the onboarding tab already
        // open still recognises the first departure from it.
        m_lastTab = mainWindow->pageType();
        connect(mainWindow, &MainWindowHandler::pageTypeChanged, this,
            &OnboardingHandler::onTabChanged);
    }
}

// A page type serves directly as its index; a value outside the range from MainPage to
// DeviceReadinessPage becomes 0.
int OnboardingHandler::pageTypeToIndex(int type)
{
    if (type >= OnboardingPageType::MainPage && type <= OnboardingPageType::DeviceReadinessPage)
        return type;
    LOG_DEBUG()
        << "ERROR: no explicit conversion in OnboardingHandler::pageTypeToIndex returning 0";
    return 0;
}

OnboardingPageType::Value OnboardingHandler::pageType() const
{
    // Index 0, a negative index and one past the end all give the first page.
    if (m_currentIndex < 1 || m_currentIndex >= m_pages.size())
        return OnboardingPageType::Value(m_pages.first());
    return OnboardingPageType::Value(m_pages.at(m_currentIndex));
}

bool OnboardingHandler::onboardingTabOpen() const
{
    return m_mainWindow && m_mainWindow->pageType() == settings::MainWindowTab_Onboard;
}

// Each page is recorded, and its event sent, at most once. The length of this list later decides
// between the skip and the view statistic, so repeat visits must not add to it.
void OnboardingHandler::markShown(int type)
{
    if (m_shownPages.contains(type))
        return;
    m_shownPages.append(type);
    const QString event = ShownEvent(type);
    if (!event.isEmpty())
        sendEvent(event);
}

void OnboardingHandler::moveTo(int index)
{
    if (m_currentIndex == index)
        return;
    m_currentIndex = index;
    emit pageTypeChanged();
}

void OnboardingHandler::setPageType(OnboardingPageType::Value type)
{
    moveTo(pageTypeToIndex(type));
    // A page set while another tab is open is not recorded yet; onTabChanged() records the current
    // one when the onboarding tab opens.
    if (onboardingTabOpen())
        markShown(type);
}

void OnboardingHandler::toMainPage()
{
    setPageType(OnboardingPageType::MainPage);
}

void OnboardingHandler::toAnyTypeOfConversationPage()
{
    setPageType(OnboardingPageType::AnyTypeOfConversationPage);
}

void OnboardingHandler::toVideoAudioConferencePage()
{
    setPageType(OnboardingPageType::VideoAudioConferencePage);
}

void OnboardingHandler::toCloudAddressBookPage()
{
    setPageType(OnboardingPageType::CloudAddressBookPage);
}

void OnboardingHandler::toDeviceReadinessPage()
{
    setPageType(OnboardingPageType::DeviceReadinessPage);
}

void OnboardingHandler::next()
{
    // After the last page the conversion starts again at the first.
    const int index = pageTypeToIndex(pageTypeToIndex(pageType()) + 1);
    moveTo(index);
    if (onboardingTabOpen())
        markShown(m_pages.at(index));
}

void OnboardingHandler::onTabChanged()
{
    // Without a main window the tab counts as Unset, which is treated as being away from the
    // onboarding.
    const int tab = m_mainWindow ? int(m_mainWindow->pageType()) : settings::MainWindowTab_Unset;
    if (tab == settings::MainWindowTab_Onboard)
        markShown(pageType());
    // Only a move away from the onboarding tab is of interest below. Going from the dialer to the
    // onboarding just records the new tab, and the next change gets past this check.
    if (m_lastTab != settings::MainWindowTab_Onboard) {
        m_lastTab = tab;
        return;
    }
    if (tab == settings::MainWindowTab_Onboard)
        return;
    const int shown = int(m_shownPages.size());
    // Fewer shown pages than m_pages holds means skipped: with five pages, three shown push
    // onboardingSkip and five push onboardingView. Nothing is pushed if no page was recorded.
    if (m_environment.tracker && shown > 0)
        m_environment.tracker->PushStat(shown < int(m_pages.size())
                ? QStringLiteral("onboardingSkip")
                : QStringLiteral("onboardingView"),
            QJsonObject(), false);
    // The tracking ends with the first departure from the onboarding tab.
    if (m_mainWindow)
        disconnect(m_mainWindow, nullptr, this, nullptr);
    m_lastTab = tab;
}

// Commits the sound section of the profile and clears the flag so the onboarding is not offered
// again. Either object may be absent; the tab itself is not switched here.
void OnboardingHandler::close()
{
    if (ProfileSettings *profile = m_environment.profileSettings)
        profile->commitSection(ProfileSettings::Sound);
    if (m_environment.onboarding)
        m_environment.onboarding->setShow(false);
}

void OnboardingHandler::finish(bool firstCall)
{
    // Copied before the member is reset, so the sound event can still be sent after close() and a
    // later finish() does not repeat it.
    const bool soundChanged = m_soundSettingsChanged;
    close();
    m_soundSettingsChanged = false;
    if (firstCall)
        sendEvent(QStringLiteral("make_newcall"));
    if (soundChanged)
        sendEvent(QStringLiteral("make_newsoundsettings"));
    // Goes back to the first page without marking it as shown; pageTypeChanged is emitted only if
    // another page was current.
    moveTo(0);
}

void OnboardingHandler::skip()
{
    finish(false);
}

void OnboardingHandler::makeFirstCall()
{
    finish(true);
}

void OnboardingHandler::setSoundSettingsChanged(bool soundSettingsChanged)
{
    // Only remembered here; the matching event waits for finish().
    m_soundSettingsChanged = soundSettingsChanged;
}

void OnboardingHandler::sendEvent(const QString &action)
{
    if (m_environment.tracker)
        m_environment.tracker->SendEvent(kOnboardingCategory, action);
}
