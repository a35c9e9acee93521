#pragma once

#include "models/conversations/pinnedmessagesmodel.h"
#include "qmlapp/clientcontext.h"

namespace QmlApp {

class CallServices;

/// The pinned messages of the open chat ("PinnedMessagesModel {}"), over the chat session of
/// its engine's services.
class QmlPinnedMessagesModel : public Models::PinnedMessagesModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlPinnedMessagesModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    /// Takes the services given instead of the engine's (tests and the demo).
    void setServices(CallServices *services);

private:
    QPointer<CallServices> m_services;
};

} // namespace QmlApp
