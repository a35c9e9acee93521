#include "services/weblinks.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

namespace ks::links {

namespace {

// Deployment values: the personal-account site and the maker's website.
const char PersonalAccountSite[] = "https://my.kavro.example";
const char MakerSite[] = "https://www.kavro.example";

} // namespace

QString PersonalAccountRedirectUrl(const QString &controller, const QString &action)
{
    QUrl url(QString::fromLatin1(PersonalAccountSite));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("redirect_controller"), controller);
    query.addQueryItem(QStringLiteral("redirect_action"), action);
    url.setQuery(query);
    return url.toString();
}

QString BalanceRechargeUrl()
{
    return QString::fromLatin1(PersonalAccountSite) + QStringLiteral("/recharges");
}

QString PersonalAccountRechargesUrl()
{
    return PersonalAccountRedirectUrl(QStringLiteral("recharges"), QStringLiteral("index"));
}

QString CallRecordingProductUrl()
{
    return QString::fromLatin1(MakerSite) +
        QStringLiteral("/products/vpbx/features/call-recording/?utm_source=ks");
}

QString CallRecordingSettingsUrl()
{
    return PersonalAccountRedirectUrl(QStringLiteral("call-recording"), QStringLiteral("overview"));
}

} // namespace ks::links
