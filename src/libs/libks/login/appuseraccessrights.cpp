/*
 * Turns the chat session's permission set into a map of rights and answers queries from it.
 * SetPermissions subscribes to the set; a change rebuilds m_rights, and changed() goes out when
 * the new map differs from the old one. The object listens to its own changed() to store the chat
 * and SMS availability with the host, and the host in turn answers for those two rights while the
 * map has no entry for them.
 */
#include "libks/login/appuseraccessrights.h"

#include "common/logger/logger.h"
#include "libks/login/loginhost.h"
#include "libks/login/permissions.h"

#include <kschat/ipermissions.h>

KS_LOG_CATEGORY("libks.login");

namespace ks::login {

namespace {
int key(AccessRight right)
{
    return int(right);
}
} // namespace

AppUserAccessRights::AppUserAccessRights(ILoginHost *host, QObject *parent)
    : IAccessRights(parent)
    , m_host(host)
{
    // Connected in the constructor, so this slot runs before receivers that connect later, and the
    // host already has the new availability when they are told.
    connect(
        this, &IAccessRights::changed, this, &AppUserAccessRights::OnServiceAvailabilityChanged);
}

AppUserAccessRights::~AppUserAccessRights() = default;

// An entry in m_rights wins, even if it is false. Without one, the chat and SMS rights come from
// the host's stored availability, or are true when there is no host; other rights are refused. So
// before the first SetPermissions, BalanceView gives false while ChatAccess can already give true.
bool AppUserAccessRights::HasAccessRight(AccessRight right) const
{
    const auto found = m_rights.constFind(key(right));
    if (found != m_rights.constEnd())
        return found.value();
    if (right == AccessRight::ChatAccess)
        return !m_host || m_host->chatAvailable();
    if (right == AccessRight::SmsMailingAccess)
        return !m_host || m_host->smsMailingAvailable();
    return false;
}

void AppUserAccessRights::SetPermissions(const QSharedPointer<ks::chat::IPermissions> &permissions)
{
    // Connecting the same set a second time would run OnPermissionsChanged twice for one change.
    if (permissions == m_permissions)
        return;
    // The old set is shared and may live on elsewhere; its signals must no longer rebuild these
    // rights.
    if (m_permissions)
        m_permissions->disconnect(this);
    m_permissions = permissions;
    if (!m_permissions)
        return;
    connect(m_permissions.data(), &ks::chat::IPermissions::changed, this,
        &AppUserAccessRights::OnPermissionsChanged);
    // The set may already be filled and its signal tells only of later changes, so the rights are
    // read once now.
    OnPermissionsChanged();
}

QMap<int, bool> AppUserAccessRights::defaultRights() const
{
    QMap<int, bool> rights;
    for (int right = 0; right <= key(AccessRight::PromoAddProfileShow); ++right)
        rights.insert(right, right == key(AccessRight::AvatarChange));
    rights.insert(key(AccessRight::ChatAccess), !m_host || m_host->chatAvailable());
    rights.insert(key(AccessRight::SmsMailingAccess), !m_host || m_host->smsMailingAvailable());
    return rights;
}

QMap<int, bool> AppUserAccessRights::rightsFromPermissions() const
{
    const Permissions set(m_permissions);
    const auto has = [&set](Permissions::Permission permission) {
        return set.HasPermission(permission);
    };
    QMap<int, bool> rights;
    rights.insert(key(AccessRight::BalanceView), has(Permissions::info_balance_view));
    rights.insert(
        key(AccessRight::BalanceReplenishment), has(Permissions::finance_recharges_access));
    // Managing includes listening: with only recording_records_manage both this right and
    // CallRecordManager are true, with only recording_records_access just this one.
    rights.insert(key(AccessRight::CallRecordListening),
        has(Permissions::recording_records_access) || has(Permissions::recording_records_manage));
    rights.insert(key(AccessRight::CallRecordManager), has(Permissions::recording_records_manage));
    rights.insert(key(AccessRight::AvatarChange), true);
    rights.insert(
        key(AccessRight::ReceivingCallMeansChange), has(Permissions::memberscard_change_algoritm));
    rights.insert(
        key(AccessRight::OutgoingNumberChange), has(Permissions::memberscard_change_number));
    rights.insert(key(AccessRight::FaxCreation), has(Permissions::fax_can_create));
    rights.insert(key(AccessRight::ExternalAddressBookView),
        has(Permissions::addressbook_access) || has(Permissions::addressbook_can_create));
    rights.insert(
        key(AccessRight::ExternalAddressBookEdit), has(Permissions::addressbook_can_create));
    rights.insert(
        key(AccessRight::ExternalAddressBookDelete), has(Permissions::addressbook_can_delete));
    rights.insert(key(AccessRight::PaidServicesAccess), has(Permissions::paid_services_access));
    rights.insert(key(AccessRight::PromoAddProfileShow),
        has(Permissions::paid_services_access) && has(Permissions::members_edit_list));
    // Without service rights these two keys stay out of the map, so HasAccessRight asks the host
    // instead of reading false.
    if (m_permissions->HasServiceRights()) {
        rights.insert(key(AccessRight::ChatAccess), has(Permissions::zavez_solvek_chat));
        rights.insert(key(AccessRight::SmsMailingAccess), has(Permissions::zavez_solvek_sms));
    }
    return rights;
}

void AppUserAccessRights::OnPermissionsChanged()
{
    const QMap<int, bool> old = m_rights;
    m_rights = m_permissions ? rightsFromPermissions() : defaultRights();
    // m_rights is already replaced here, so a slot that calls HasAccessRight gets the new answer.
    // An equal map raises no signal.
    if (m_rights != old) {
        Print();
        emit changed();
    }
}

void AppUserAccessRights::OnServiceAvailabilityChanged()
{
    // Without service rights HasAccessRight would return the host's own stored values, so there is
    // nothing new to write back.
    if (!m_host || !m_permissions || !m_permissions->HasServiceRights())
        return;
    const bool chat = HasAccessRight(AccessRight::ChatAccess);
    const bool sms = HasAccessRight(AccessRight::SmsMailingAccess);
    if (chat != m_host->chatAvailable() || sms != m_host->smsMailingAvailable())
        m_host->storeServiceAvailability(chat, sms);
}

void AppUserAccessRights::Print() const
{
    static const std::pair<const char *, AccessRight> labels[] = {
        { " Balance View :", AccessRight::BalanceView },
        { " Balance Replenishment :", AccessRight::BalanceReplenishment },
        { " Call Record Listening :", AccessRight::CallRecordListening },
        { " Call Record Manager :", AccessRight::CallRecordManager },
        { " Avatar Change :", AccessRight::AvatarChange },
        { " Receiving Call Means Change :", AccessRight::ReceivingCallMeansChange },
        { " Outgiong Number Change :", AccessRight::OutgoingNumberChange },
        { " External Address book view :", AccessRight::ExternalAddressBookView },
        { " External Address book edit:", AccessRight::ExternalAddressBookEdit },
        { " External Address book delete:", AccessRight::ExternalAddressBookDelete },
        { " Paid services access:", AccessRight::PaidServicesAccess },
        { " Promo add profile show:", AccessRight::PromoAddProfileShow },
        { " Chat access:", AccessRight::ChatAccess },
        { " SMS mailing access:", AccessRight::SmsMailingAccess },
    };
    QString text;
    // A right with no entry prints 0, even where HasAccessRight would take its answer from the
    // host.
    for (const auto &[label, right] : labels)
        text += QLatin1Char('\n') + QLatin1String(label) +
            QString::number(int(m_rights.value(key(right), false)));
    LOG_DEBUG() << text;
}

} // namespace ks::login
