#include "libks/login/loginutils.h"

#include <QtCore/QRegularExpression>

#include "libks/login/login.h"

#include <common/tools/sipid.h>
#include <kschat/iservicestatus.h>
#include <kschat/isession.h>

namespace ks::login {

namespace {

QRegularExpression WholeText(const QString &pattern, bool caseInsensitive = true)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
        caseInsensitive ? QRegularExpression::CaseInsensitiveOption
                        : QRegularExpression::NoPatternOption);
}

bool Matches(const QRegularExpression &expression, const QString &text)
{
    return expression.match(text).hasMatch();
}

/// "[...]" of the characters, each escaped but letters, digits and "_".
QRegularExpression CharacterClass(const QString &characters)
{
    QString escaped;
    for (const QChar c : characters) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
        if (!plain)
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QRegularExpression(QLatin1Char('[') + escaped + QLatin1Char(']'));
}

struct PasswordClasses
{
    QRegularExpression lower { QStringLiteral("[a-z]") };
    QRegularExpression upper { QStringLiteral("[A-Z]") };
    QRegularExpression digit { QStringLiteral("[0-9]") };
    QRegularExpression special { CharacterClass(
        QStringLiteral("!@#$%^&*()-_+{}[]|\\:;<>,./~`\"'=?") + QChar(0x2116)) };
};

} // namespace

LoginUtils *LoginUtils::instance()
{
    static LoginUtils *const utils = new LoginUtils;
    return utils;
}

LoginUtils::UserIdType LoginUtils::ParseUserIdType(const QString &userId) const
{
    static const QRegularExpression phone =
        WholeText(QStringLiteral(R"(((?:\+)?(?:[-()]*[0-9]){5,})(:([1-9][0-9]{0,4}))?)"));
    static const QRegularExpression email = WholeText(QStringLiteral(
        "([-a-zа-я0-9_.]+@(?:[-a-zа-я0-9_]+\\.)+[-a-zа-я0-9_]+)(:([1-9][0-9]{0,4}))?"));
    static const QRegularExpression vpbxLogin =
        WholeText(QStringLiteral(R"(\d+/.*(:([1-9][0-9]{0,4}))?)"));
    if (tools::sip::SipId::KavroSipIDRegExp().exactMatch(userId))
        return UserIdType_SipId;
    if (Matches(phone, userId))
        return UserIdType_Phone;
    if (Matches(email, userId))
        return UserIdType_EMail;
    if (Matches(vpbxLogin, userId))
        return UserIdType_VpbxLogin;
    return UserIdType_Unknown;
}

bool LoginUtils::IsPasswordValid(
    const QString &password, int minLength, int maxLength, const QString &prohibited) const
{
    static const PasswordClasses classes;
    if (password.size() < minLength || password.size() > maxLength)
        return false;
    if (!prohibited.isEmpty() && password.contains(CharacterClass(prohibited)))
        return false;
    return password.contains(classes.lower) && password.contains(classes.upper) &&
        password.contains(classes.digit) && password.contains(classes.special);
}

bool LoginUtils::IsPersonalAccountValid(const QString &persAcc) const
{
    static const QRegularExpression account = WholeText(QStringLiteral(R"(16[5-9]\d{5})"));
    return Matches(account, persAcc);
}

namespace {
bool Allowed(const Login *login, AccessRight right)
{
    return login && login->HasAccessRight(right);
}
} // namespace

bool IsBalanceViewAllowed(const Login *login)
{
    return Allowed(login, AccessRight::BalanceView);
}
bool IsBalanceReplenishmentAllowed(const Login *login)
{
    return Allowed(login, AccessRight::BalanceReplenishment);
}
bool IsCallRecordListeningAllowed(const Login *login)
{
    return Allowed(login, AccessRight::CallRecordListening);
}
bool IsCallRecordManagerAllowed(const Login *login)
{
    return Allowed(login, AccessRight::CallRecordManager);
}
bool IsReceivingCallMeansChangeAllowed(const Login *login)
{
    return Allowed(login, AccessRight::ReceivingCallMeansChange);
}
bool IsOutgoingNumberChangeAllowed(const Login *login)
{
    return Allowed(login, AccessRight::OutgoingNumberChange);
}
bool IsFaxCreationAllowed(const Login *login)
{
    return Allowed(login, AccessRight::FaxCreation);
}
bool IsExternalAddressBookViewAllowed(const Login *login)
{
    return Allowed(login, AccessRight::ExternalAddressBookView);
}
bool IsExternalAddressBookEditAllowed(const Login *login)
{
    return Allowed(login, AccessRight::ExternalAddressBookEdit);
}
bool IsExternalAddressBookDeleteAllowed(const Login *login)
{
    return Allowed(login, AccessRight::ExternalAddressBookDelete);
}
bool IsPaidServicesAccessAllowed(const Login *login)
{
    return Allowed(login, AccessRight::PaidServicesAccess);
}
bool IsPromoAddProfileShowAllowed(const Login *login)
{
    return Allowed(login, AccessRight::PromoAddProfileShow);
}
bool IsChatAccessAllowed(const Login *login)
{
    return Allowed(login, AccessRight::ChatAccess);
}
bool IsSmsMailingAccessAllowed(const Login *login)
{
    return Allowed(login, AccessRight::SmsMailingAccess);
}

bool IsCallRecordPromoAllowed(const Login *login)
{
    const ks::chat::ISessionPtr session = login ? login->GetChatSession() : nullptr;
    if (!session)
        return false;
    const ks::chat::IServiceStatusPtr status = session->GetServiceStatus();
    return status && status->GetStatus(QStringLiteral("0")) == 2;
}

} // namespace ks::login
