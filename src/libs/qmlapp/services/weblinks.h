#pragma once

#include <QtCore/QString>

// The web pages the call card and the balance open in the user's browser. Every address is
// https.
namespace ks::links {

/// The personal-account site's root with the redirect query "redirect_controller" and
/// "redirect_action", in this order.
QString PersonalAccountRedirectUrl(const QString &controller, const QString &action);
/// The personal account's fixed top-up page.
QString BalanceRechargeUrl();
/// The personal account's top-up page through its redirect (an auth ticket is added to it).
QString PersonalAccountRechargesUrl();
/// The product page of call recording.
QString CallRecordingProductUrl();
/// The personal account's call-recording settings through its redirect.
QString CallRecordingSettingsUrl();

} // namespace ks::links
