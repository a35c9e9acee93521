#pragma once

#include <QtQml/qqml.h>

#include "qmlapp/singletoninstance.h"
#include "standins/standinservices.h"
#include "standins/standinutils.h"

// The stand-ins' declarations in Kavro.Utils, under the names the real services will have.
namespace standins {

/// A new Utils for each engine, owned by it.
struct UtilsSingleton
{
    Q_GADGET
    QML_FOREIGN(standins::Utils)
    QML_NAMED_ELEMENT(Utils)
    QML_SINGLETON
};

/// The tracker given to registerTypes; every engine sees the same one.
struct TrackerSingleton
{
    Q_GADGET
    QML_FOREIGN(standins::Tracker)
    QML_NAMED_ELEMENT(Tracker)
    QML_SINGLETON

public:
    static Tracker *create(QQmlEngine *, QJSEngine *engine)
    {
        return QmlApp::SingletonInstance<Tracker>::create(engine, "Tracker");
    }
};

struct FrameRateMonitorType
{
    Q_GADGET
    QML_FOREIGN(standins::FrameRateMonitor)
    QML_NAMED_ELEMENT(FrameRateMonitor)
};

} // namespace standins
