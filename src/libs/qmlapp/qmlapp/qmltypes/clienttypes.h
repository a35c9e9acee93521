#pragma once

#include <QtQml/qqml.h>

#include "qmlapp/singletoninstance.h"
#include "webapi/apiclient/apienvironment.h"

// Solvek.Client: the environment the pages' web API clients follow (the clients themselves,
// "Client", are declared by SessionClient).
namespace QmlApp {

struct ApiEnvironmentSingleton
{
    Q_GADGET
    QML_FOREIGN(ChatApi::ApiEnvironment)
    QML_NAMED_ELEMENT(ApiEnvironment)
    QML_SINGLETON

public:
    static ChatApi::ApiEnvironment *create(QQmlEngine *, QJSEngine *engine)
    {
        return SingletonInstance<ChatApi::ApiEnvironment>::create(engine, "ApiEnvironment");
    }
};

} // namespace QmlApp
