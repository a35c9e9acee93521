/*
 * Reports the steps of a sign-in as usage events and keeps its kind and success in the tracker's
 * common parameters, since these functions hold no state; with a null tracker they do nothing.
 */
#include "libks/app/logintracking.h"

#include "libks/app/itrackerservice.h"

namespace ks::app::tracking {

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

void LoginSuccess(ITrackerService *tracker)
{
    // An unset IsAuthSuccess reads as false, so the first success passes and repeats are dropped
    // until a new sign-in clears it.
    if (!tracker || tracker->CommonParameter(IsAuthSuccess).toBool())
        return;
    if (tracker->CommonParameter(AuthType).toInt() == PasswordAuth)
        tracker->SendEvent(Category, QStringLiteral("LoginSuccessPass"));
    tracker->SetCommonParameter(IsAuthSuccess, true);
}

} // namespace ks::app::tracking
