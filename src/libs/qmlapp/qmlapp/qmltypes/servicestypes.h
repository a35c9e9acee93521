/*
 * Registers VideoCallManager as a QML singleton whose create asks SingletonInstance for the
 * object, passing the engine and the QML name, instead of letting QML construct one.
 */
#pragma once

#include <QtQml/qqml.h>

#include "qmlapp/singletoninstance.h"
#include "solvek/client/videocallmanager.h"

// Kavro.Services: the hub's video-call manager.
namespace QmlApp {

struct VideoCallManagerSingleton
{
    Q_GADGET
    QML_FOREIGN(VideoCallManager)
    QML_NAMED_ELEMENT(VideoCallManager)
    QML_SINGLETON

public:
    static VideoCallManager *create(QQmlEngine *, QJSEngine *engine)
    {
        return SingletonInstance<VideoCallManager>::create(engine, "VideoCallManager");
    }
};

} // namespace QmlApp
