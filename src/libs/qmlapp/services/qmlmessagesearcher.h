#pragma once

#include "models/messages/messagesearcher.h"
#include "qmlapp/clientcontext.h"

namespace QmlApp {

class CallServices;

/// The chat page's search in the open conversation ("MessageSearcher {}"): it takes the chat
/// session of its engine's services and follows the chat sign-in.
class QmlMessageSearcher : public Models::MessageSearcher, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlMessageSearcher(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    /// Takes the services given instead of the engine's (tests and the demo).
    void setServices(CallServices *services);

private:
    QPointer<CallServices> m_services;
};

} // namespace QmlApp
