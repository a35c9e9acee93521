#include "libks/webpreview/impl/addressguard.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHostInfo>

#include <atomic>

#include "libks/webpreview/impl/testhooks.h"

namespace ks::webpreview {

namespace {

std::atomic<bool> g_guardLoopbackAllowed { false };
std::atomic<int> g_guardFetchTimeout { 10 };

bool IsPublicIpv4(quint32 ip)
{
    const auto in = [ip](quint32 network, int bits) {
        const quint32 mask = bits == 0 ? 0 : ~quint32(0) << (32 - bits);
        return (ip & mask) == network;
    };
    if (in(0x7f000000, 8)) // 127/8 loopback
        return g_guardLoopbackAllowed;
    return !(in(0x00000000, 8) // "this network", 0.0.0.0 included
        || in(0x0a000000, 8) // 10/8
        || in(0xac100000, 12) // 172.16/12
        || in(0xc0a80000, 16) // 192.168/16
        || in(0xa9fe0000, 16) // 169.254/16 link-local
        || in(0xe0000000, 4) // 224/4 multicast
        || ip == 0xffffffff);
}

} // namespace

namespace testing {

void SetLoopbackAllowed(bool allowed)
{
    g_guardLoopbackAllowed = allowed;
}

bool IsLoopbackAllowed()
{
    return g_guardLoopbackAllowed;
}

void SetFetchTimeout(int seconds)
{
    g_guardFetchTimeout = seconds;
}

int FetchTimeout()
{
    return g_guardFetchTimeout;
}

} // namespace testing

bool IsPublicAddress(const QHostAddress &address)
{
    if (address.isNull())
        return false;
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4); // IPv4-mapped IPv6 too
    if (isV4)
        return IsPublicIpv4(v4);
    if (address.protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    if (address.isLoopback())
        return g_guardLoopbackAllowed;
    const Q_IPV6ADDR ip = address.toIPv6Address();
    bool unspecified = true;
    for (int i = 0; i < 16; ++i)
        unspecified = unspecified && ip[i] == 0;
    if (unspecified)
        return false;
    const quint8 first = ip[0];
    const quint8 second = ip[1];
    if (first == 0xff) // multicast
        return false;
    if ((first & 0xfe) == 0xfc) // fc00::/7 unique local
        return false;
    if (first == 0xfe && (second & 0xc0) == 0x80) // fe80::/10 link-local
        return false;
    if (first == 0xfe && (second & 0xc0) == 0xc0) // fec0::/10 old site-local
        return false;
    return true;
}

void CheckPublicHost(const QUrl &url, QObject *context, std::function<void(bool)> done)
{
    const QString host = url.host();
    if (host.isEmpty()) {
        done(false);
        return;
    }
    QHostInfo::lookupHost(host, context, [done](const QHostInfo &info) {
        const QList<QHostAddress> addresses = info.addresses();
        bool allowed = info.error() == QHostInfo::NoError && !addresses.isEmpty();
        for (const QHostAddress &address : addresses)
            allowed = allowed && IsPublicAddress(address);
        done(allowed);
    });
}

} // namespace ks::webpreview
