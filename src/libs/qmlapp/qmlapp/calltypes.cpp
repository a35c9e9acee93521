/*
 * Puts the call pages' types into the QML modules Solvek.Interactions, Solvek.Dialer, Kavro.Utils
 * and Kavro.Glue. Types that QML may instantiate go through registerCreatable, while objects that
 * exist already arrive in Services and become singletons through registerProvided. For those, the
 * object is handed to its class first and the class's create function is registered after it.
 */
#include "models/glue/callglue.h"
#include "models/glue/errorglue.h"
#include "models/glue/trackerserviceglue.h"
#include "models/glue/uiglue.h"
#include "models/numbers/anynumber.h"
#include "qmlapp/qmlapp.h"
#include "qmlapp/typeregistry.h"
#include "services/balancemanager.h"
#include "services/callhandler.h"
#include "services/callservices.h"
#include "services/callstate.h"
#include "services/frameratemonitor.h"
#include "services/interactions.h"
#include "services/qmlutils.h"
#include "services/tracker.h"

namespace QmlApp {

namespace {

// The singleton's factory hands out the object the client made; no engine deletes it.
template<class T>
void registerProvided(const char *uri, const char *name, T *object)
{
    // An object that was not given leaves its name unregistered here, rather than registered with
    // a factory that has nothing to return.
    if (!object)
        return;
    T::provideToQml(object);
    // The engine calls the factory when it first needs the singleton, so the object has to be
    // alive then, not just now.
    qmlRegisterSingletonType<T>(uri, 1, 0, name, &T::create);
    recordType(uri, name, TypeRecord::Singleton, &T::staticMetaObject);
}

} // namespace

void registerCallTypes(const Services &services)
{
    AnyNumber::registerMetaTypes();

    // Solvek.Interactions
    registerCreatable<QmlInteractionGateway>("Solvek.Interactions", "Interactions");

    // Solvek.Dialer
    registerCreatable<CallHandler>("Solvek.Dialer", "CallHandler");
    registerEnums(CallState::staticMetaObject, "Solvek.Dialer", "CallState");
    registerProvided<CallServices>("Solvek.Dialer", "CallServices", services.calls);

    // Kavro.Utils
    registerCreatable<BalanceManager>("Kavro.Utils", "BalanceManager");
    registerEngineSingleton<Utils>("Kavro.Utils", "Utils");
    registerCreatable<FrameRateMonitor>("Kavro.Utils", "FrameRateMonitor");
    registerProvided<Tracker>("Kavro.Utils", "Tracker", services.tracker);

    // Kavro.Glue
    registerProvided<Glue::UiGlue>("Kavro.Glue", "UiGlue", services.uiGlue);
    registerProvided<Glue::CallGlue>("Kavro.Glue", "CallGlue", services.callGlue);
    registerProvided<Glue::ErrorGlue>("Kavro.Glue", "ErrorGlue", services.errorGlue);
    registerProvided<Glue::TrackerServiceGlue>(
        "Kavro.Glue", "TrackerServiceGlue", services.trackerServiceGlue);
}

} // namespace QmlApp
