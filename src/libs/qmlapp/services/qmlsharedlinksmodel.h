#pragma once

#include <QtCore/QPointer>

#include "models/conversations/sharedlinksmodel.h"
#include "qmlapp/clientcontext.h"

namespace QmlApp {

class CallServices;

/// A chat's shared links for its dialog ("SharedLinksModel {}").
class QmlSharedLinksModel : public Models::SharedLinksModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlSharedLinksModel(QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;
    /// Takes the services given instead of the engine's (tests and the demo).
    void setServices(CallServices *services);

private:
    QPointer<CallServices> m_services;
};

} // namespace QmlApp
