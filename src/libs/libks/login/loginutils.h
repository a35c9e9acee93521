#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::login {

class Login;

/// What the login pages ask about the texts the user types: the kind of user identifier, the
/// password rules and personal-account numbers.
class LIBKS_EXPORT LoginUtils : public QObject
{
    Q_OBJECT

public:
    enum UserIdType {
        UserIdType_Phone,
        UserIdType_EMail,
        UserIdType_SipId,
        UserIdType_VpbxLogin,
        UserIdType_Unknown
    };
    Q_ENUM(UserIdType)

    /// The process-wide instance, made on first use; the application owns it.
    static LoginUtils *instance();

    Q_INVOKABLE ks::login::LoginUtils::UserIdType ParseUserIdType(const QString &userId) const;
    Q_INVOKABLE bool IsPasswordValid(
        const QString &password, int minLength, int maxLength, const QString &prohibited) const;
    /// A personal-account number, which is refused as a login name.
    Q_INVOKABLE bool IsPersonalAccountValid(const QString &persAcc) const;

private:
    LoginUtils() = default;
};

// One access-right question each, asked of the login object's access rights; false without
// a login object.
LIBKS_EXPORT bool IsBalanceViewAllowed(const Login *login);
LIBKS_EXPORT bool IsBalanceReplenishmentAllowed(const Login *login);
LIBKS_EXPORT bool IsCallRecordListeningAllowed(const Login *login);
LIBKS_EXPORT bool IsCallRecordManagerAllowed(const Login *login);
LIBKS_EXPORT bool IsReceivingCallMeansChangeAllowed(const Login *login);
LIBKS_EXPORT bool IsOutgoingNumberChangeAllowed(const Login *login);
LIBKS_EXPORT bool IsFaxCreationAllowed(const Login *login);
LIBKS_EXPORT bool IsExternalAddressBookViewAllowed(const Login *login);
LIBKS_EXPORT bool IsExternalAddressBookEditAllowed(const Login *login);
LIBKS_EXPORT bool IsExternalAddressBookDeleteAllowed(const Login *login);
LIBKS_EXPORT bool IsPaidServicesAccessAllowed(const Login *login);
LIBKS_EXPORT bool IsPromoAddProfileShowAllowed(const Login *login);
LIBKS_EXPORT bool IsChatAccessAllowed(const Login *login);
LIBKS_EXPORT bool IsSmsMailingAccessAllowed(const Login *login);
/// The chat service offers call recording as a promotion (its service 0 in status 2).
LIBKS_EXPORT bool IsCallRecordPromoAllowed(const Login *login);

} // namespace ks::login
