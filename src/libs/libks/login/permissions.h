#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "libks/libks_export.h"

namespace ks::chat {
class IPermissions;
}

namespace ks::login {

/// The virtual PBX's permission names (the keys are sent as they stand, spelling included)
/// and one evaluation of them against the chat session's permission set.
class LIBKS_EXPORT Permissions : public QObject
{
    Q_OBJECT

public:
    enum Permission {
        sip_accounts_access,
        dct_reports_view,
        dct_widgets_view_edit_del,
        dct_widgets_create,
        dct_full_access,
        sct_full_access,
        members_dct_widgets,
        tariff_change,
        groupscard_change_algoritm,
        groupscard_edit_operator,
        groupscard_edit_groups,
        memberscard_change_algoritm,
        memberscard_add_reception,
        memberscard_change_number,
        memberscard_change_access,
        memberscard_edit_members,
        groups_edit_list,
        groups_edit_members,
        groups_view_card,
        groups_view_list,
        members_edit_list,
        members_view_card,
        members_view_list,
        apivpbx_settings_access,
        services_settings_access,
        conference_rooms_access,
        conference_settings_access,
        voicemessages_settings_access,
        security_roles_manage,
        security_actionslog_access,
        security_settings_access_manage,
        security_settings_sip_manage,
        paid_services_access,
        feedback_access,
        faxmail_messages_manage,
        faxmail_messages_access,
        fax_mass_can_create,
        fax_can_create,
        info_expenses_view,
        info_balance_view,
        finance_notifications_access,
        finance_requisites_access,
        finance_autopayment_access,
        finance_recharges_access,
        finance_payments_access,
        finance_costs_access,
        finance_invoices_access,
        fwd_schema_activate,
        sip_safety_manage,
        sip_settings_manage,
        sip_accounts_manage,
        sip_account_pwd_access,
        sip_domains_manage,
        additional_settings,
        fwd_setting_change,
        fwd_schema_access,
        fwd_schema_change,
        fwd_schema_view,
        webphone_access,
        callcentre_access,
        monitoring_access,
        analytics_access,
        tools_black_white_access,
        tools_ani_routing_access,
        tools_waiting_answer_access,
        recording_settings_manage,
        recording_settings_access,
        recording_rules_manage,
        recording_rules_access,
        recording_records_manage,
        recording_records_access,
        members_supervisor_groups,
        line_transfer_access,
        line_settings_access,
        line_numbers_sip_uac_manage,
        line_numbers_widget_manage,
        line_numbers_can_bye,
        line_numbers_access,
        call_export,
        call_view,
        members_edit_avatar,
        addressbook_access,
        addressbook_can_create,
        addressbook_can_delete,
        zavez_solvek_sms,
        zavez_solvek_chat
    };
    Q_ENUM(Permission)

    explicit Permissions(const QSharedPointer<ks::chat::IPermissions> &set);
    ~Permissions() override;

    /// Whether the set grants the permission; false without a set.
    bool HasPermission(Permission permission) const;
    static QString Name(Permission permission);

private:
    QSharedPointer<ks::chat::IPermissions> m_set;
};

} // namespace ks::login
