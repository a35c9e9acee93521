#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include "qmlapp/services/onboardingpagetype.h"
#include "settings/enums/settingsenums.h"

class MainWindowHandler;
class OnboardingFlag;
class ProfileSettings;
class QJSEngine;
class QQmlEngine;

namespace ks::tracker {
class ITrackerService;
}

/// Drives the onboarding page: the current page, the pages the user saw while the
/// onboarding tab was open (each reported once), whether the user saw them all or left
/// early, and the end of the onboarding for good (first call, skip or close). GUI thread only.
class OnboardingHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        OnboardingPageType::Value pageType READ pageType WRITE setPageType NOTIFY pageTypeChanged)

public:
    struct Environment
    {
        MainWindowHandler *mainWindow = nullptr;
        OnboardingFlag *onboarding = nullptr;
        ProfileSettings *profileSettings = nullptr;
        ks::tracker::ITrackerService *tracker = nullptr;
    };

    explicit OnboardingHandler(Environment environment, QObject *parent = nullptr);

    /// The instance handed out by the factory registered with the window's types.
    static OnboardingHandler *create(QQmlEngine *engine, QJSEngine *);

    OnboardingPageType::Value pageType() const;
    void setPageType(OnboardingPageType::Value type);
    QList<int> shownPages() const { return m_shownPages; }

    Q_INVOKABLE void toMainPage();
    Q_INVOKABLE void toAnyTypeOfConversationPage();
    Q_INVOKABLE void toVideoAudioConferencePage();
    Q_INVOKABLE void toCloudAddressBookPage();
    Q_INVOKABLE void toDeviceReadinessPage();
    Q_INVOKABLE void next();
    Q_INVOKABLE void makeFirstCall();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void close();
    Q_INVOKABLE void setSoundSettingsChanged(bool soundSettingsChanged);

signals:
    void pageTypeChanged();

private:
    static int pageTypeToIndex(int type);
    bool onboardingTabOpen() const;
    void markShown(int type);
    void moveTo(int index);
    void onTabChanged();
    void finish(bool firstCall);
    void sendEvent(const QString &action);

    Environment m_environment;
    QPointer<MainWindowHandler> m_mainWindow;
    int m_currentIndex = -1;
    const QList<int> m_pages { 0, 1, 2, 3, 4 };
    QList<int> m_shownPages;
    bool m_soundSettingsChanged = false;
    int m_lastTab = settings::MainWindowTab_Unset;
};
