#include "sessionclient.h"

#include <QtQml/QQmlEngine>

#include "qmlapp/singletoninstance.h"
#include "webapi/apiclient/apienvironment.h"

namespace QmlApp {

void SessionClient::componentComplete()
{
    // Without the hub's environment the client stays unready, and the singleton is not asked
    // (it would warn that it has no instance).
    if (environment() || !SingletonInstance<ChatApi::ApiEnvironment>::get())
        return;
    QQmlEngine *engine = qmlEngine(this);
    const int type = qmlTypeId("Solvek.Client", 1, 0, "ApiEnvironment");
    if (engine && type >= 0)
        setEnvironment(engine->singletonInstance<ChatApi::ApiEnvironment *>(type));
}

} // namespace QmlApp
