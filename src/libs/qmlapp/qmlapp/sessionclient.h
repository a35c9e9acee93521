#pragma once

#include <QtQml/QQmlParserStatus>
#include <QtQml/qqml.h>

#include "webapi/apiclient/client.h"

namespace QmlApp {

/// The web API client as QML pages create it ("Client {}" of Solvek.Client): unless the page
/// gave it an environment, it follows the engine's own "ApiEnvironment" singleton once the
/// page is complete.
class SessionClient : public ChatApi::Client, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(Client)

public:
    using ChatApi::Client::Client;

    void classBegin() override { }
    void componentComplete() override;
};

} // namespace QmlApp
