/*
 * Exposes the window's settings and handlers to QML as singletons. Each wrapper struct names a
 * foreign class and offers a static create, which the QML engine calls for that class when the
 * singleton is first used. The handlers' wrappers pass the call on to the class's own create,
 * while the settings come from SingletonInstance.
 */
#pragma once

#include <QtQml/qqml.h>

#include "qmlapp/singletoninstance.h"
#include "services/apptimecounter.h"
#include "services/connectionstatehandler.h"
#include "services/mainwindowhandler.h"
#include "services/shortcutshandler.h"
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
    // Unlike the handlers below, this asks SingletonInstance directly, passing the QML name along
    // with the engine.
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
    // The engine finds this factory by its signature, and its return type must be the foreign
    // class. If either changed, QML would no longer use it to obtain the object.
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

} // namespace QmlApp
