#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include "libks/libks_export.h"

/// The rules that bring each stored SIP or sound value into the range the engine takes.
namespace ks::settings::sipvalues {

/// Engine DTMF mode: 2 for in-band, else 0 (RFC 2833; INFO and unknown values count as it).
LIBKS_EXPORT int DtmfMode(int dtmfType);
/// 1 static or 2 dynamic; anything else counts as dynamic.
LIBKS_EXPORT int LocalPortType(int type);
/// -1 for an adaptive buffer (type 1, or an unknown type), else the fixed size in ms.
LIBKS_EXPORT int JitterBuffer(int type, int fixedSize);
LIBKS_EXPORT quint8 DtmfPayload(int payload);
LIBKS_EXPORT int RegistrationExpires(int seconds);
/// 0 when keep-alive is off.
LIBKS_EXPORT int KeepAliveInterval(bool enabled, int seconds);
LIBKS_EXPORT QPair<int, int> SipPortRange(int begin, int end);
LIBKS_EXPORT QPair<int, int> RtpPortRange(int begin, int end);
/// The tone generator's locale (0 ru, 1 uk, 2 us) of a stored ToneLocale.
LIBKS_EXPORT int ToneLocale(int locale);
/// The tone generator's tones that one stored call tone stands for.
LIBKS_EXPORT QList<int> EngineTones(int tone);
/// "host:port", or empty (STUN off), at most 500 characters.
LIBKS_EXPORT QString StunServer(bool enabled, const QString &server, int port);
/// The user-agent template with "{device}", "{ver}" and "{mac}" filled in.
LIBKS_EXPORT QString ExpandUserAgent(const QString &userAgentTemplate, const QString &productType,
    const QString &version, const QString &macAddress);

} // namespace ks::settings::sipvalues
