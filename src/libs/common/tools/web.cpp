/*
 * Picks one of two service addresses, or one of two supplied by the caller, from the ending of the
 * host in a SIP identifier.
 */
#include "common/tools/web.h"

#include "common/tools/sipid.h"

namespace tools::web {

namespace {

// Deployment values: the service's Russian and international sites.
const char kRuWebServices[] = "https://www.kavro.ru/integration/ksolvek";
const char kWebServices[] = "https://www.kavro.com/integration/ksolvek";

} // namespace

Web::Locale Web::GetLocale(const QString &sipId)
{
    QString user;
    QString host;
    QString name;
    tools::sip::SipId::ParseURI(sipId, user, host, name);
    if (host.endsWith(QLatin1String(".ru")))
        return Ru;
    if (host.endsWith(QLatin1String(".eu")))
        return Eu;
    return Default;
}

QString Web::GetUrl(const QString &sipId, const QString &ruUrl, const QString &otherUrl)
{
    return GetLocale(sipId) == Ru ? ruUrl : otherUrl;
}

// Only the Ru locale has its own site here; Eu and Default share the international address.
QString Web::GetWebServisesUrl(const QString &sipId)
{
    return QString::fromLatin1(GetLocale(sipId) == Ru ? kRuWebServices : kWebServices);
}

} // namespace tools::web
