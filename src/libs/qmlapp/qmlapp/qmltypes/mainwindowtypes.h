#pragma once

#include <QtQml/qqml.h>

#include "qmlapp/services/apptimecounter.h"
#include "qmlapp/services/chatnotices.h"
#include "qmlapp/services/connectionstatehandler.h"
#include "qmlapp/services/mainwindowhandler.h"
#include "qmlapp/services/notificationcounters.h"
#include "qmlapp/services/shortcutshandler.h"
#include "qmlapp/services/uitaskbarbutton.h"
#include "qmlapp/services/uitrayicon.h"
#include "qmlapp/singletoninstance.h"
#include "settings/appsettings/guisettings.h"

// Solvek.MainWindow: the main window's handlers (one of each per engine, made over the
// services given to QmlApp::provideWindowServices) and the window's saved place and size.
namespace QmlApp {

struct WindowSettingsSingleton
{
    Q_GADGET
    QML_FOREIGN(GuiSettings)
    QML_NAMED_ELEMENT(WindowSettings)
    QML_SINGLETON

public:
    static GuiSettings *create(QQmlEngine *, QJSEngine *engine)
    {
        return SingletonInstance<GuiSettings>::create(engine, "WindowSettings");
    }
};

struct MainWindowHandlerSingleton
{
    Q_GADGET
    QML_FOREIGN(MainWindowHandler)
    QML_NAMED_ELEMENT(MainWindowHandler)
    QML_SINGLETON

public:
    static MainWindowHandler *create(QQmlEngine *engine, QJSEngine *js)
    {
        return MainWindowHandler::create(engine, js);
    }
};

struct ConnectionStateHandlerSingleton
{
    Q_GADGET
    QML_FOREIGN(ConnectionStateHandler)
    QML_NAMED_ELEMENT(ConnectionStateHandler)
    QML_SINGLETON

public:
    static ConnectionStateHandler *create(QQmlEngine *engine, QJSEngine *js)
    {
        return ConnectionStateHandler::create(engine, js);
    }
};

struct ShortcutsHandlerSingleton
{
    Q_GADGET
    QML_FOREIGN(ShortcutsHandler)
    QML_NAMED_ELEMENT(ShortcutsHandler)
    QML_SINGLETON

public:
    static ShortcutsHandler *create(QQmlEngine *engine, QJSEngine *js)
    {
        return ShortcutsHandler::create(engine, js);
    }
};

struct AppTimeCounterSingleton
{
    Q_GADGET
    QML_FOREIGN(AppTimeCounter)
    QML_NAMED_ELEMENT(AppTimeCounter)
    QML_SINGLETON

public:
    static AppTimeCounter *create(QQmlEngine *engine, QJSEngine *js)
    {
        return AppTimeCounter::create(engine, js);
    }
};

// The rail's badge counters and their counter objects.
struct NotificationCountersSingleton
{
    Q_GADGET
    QML_FOREIGN(NotificationCounters)
    QML_NAMED_ELEMENT(NotificationCounters)
    QML_SINGLETON

public:
    static NotificationCounters *create(QQmlEngine *, QJSEngine *)
    {
        // Without the client's counters (the demo, the page tests) the rail shows no badges.
        NotificationCounters *counters = SingletonInstance<NotificationCounters>::get();
        if (!counters) {
            static NotificationCounters none;
            counters = &none;
        }
        QJSEngine::setObjectOwnership(counters, QJSEngine::CppOwnership);
        return counters;
    }
};

// The tray icon's menu for the main window (inert without the client's tray icon).
struct UiTrayIconType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::UiTrayIcon)
    QML_NAMED_ELEMENT(UiTrayIcon)
};

// The unread badge on the task-bar or dock entry.
struct UiTaskBarButtonType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::UiTaskBarButton)
    QML_NAMED_ELEMENT(UiTaskBarButton)
};

struct BaseNotificationCounterType
{
    Q_GADGET
    QML_FOREIGN(ks::BaseNotificationCounter)
    QML_ANONYMOUS
};

struct ChatNotificationCounterType
{
    Q_GADGET
    QML_FOREIGN(ks::ChatNotificationCounter)
    QML_ANONYMOUS
};

struct MccNotificationCounterType
{
    Q_GADGET
    QML_FOREIGN(ks::MccNotificationCounter)
    QML_ANONYMOUS
};

struct CallLogNotificationCounterType
{
    Q_GADGET
    QML_FOREIGN(ks::CallLogNotificationCounter)
    QML_ANONYMOUS
};

} // namespace QmlApp
