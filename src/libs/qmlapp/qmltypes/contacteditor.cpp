/*
 * Supplies the contact editor with two checks, an access right of the login and a feature of the
 * chat profile, both evaluated against the services when asked.
 */
#include "contacteditor.h"

#include <QtCore/QPointer>

#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "libks/login/login.h"
#include "services/callservices.h"

namespace QmlApp {

ContactEditor::ContactEditor(QObject *parent)
    : Models::ContactEditor(parent)
{
}

void ContactEditor::attachContext(const ClientContext *context)
{
    setServices(callsOf(context));
}

void ContactEditor::setServices(CallServices *services)
{
    // Held weakly, since the editor may outlive the services; a check made after they are gone
    // answers false.
    const QPointer<CallServices> held = services;
    Models::NumberAvailability availability;
    availability.hasAccessRight = [held](int right) {
        ks::login::Login *login = held ? held->login() : nullptr;
        return login && login->HasAccessRight(ks::login::AccessRight(right));
    };
    availability.hasChatFeature = [held](int feature) {
        ks::login::Login *login = held ? held->login() : nullptr;
        // Login, session and profile are each tested, so a feature counts as absent until the chat
        // profile exists.
        const ks::chat::ISessionPtr session = login ? login->GetChatSession() : nullptr;
        const ks::chat::IProfilePtr profile = session ? session->GetProfile() : nullptr;
        return profile && profile->HasFeature(feature);
    };
    setNumberAvailability(std::move(availability));
}

} // namespace QmlApp
