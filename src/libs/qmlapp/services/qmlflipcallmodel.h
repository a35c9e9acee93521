#pragma once

#include "models/calls/flipcallmodel.h"
#include "qmlapp/clientcontext.h"

namespace QmlApp {

class CallServices;

/// The flip dialog's targets ("FlipCallModel {}"), over the client's sign-in, phone and call
/// cards, taken from its engine once complete unless it was given them.
class QmlFlipCallModel : public Models::FlipCallModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlFlipCallModel(QObject *parent = nullptr);
    QmlFlipCallModel(CallServices *services, QObject *parent);

    void attachContext(const ClientContext *context) override;

    static Sources SourcesOf(CallServices *services);
};

} // namespace QmlApp
