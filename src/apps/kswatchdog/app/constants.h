#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "ksidentity/identity.h"

namespace ks::watchdog {

/// The product's short name, in the User-Agent, the device id and the analytics.
inline QString ProductShortName()
{
    return QStringLiteral(KS_PRODUCT_NAME);
}

inline QString CompanyName()
{
    return QStringLiteral(KS_COMPANY_NAME);
}

/// The build's version ("5.15.1").
QString ProductVersion();

inline QString AnalyticsApplicationId()
{
    return QStringLiteral("com.kavrotele.ksolvek.desktop");
}

/// The system's analytics API key, fixed when the program is built.
QString AnalyticsApiKey();

/// The marker of a running watchdog that the installer and the updater test; the user id is
/// appended to both keys so that the users of one machine do not see each other's watchdog.
inline QString MarkerSemaphoreKey()
{
    return QStringLiteral(KS_WATCHDOG_SEMAPHORE_KEY);
}

inline QString MarkerSharedMemoryKey()
{
    return QStringLiteral(KS_WATCHDOG_SEGMENT_KEY);
}

/// Product ids for which the send-report dialog has no throttle and no minimum description.
QStringList ThrottleExemptProductIds();

/// The contact address a report asks for.
inline QString EmailPattern()
{
    return QString::fromUtf8(
        "[a-zA-Z0-9.!#$%&\u2019*+/=?^_`{|}~-]+@[a-zA-Z0-9-]+.(?:\\.[a-zA-Z0-9-]+)+");
}

/// The report server when the client's settings name none.
QString DefaultUploadUrl();

/// The client program's file name in the installation folder, the only program the watchdog
/// starts again after clearing data.
inline QString ClientProgramName()
{
    return QStringLiteral("kavro-solvek");
}

} // namespace ks::watchdog
