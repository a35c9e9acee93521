#include "qmlapp/sessionclient.h"

#include <QtQml/QQmlEngine>

namespace QmlApp {

void SessionClient::componentComplete()
{
    if (environment())
        return;
    QQmlEngine *engine = qmlEngine(this);
    const int type = qmlTypeId("Solvek.Client", 1, 0, "ApiEnvironment");
    if (engine && type >= 0)
        setEnvironment(engine->singletonInstance<ChatApi::ApiEnvironment *>(type));
}

} // namespace QmlApp
