#pragma once

#include <QtCore/QString>

#include "libks/libks_export.h"

// The web pages the client opens in the user's browser and the provider's SIP domain. Every
// address is https but the number shop's, which the maker serves over plain http.
namespace ks::links {

/// The personal-account site's root with the query "redirect_controller", "redirect_action",
/// in this order.
LIBKS_EXPORT QString PersonalAccountRedirectUrl(const QString &controller, const QString &action);

LIBKS_EXPORT QString LoginHelpUrl();
LIBKS_EXPORT QString PersonalAccountMembersUrl();
/// The personal account's fixed top-up page.
LIBKS_EXPORT QString BalanceRechargeUrl();
LIBKS_EXPORT QString CallRecordingProductUrl();
LIBKS_EXPORT QString AppStoreUrl();
LIBKS_EXPORT QString GooglePlayUrl();
LIBKS_EXPORT QString MembersPageUrl();
LIBKS_EXPORT QString NumbersShopUrl();
LIBKS_EXPORT QString ClientProductUrl();
/// The product page of the conference rooms, for a user who has not connected them.
LIBKS_EXPORT QString ConferenceRoomsProductUrl();
/// A bare domain name, no scheme.
LIBKS_EXPORT QString DefaultSipDomain();
LIBKS_EXPORT QString CallRecordingSettingsUrl();
LIBKS_EXPORT QString ConferenceRoomsUrl();
/// The number shop with "utm_source" and, for a non-empty id, "productId".
LIBKS_EXPORT QString BuyNumberUrl(const QString &productId);
/// The personal account's top-up page through its redirect.
LIBKS_EXPORT QString RechargesRedirectUrl();
LIBKS_EXPORT QString AdditionalSettingsSmsUrl();

} // namespace ks::links
