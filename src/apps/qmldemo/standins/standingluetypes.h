#pragma once

#include <QtQml/qqml.h>

#include "qmlapp/singletoninstance.h"
#include "standins/standinservices.h"

// The stand-ins' declarations in Kavro.Glue, under the names the real glue will have.
namespace standins {

/// The glue given to registerTypes; every engine sees the same one.
struct UiGlueSingleton
{
    Q_GADGET
    QML_FOREIGN(standins::UiGlue)
    QML_NAMED_ELEMENT(UiGlue)
    QML_SINGLETON

public:
    static UiGlue *create(QQmlEngine *, QJSEngine *engine)
    {
        return QmlApp::SingletonInstance<UiGlue>::create(engine, "UiGlue");
    }
};

} // namespace standins
