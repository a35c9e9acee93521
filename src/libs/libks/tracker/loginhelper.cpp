/*
 * Reports the steps of a sign-in, with its memory kept in two common parameters of the tracker.
 * Starting a sign-in clears the success mark, and LoginSuccess sets it again after reporting.
 */
#include "libks/tracker/loginhelper.h"

#include <QtCore/QJsonObject>

#include "libks/tracker/itrackerservice.h"

namespace ks::tracker::helper {

namespace {

const QString Category = QStringLiteral("login");
const QString AuthType = QStringLiteral("AuthType");
const QString IsAuthSuccess = QStringLiteral("IsAuthSuccess");
constexpr int PasswordAuth = 1;

} // namespace

void LoginSignInPassword(ITrackerService *tracker)
{
    if (!tracker)
        return;
    // Set before the event, so that the event already carries the new type.
    tracker->SetCommonParameter(AuthType, PasswordAuth);
    tracker->SetCommonParameter(IsAuthSuccess, QVariant());
    tracker->SendEvent(Category, QStringLiteral("LoginSignInPass"));
}

void LoginLdap(ITrackerService *tracker)
{
    if (!tracker)
        return;
    tracker->SendEvent(Category, QStringLiteral("LoginLDAP"));
    tracker->SetCommonParameter(IsAuthSuccess, QVariant());
}

void LoginSuccess(ITrackerService *tracker, const QString &account)
{
    // A parameter that was never set reads as false, so the first success passes.
    if (!tracker || tracker->CommonParameter(IsAuthSuccess).toBool())
        return;
    if (tracker->CommonParameter(AuthType).toInt() == PasswordAuth) {
        tracker->SendEvent(Category, QStringLiteral("LoginSuccessPass"));
        const QJsonObject record { { QStringLiteral("value_account"), account },
            { QStringLiteral("login_type"), QStringLiteral("auth_by_pass") } };
        tracker->PushStat(QStringLiteral("logins"), record, false);
    }
    // Marked last: the success event itself goes out without the mark, and later calls stop at the
    // check above.
    tracker->SetCommonParameter(IsAuthSuccess, true);
}

} // namespace ks::tracker::helper
