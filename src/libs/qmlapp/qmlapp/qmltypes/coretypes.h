#pragma once

#include <QtQml/qqml.h>

#include "qmlapp/clientcontext.h"
#include "qmlapp/singletoninstance.h"
#include "settings/appsettings/appsettings.h"
#include "settings/config/config.h"

// Solvek.Core: the read-only configuration and the global settings. The hub's sign-in and
// manager objects of this module are registered at run time (QmlApp::registerTypes).
namespace QmlApp {

struct ConfigSingleton
{
    Q_GADGET
    QML_FOREIGN(Config)
    QML_NAMED_ELEMENT(Config)
    QML_SINGLETON

public:
    static Config *create(QQmlEngine *, QJSEngine *engine)
    {
        return SingletonInstance<Config>::create(engine, "Config");
    }
};

/// The running client, which the objects pages make take once QML has set them up.
struct ClientContextSingleton
{
    Q_GADGET
    QML_FOREIGN(QmlApp::ClientContext)
    QML_NAMED_ELEMENT(ClientContext)
    QML_SINGLETON

public:
    static ClientContext *create(QQmlEngine *engine, QJSEngine *js)
    {
        return ClientContext::create(engine, js);
    }
};

struct AppSettingsSingleton
{
    Q_GADGET
    QML_FOREIGN(AppSettings)
    QML_NAMED_ELEMENT(AppSettings)
    QML_SINGLETON

public:
    static AppSettings *create(QQmlEngine *, QJSEngine *engine)
    {
        return SingletonInstance<AppSettings>::create(engine, "AppSettings");
    }
};

// Types of properties pages read (Config.path, AppSettings.Gui), known by their members only.
struct ApplicationPathType
{
    Q_GADGET
    QML_FOREIGN(ApplicationPath)
    QML_ANONYMOUS
};

struct GuiSettingsType
{
    Q_GADGET
    QML_FOREIGN(GuiSettings)
    QML_ANONYMOUS
};

} // namespace QmlApp
