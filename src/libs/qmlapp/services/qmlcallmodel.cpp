/*
 * Builds the call list's sources for both the constructor and attachContext: phone, login and
 * placement are read once, while device status and occupancy are asked anew at each call of their
 * functions.
 */
#include "services/qmlcallmodel.h"

#include "libks/gui/status/statuswidgetmanager.h"
#include "libks/login/login.h"
#include "models/glue/uiglue.h"
#include "phone/iphone.h"
#include "services/callservices.h"

namespace QmlApp {

QmlCallModel::QmlCallModel(QObject *parent)
    : Models::CallModel(parent)
{
}

QmlCallModel::QmlCallModel(CallServices *services, Glue::UiGlue *ui, QObject *parent)
    : Models::CallModel(SourcesOf(services, ui), parent)
{
}

Models::CallModel::Sources QmlCallModel::SourcesOf(CallServices *services, Glue::UiGlue *ui)
{
    Sources sources;
    sources.ui = ui;
    if (!services)
        return sources;
    sources.phone = services->phone();
    ks::login::Login *login = services->login();
    sources.login = login;
    // The functions may outlive the login, so they hold a guarded pointer: once it is gone, the
    // device status is null and `occupied` is false.
    const QPointer<ks::login::Login> guarded(login);
    sources.deviceStatus = [guarded]() -> ks::chat::IDeviceStatusPtr {
        return guarded ? ks::gui::status::GetDeviceStatus(guarded->GetChatSession()) : nullptr;
    };
    sources.occupied = [guarded] {
        return guarded && ks::gui::status::IsOccupied(guarded->GetChatSession());
    };
    sources.placement = services->floatingPlacement();
    return sources;
}

void QmlCallModel::attachContext(const ClientContext *context)
{
    attach(SourcesOf(callsOf(context), context ? context->ui() : nullptr));
}

} // namespace QmlApp
