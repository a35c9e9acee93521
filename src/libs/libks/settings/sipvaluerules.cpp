/*
 * Clamps or maps stored SIP and sound settings to values for the engine. The functions are pure
 * and independent of each other: out-of-range input gives a default instead of an error.
 */
#include "libks/settings/sipvaluerules.h"

namespace ks::settings::sipvalues {

namespace {

bool isPort(int port)
{
    return port >= 1024 && port <= 65535;
}

constexpr int kDefaultSipBegin = 5080;
constexpr int kDefaultRtpBegin = 10000;
constexpr int kLastPort = 65535;
constexpr int kStunServerLength = 500;

} // namespace

int DtmfMode(int dtmfType)
{
    return dtmfType == 2 ? 2 : 0;
}

// Type 0 or 7, for example, gives 2.
int LocalPortType(int type)
{
    return type == 1 || type == 2 ? type : 2;
}

int JitterBuffer(int type, int fixedSize)
{
    if (type != 2)
        return -1;
    // The narrowing to 16 bits comes before the checks, so a stored -1 arrives as 65535 and
    // selects the adaptive buffer.
    const auto size = static_cast<quint16>(fixedSize);
    if (size == 65535)
        return -1;
    // 40 to 999 passes unchanged; 1000 or 0 gives 200.
    return size >= 40 && size <= 999 ? size : 200;
}

quint8 DtmfPayload(int payload)
{
    // Values wrap to 16 bits first: 200 becomes 96, while -1 becomes 65535, skips the replacement
    // and leaves as 255.
    auto value = static_cast<quint16>(payload);
    if (value >= 128 && value <= 65534)
        value = 96;
    return static_cast<quint8>(value & 0xFF);
}

int RegistrationExpires(int seconds)
{
    return seconds < 120 || seconds > 7200 ? 180 : seconds;
}

int KeepAliveInterval(bool enabled, int seconds)
{
    if (!enabled)
        return 0;
    // -1 passes through as a special value. An enabled 0 becomes 20, so 0 is returned only for the
    // disabled case.
    return (seconds >= 5 && seconds <= 300) || seconds == -1 ? seconds : 20;
}

QPair<int, int> SipPortRange(int begin, int end)
{
    if (!isPort(begin) && begin != -1)
        begin = kDefaultSipBegin;
    if (isPort(begin)) {
        if (!((isPort(end) && end >= begin) || end == -1))
            end = kLastPort;
    } else if (!(isPort(end) || end == -1)) {
        end = kLastPort;
    }
    // Begin 6000 with end 5000 has become 6000 to 65535 by now. A -1 at either end got through the
    // steps above, but here it yields the full default pair.
    if (!isPort(begin) || !isPort(end) || begin > end)
        return { kDefaultSipBegin, kLastPort };
    return { begin, end };
}

QPair<int, int> RtpPortRange(int begin, int end)
{
    if (!isPort(begin))
        begin = kDefaultRtpBegin;
    // Compared with the already corrected begin: 80 and 9000 give 10000 and 65535.
    if (!isPort(end) || end < begin)
        end = kLastPort;
    return { begin, end };
}

int ToneLocale(int locale)
{
    switch (locale) {
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

QList<int> EngineTones(int tone)
{
    switch (tone) {
    case 1:
        return { 2 };
    case 2:
        return { 9 };
    case 3:
        return { 10 };
    case 4:
        return { 8 };
    case 5:
        return { 4 };
    case 6:
        return { 5 };
    case 7:
        return { 0, 1 };
    case 8:
        return { 6 };
    default:
        return { 11 };
    }
}

QString StunServer(bool enabled, const QString &server, int port)
{
    QString text;
    if (enabled && !server.isEmpty() && port > 0)
        text = QStringLiteral("%1:%2").arg(server).arg(port);
    return text.left(kStunServerLength);
}

QString ExpandUserAgent(const QString &userAgentTemplate, const QString &productType,
    const QString &version, const QString &macAddress)
{
    QString device = productType;
    if (device == QLatin1String("windows"))
        device = QStringLiteral("Windows");
    else if (device == QLatin1String("osx") || device == QLatin1String("macos"))
        device = QStringLiteral("MAC");
    QString text = userAgentTemplate;
    // Replacements run in sequence over the whole text, so a placeholder inside an inserted device
    // or version is expanded too.
    text.replace(QLatin1String("{device}"), device);
    text.replace(QLatin1String("{ver}"), version);
    text.replace(QLatin1String("{mac}"), macAddress);
    return text;
}

} // namespace ks::settings::sipvalues
