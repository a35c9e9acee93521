#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "models/glue/imainwindow.h"
#include "settings/enums/settingsenums.h"

class QJSEngine;
class QQmlEngine;

namespace ks::gui::calllog {
class CallLogWindowState;
}

namespace Glue {

/// The main window's tabs, activation, exit and logout, between the services and the pages.
/// The main window's handler lives in the interface library above this one; it is held
/// through the window interface it implements. QML: the singleton "UiGlue" of "Kavro.Glue".
class UiGlue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *mainWindowHandler READ mainWindowHandler WRITE setMainWindowHandler NOTIFY
            mainWindowHandlerChanged)
    Q_PROPERTY(bool showNewPublicChat READ showNewPublicChat NOTIFY showNewPublicChatChanged)

public:
    /// Where "screenOpen" goes: an analytics event name and its parameters.
    using StatsSink = std::function<void(const QString &name, const QJsonObject &parameters)>;

    explicit UiGlue(QObject *parent = nullptr);
    ~UiGlue() override;

    static UiGlue *create(QQmlEngine *, QJSEngine *);
    static void provideToQml(UiGlue *glue);
    /// The glue handed to QML; null before.
    static UiGlue *instance();

    void setStatsSink(StatsSink sink) { m_stats = std::move(sink); }

    QObject *mainWindowHandler() const { return m_handler; }
    /// QML's write: an object that is not a main window counts as none.
    void setMainWindowHandler(QObject *handler);
    IMainWindow *mainWindow() const { return m_handler; }
    void setMainWindow(IMainWindow *handler);
    bool showNewPublicChat() const { return m_showNewPublicChat; }
    /// Follows the profile's feature of the new public chat.
    void setShowNewPublicChat(bool on);

    Q_INVOKABLE void updateBpmChatTicketVisibility(const QString &ticketId);
    QString visibleBpmTicket() const { return m_visibleTicket; }
    Q_INVOKABLE void changeTab(settings::MainWindowTab tab);
    Q_INVOKABLE void changeTabByUser(settings::MainWindowTab tab);
    Q_INVOKABLE void changeTabAndActivate(settings::MainWindowTab tab);
    Q_INVOKABLE void activate();
    Q_INVOKABLE void closeTab();
    Q_INVOKABLE void activateReport();
    Q_INVOKABLE void exitApp();
    Q_INVOKABLE void logout();

    // For the services; without a handler these do nothing or answer false.
    bool isActiveWindow() const;
    bool isHistoryTabOpen() const { return IsPage(settings::MainWindowTab_History); }
    bool isCallLogTabOpen() const { return IsPage(settings::MainWindowTab_CallLog); }
    bool isDialerTabOpen() const { return IsPage(settings::MainWindowTab_Dialer); }
    bool isTreatmentTabOpen() const { return IsPage(settings::MainWindowTab_Treatment); }
    void showContacts() { ShowPage(settings::MainWindowTab_Contacts); }
    void showHistory() { ShowPage(settings::MainWindowTab_History); }
    void showDialer() { ShowPage(settings::MainWindowTab_Dialer); }
    void showTreatments() { ShowPage(settings::MainWindowTab_Treatment); }
    void openSettingsTab(int page);
    void openBpmTicket(const QString &ticketId, const QString &number);
    void emitNotifyTaskbarButtonAboutPainting(int count);

    /// What the call log is given of the main window: its activity and its tab changes.
    ks::gui::calllog::CallLogWindowState *callLogWindowState() const { return m_window.get(); }

    /// The analytics value of a tab; empty for tabs that are not reported.
    static QString ScreenName(int tab);

signals:
    void tabChanged(settings::MainWindowTab tab, bool byUser);
    void localeChanged();
    void reportActivated();
    void mainWindowHandlerChanged();
    void activeWindowChanged(bool active);
    void restoreActivation();
    void settingsTabPageOpened(int tab);
    void appExited();
    void loggedOut();
    void notifyTaskbarButtonAboutPainting(int notificationCount);
    void openBpmTicketRequested(const QString &ticketId, const QString &number);
    void showNewPublicChatChanged();

private:
    bool IsPage(int tab) const;
    void ShowPage(int tab);

    QPointer<IMainWindow> m_handler;
    QString m_visibleTicket;
    bool m_showNewPublicChat = false;
    StatsSink m_stats;
    std::unique_ptr<ks::gui::calllog::CallLogWindowState> m_window;
};

} // namespace Glue
