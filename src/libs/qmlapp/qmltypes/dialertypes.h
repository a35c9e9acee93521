#pragma once

#include <QtQml/qqml.h>

#include "libks/call/icallhandler.h"
#include "services/callhandler.h"
#include "services/callservices.h"
#include "services/callstate.h"

// Solvek.Dialer: the call card's handler, its states ("CallState.Connected") and the client's
// call services.
namespace QmlApp {

// The call card's base, which the call-card manager drives: known by its members only.
struct CallHandlerBaseType
{
    Q_GADGET
    QML_FOREIGN(ks::gui::callcard::ICallHandler)
    QML_ANONYMOUS
};

struct CallHandlerType
{
    Q_GADGET
    QML_FOREIGN(QmlApp::CallHandler)
    QML_NAMED_ELEMENT(CallHandler)
};

namespace CallStateEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(QmlApp::CallState)
QML_NAMED_ELEMENT(CallState)
} // namespace CallStateEnums

struct CallServicesSingleton
{
    Q_GADGET
    QML_FOREIGN(QmlApp::CallServices)
    QML_NAMED_ELEMENT(CallServices)
    QML_SINGLETON

public:
    static CallServices *create(QQmlEngine *engine, QJSEngine *js)
    {
        return CallServices::create(engine, js);
    }
};

} // namespace QmlApp
