#pragma once

#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace tools::web {

/// The service's web addresses chosen by the locale of a SIP identifier's host.
class KSCOMMON_EXPORT Web
{
public:
    enum Locale {
        Default = 0,
        Ru = 1,
        Eu = 2,
    };

    /// Ru for a host ending with ".ru", Eu for ".eu" (case-sensitive; a port hides it).
    static Locale GetLocale(const QString &sipId);
    /// ruUrl for the Ru locale, otherwise otherUrl.
    static QString GetUrl(const QString &sipId, const QString &ruUrl, const QString &otherUrl);
    /// The service's integration address for the identifier's locale.
    static QString GetWebServisesUrl(const QString &sipId);
};

} // namespace tools::web
