#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "models/glue/imainwindow.h"
#include "settings/enums/settingsenums.h"

class IWindowSession;
class OnboardingFlag;
class ProfileSettings;
class QJSEngine;
class QQmlEngine;

/// Which page of the main window is shown, and the history of pages that closing one goes
/// back through; the window's title; the login page while signed out and the start page (or
/// the onboarding) after sign-in; exit, logout and quit. GUI thread only.
class MainWindowHandler : public Glue::IMainWindow
{
    Q_OBJECT
    Q_PROPERTY(
        settings::MainWindowTab pageType READ pageType WRITE setPageType NOTIFY pageTypeChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY pageTypeChanged)
    Q_PROPERTY(bool chatAvailable READ chatAvailable NOTIFY chatAvailableChanged)
    Q_PROPERTY(bool smsAvailable READ smsAvailable NOTIFY smsAvailableChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY loggedInChanged)
    Q_PROPERTY(bool signingInFromCache READ signingInFromCache NOTIFY signingInFromCacheChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY headerTextChanged)
    Q_PROPERTY(bool appleVisible READ appleVisible NOTIFY appleVisibleChanged)
    Q_PROPERTY(bool androidVisible READ androidVisible NOTIFY androidVisibleChanged)
    Q_PROPERTY(bool showAutoAttendantPromo READ showAutoAttendantPromo NOTIFY
            showAutoAttendantPromoChanged)

public:
    /// What the handler follows and asks. Every member may be left empty.
    struct Environment
    {
        IWindowSession *session = nullptr;
        ProfileSettings *profileSettings = nullptr;
        OnboardingFlag *onboarding = nullptr;
        /// The product's name and version, the start of the header.
        QString title;
        /// The settings page holds invalid input (the page may not be left).
        std::function<bool()> settingsHaveErrors;
        /// The phone holds at least one call.
        std::function<bool()> phoneHasCalls;
    };

    explicit MainWindowHandler(Environment environment, QObject *parent = nullptr);
    ~MainWindowHandler() override;

    /// The instance handed out by the factory registered with the window's types.
    static MainWindowHandler *create(QQmlEngine *engine, QJSEngine *);

    settings::MainWindowTab pageType() const override;
    /// Switches as not chosen by the user.
    void setPageType(settings::MainWindowTab pageType) override;
    int currentIndex() const;
    bool chatAvailable() const;
    bool smsAvailable() const;
    bool loggedIn() const { return m_loggedIn; }
    /// Signed out while the stored sign-in is under way: the window shows a neutral start
    /// picture rather than the sign-in form it may never need.
    bool signingInFromCache() const;
    QString headerText() const { return m_headerText; }
    bool appleVisible() const { return false; }
    bool androidVisible() const { return false; }
    bool active() const override { return m_active; }
    bool showAutoAttendantPromo() const;

    bool isCallLogPage() const { return isPage(settings::MainWindowTab_CallLog); }
    bool isDialerPage() const { return isPage(settings::MainWindowTab_Dialer); }
    bool isHistoryPage() const { return isPage(settings::MainWindowTab_History); }
    bool isTreatmentPage() const { return isPage(settings::MainWindowTab_Treatment); }

    /// The pages to return to, oldest first, for tests and logs.
    QList<settings::MainWindowTab> history() const;
    /// Whether the current page was chosen by the user (false without one).
    bool currentChosenByUser() const;

    Q_INVOKABLE void resetActive(bool active) override;
    Q_INVOKABLE void setPageByUser(settings::MainWindowTab pageType);
    Q_INVOKABLE void closeTab() override;
    Q_INVOKABLE void exitApplication();
    Q_INVOKABLE void logout();
    Q_INVOKABLE void quitApplication();

public slots:
    /// A rated (or unrated) call ended: a dialer the user did not open closes when the
    /// phone holds no call.
    void onCallNeedRateChanged(bool needRate);
    void updateHeaderText();

signals:
    // pageTypeChanged() and activeChanged(bool) come from the window interface.
    void chatAvailableChanged();
    void smsAvailableChanged();
    void loggedInChanged();
    void signingInFromCacheChanged();
    void applicationAboutToExit();
    void headerTextChanged();
    void appleVisibleChanged();
    void androidVisibleChanged();
    void onboardingClosed();
    void showAutoAttendantPromoChanged();
    void hideMainWindow();
    /// A switch away from the settings page was refused: it holds invalid input.
    void settingsLeaveRefused();

private:
    struct PageEntry
    {
        settings::MainWindowTab page;
        bool byUser;
    };
    using PageEntryPtr = QSharedPointer<PageEntry>;

    void switchPage(settings::MainWindowTab page, bool byUser, bool keepOutOfHistory);
    void clearPages();
    bool isPage(settings::MainWindowTab page) const;
    settings::MainWindowTab current() const;
    void onLoggedIn();
    void onLoggedOut();
    void onUnregistered();
    void onUserChanged();

    Environment m_environment;
    QPointer<IWindowSession> m_session;
    PageEntryPtr m_current;
    QList<PageEntryPtr> m_history;
    bool m_loggedIn = false;
    bool m_exitPending = false;
    QString m_headerText;
    bool m_active = true;
};
