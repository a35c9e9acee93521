#pragma once

#include "models/calls/callmodel.h"
#include "qmlapp/clientcontext.h"

namespace QmlApp {

class CallServices;

/// The call list as the dialer tab makes it ("CallModel {}"): it follows the client's phone,
/// sign-in, main window and floating-window placement, taken from its engine once complete
/// unless it was given them.
class QmlCallModel : public Models::CallModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlCallModel(QObject *parent = nullptr);
    QmlCallModel(CallServices *services, Glue::UiGlue *ui, QObject *parent = nullptr);

    void attachContext(const ClientContext *context) override;

    /// The sources of a call list over the client's call services.
    static Sources SourcesOf(CallServices *services, Glue::UiGlue *ui);
};

} // namespace QmlApp
