/*
 * Builds the web addresses the client opens from site constants and page paths or queries. Simple
 * pages are concatenated by LinksAt, while those with separate parameters go through QUrl and
 * QUrlQuery, which keep the parameters in the order they were added. Personal-account pages come
 * in two forms: a direct path, or the site root with a redirect controller and action in its
 * query. The functions share only constants and do not validate their arguments.
 */
#include "libks/webservices/weblinks.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

namespace ks::links {

namespace {

// Deployment values: the personal-account site, the maker's website (also over http for the
// shop), the provider's SIP domain and the mobile application's store entries.
const char kLinksPersonalAccountSite[] = "https://my.kavro.example";
const char kLinksMakerSite[] = "https://www.kavro.example";
const char kLinksMakerShopSite[] = "http://www.kavro.example";
const char kLinksSipDomain[] = "sip.kavro.example";
const char kLinksAppStoreSite[] = "https://apps.apple.com";
const char kLinksAppStoreApp[] = "kavro-solvek/id1234567890";
const char kLinksGooglePlaySite[] = "https://play.google.com";
const char kLinksAndroidPackage[] = "com.kavrotele.ksolvek";

// Inserts no separator and encodes nothing: site must not end in a slash, and path must begin with
// one and may carry a ready query such as ?utm_source=ks.
QString LinksAt(const char *site, const QString &path)
{
    return QString::fromLatin1(site) + path;
}

} // namespace

// PersonalAccountMembersUrl, for instance, gets the query
// redirect_controller=members&redirect_action=index, set directly on the root, which has no path.
QString PersonalAccountRedirectUrl(const QString &controller, const QString &action)
{
    QUrl url(QString::fromLatin1(kLinksPersonalAccountSite));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("redirect_controller"), controller);
    query.addQueryItem(QStringLiteral("redirect_action"), action);
    url.setQuery(query);
    return url.toString();
}

QString LoginHelpUrl()
{
    return LinksAt(kLinksMakerSite, QStringLiteral("/support/client/login-data/"));
}

QString PersonalAccountMembersUrl()
{
    return PersonalAccountRedirectUrl(QStringLiteral("members"), QStringLiteral("index"));
}

QString BalanceRechargeUrl()
{
    return LinksAt(kLinksPersonalAccountSite, QStringLiteral("/recharges"));
}

QString CallRecordingProductUrl()
{
    return LinksAt(
        kLinksMakerSite, QStringLiteral("/products/vpbx/features/call-recording/?utm_source=ks"));
}

// The application constant already holds a name and an id separated by a slash, so it fills the
// last two path segments.
QString AppStoreUrl()
{
    return LinksAt(
        kLinksAppStoreSite, QStringLiteral("/ru/app/") + QLatin1String(kLinksAppStoreApp));
}

QString GooglePlayUrl()
{
    QUrl url(LinksAt(kLinksGooglePlaySite, QStringLiteral("/store/apps/details")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), QLatin1String(kLinksAndroidPackage));
    query.addQueryItem(QStringLiteral("hl"), QStringLiteral("ru"));
    url.setQuery(query);
    return url.toString();
}

// Uses a direct path, where PersonalAccountMembersUrl goes through the redirect query.
QString MembersPageUrl()
{
    return LinksAt(kLinksPersonalAccountSite, QStringLiteral("/members/index"));
}

QString NumbersShopUrl()
{
    return LinksAt(kLinksMakerShopSite, QStringLiteral("/shop/numbers"));
}

QString ClientProductUrl()
{
    return LinksAt(kLinksMakerSite, QStringLiteral("/products/vpbx/features/kavro-solvek"));
}

QString ConferenceRoomsProductUrl()
{
    return LinksAt(
        kLinksMakerSite, QStringLiteral("/products/vpbx/features/conference-rooms/?utm_source=ks"));
}

QString DefaultSipDomain()
{
    return QString::fromLatin1(kLinksSipDomain);
}

QString CallRecordingSettingsUrl()
{
    return PersonalAccountRedirectUrl(QStringLiteral("call-recording"), QStringLiteral("overview"));
}

QString ConferenceRoomsUrl()
{
    return PersonalAccountRedirectUrl(QStringLiteral("conference"), QStringLiteral("rooms"));
}

QString BuyNumberUrl(const QString &productId)
{
    QUrl url(NumbersShopUrl());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("utm_source"), QStringLiteral("ks"));
    // For product 42 the query is utm_source=ks&productId=42; an empty id leaves only utm_source,
    // so no blank parameter is sent.
    if (!productId.isEmpty())
        query.addQueryItem(QStringLiteral("productId"), productId);
    url.setQuery(query);
    return url.toString();
}

QString RechargesRedirectUrl()
{
    return PersonalAccountRedirectUrl(QStringLiteral("recharges"), QStringLiteral("index"));
}

QString AdditionalSettingsSmsUrl()
{
    return PersonalAccountRedirectUrl(QStringLiteral("additional-settings"), QStringLiteral("sms"));
}

} // namespace ks::links
