/*
 * Plain values that CAccount copies, then turns into the stack's account record.
 */
#pragma once

#include <QtCore/QString>

#include <useragent/kuaexport.h>

namespace KUA {

/// Parameters of one SIP account.
struct KUA_EXPORT AccountParams
{
    quint32 registrationExpires = 0;
    quint32 secondTimerValue = 0;
    quint32 thirdTimerValue = 0;
    QString userName;
    QString password;
    QString registrar;
    QString domain;
    QString outboundProxy;
    QString displayText;
    QString spareText;
    quint8 transportOption = 0;
    // CAccount::SetParams caps both ends at 65535 and orders them: 7000 and 5000 become 5000 and
    // 7000.
    quint32 localPortFirst = 0;
    quint32 localPortLast = 0;
    quint8 secondOption = 0;
    quint32 keepAliveInterval = 0;
    quint8 accountOption = 0;
};

} // namespace KUA
