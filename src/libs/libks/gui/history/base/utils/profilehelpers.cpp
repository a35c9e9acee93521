/*
 * Answers questions about the signed-in user by walking from the chat session to its profile and
 * on to the permissions or the visiting card. GetProfile and GetPermissions are the null-checked
 * steps the other functions build on, so a missing link ends in a null pointer, an empty string or
 * false. Nothing is cached between calls.
 */
#include "libks/gui/history/base/utils/profilehelpers.h"

#include "kschat/ipermissions.h"
#include "kschat/iprofile.h"
#include "kschat/isession.h"
#include "kschat/ivcard.h"

#include <QtCore/QStringList>

namespace ks::gui::history {

namespace {

constexpr int kProfileAddressBookFeature = 5;

} // namespace

ks::chat::IProfilePtr GetProfile(const ks::chat::ISessionPtr &session)
{
    return session ? session->GetProfile() : ks::chat::IProfilePtr();
}

ks::chat::IPermissionsPtr GetPermissions(const ks::chat::ISessionPtr &session)
{
    const auto profile = GetProfile(session);
    return profile ? profile->GetPermissions() : ks::chat::IPermissionsPtr();
}

QString GetCurrentAccount(const ks::chat::ISessionPtr &session)
{
    const auto profile = GetProfile(session);
    return profile ? profile->GetAccount() : QString();
}

QString GetProfileUserId(const ks::chat::ISessionPtr &session)
{
    const auto profile = GetProfile(session);
    // No profile gives an empty string, which a caller can tell from the id 0, written as "0".
    return profile ? QString::number(profile->GetUserId()) : QString();
}

QString GetProfileEmail(const ks::chat::ISessionPtr &session)
{
    const auto profile = GetProfile(session);
    return profile ? profile->GetEmail() : QString();
}

QString GetProfileNumber(const ks::chat::ISessionPtr &session)
{
    const auto profile = GetProfile(session);
    return profile ? profile->GetNumber() : QString();
}

QString GetProfileInfoForReport(const ks::chat::ISessionPtr &session)
{
    const auto profile = GetProfile(session);
    const auto card = profile ? profile->GetVCard() : ks::chat::IVCardPtr();
    // Covers both a missing profile and a profile without a card.
    if (!card)
        return {};
    QStringList parts;
    for (const QString &part : { card->GetFirstName(), card->GetLastName() }) {
        // Empty parts are skipped before the join, or they would leave a stray blank: "" and "B"
        // give "B", not " B".
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

bool IsProfileFeatureEnabled(const ks::chat::ISessionPtr &session)
{
    const auto profile = GetProfile(session);
    return profile && profile->HasFeature(kProfileAddressBookFeature);
}

bool HasAdditionalSettingsAccess(const ks::chat::ISessionPtr &session)
{
    const auto permissions = GetPermissions(session);
    // The pointer is tested first, as it is null without a session or profile; one missing right
    // is enough for false.
    return permissions &&
        permissions->HasPermission(QStringLiteral("paid_services_access"), QString()) &&
        permissions->HasPermission(QStringLiteral("additional_settings"), QString());
}

} // namespace ks::gui::history
