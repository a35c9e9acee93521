/*
 * Sorts IP addresses into public and refused ranges, and resolves a URL's host to one address a
 * fetch may connect to. CheckPublicHost gets the address list from the fixed test table or from
 * DNS, runs each entry through IsPublicAddress and passes the result to its callback; PinnedUrl
 * then puts that address in the URL. IPv6 forms that embed an IPv4 address are judged by the IPv4
 * table. The loopback switch, the fetch limits and the fixed host table are process-wide state,
 * set through the testing functions.
 */
#include "libks/webpreview/impl/addressguard.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QHostInfo>

#include <atomic>

#include "libks/webpreview/impl/testhooks.h"

namespace ks::webpreview {

namespace {

std::atomic<bool> g_guardLoopbackAllowed { false };
// The timeout is in seconds, while the deadline below is in milliseconds.
std::atomic<int> g_guardFetchTimeout { 10 };
std::atomic<int> g_guardFetchDeadline { 30000 };

bool IsPublicIpv4(quint32 ip)
{
    const auto in = [ip](quint32 network, int bits) {
        // Shifting a 32-bit value by 32 is undefined in C++, hence the separate case for zero
        // bits.
        const quint32 mask = bits == 0 ? 0 : ~quint32(0) << (32 - bits);
        return (ip & mask) == network;
    };
    // Loopback is tested apart from the list below because it is the one IPv4 range a switch can
    // open.
    if (in(0x7f000000, 8)) // 127/8 loopback
        return g_guardLoopbackAllowed;
    return !(in(0x00000000, 8) // "this network", 0.0.0.0 included
        || in(0x0a000000, 8) // 10/8
        || in(0x64400000, 10) // 100.64/10 carrier-grade NAT
        || in(0xa9fe0000, 16) // 169.254/16 link-local
        || in(0xac100000, 12) // 172.16/12
        || in(0xc0000000, 24) // 192.0.0/24 protocol assignments
        || in(0xc0000200, 24) // 192.0.2/24 documentation
        || in(0xc0586300, 24) // 192.88.99/24 6to4 relay
        || in(0xc0a80000, 16) // 192.168/16
        || in(0xc6120000, 15) // 198.18/15 benchmarking
        || in(0xc6336400, 24) // 198.51.100/24 documentation
        || in(0xcb007100, 24) // 203.0.113/24 documentation
        || in(0xe0000000, 4) // 224/4 multicast
        || in(0xf0000000, 4)); // 240/4 reserved, broadcast included
}

// Names the tests resolve themselves, lower-cased; the client has none.
QHash<QString, QList<QHostAddress>> &FixedAddresses()
{
    static QHash<QString, QList<QHostAddress>> addresses;
    return addresses;
}

} // namespace

namespace testing {

void SetHostAddresses(const QString &host, const QList<QHostAddress> &addresses)
{
    // An empty list drops the entry, so the host goes through DNS again. Keys are lower-cased here
    // and in CheckPublicHost, and both must stay so for a name to be found.
    if (addresses.isEmpty())
        FixedAddresses().remove(host.toLower());
    else
        FixedAddresses().insert(host.toLower(), addresses);
}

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

void SetFetchDeadline(int milliseconds)
{
    g_guardFetchDeadline = milliseconds;
}

int FetchDeadline()
{
    return g_guardFetchDeadline;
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
    const auto prefixZero = [&ip](int bytes) {
        for (int i = 0; i < bytes; ++i) {
            if (ip[i] != 0)
                return false;
        }
        return true;
    };
    // Reads four bytes, most significant first, into the host-order number that IsPublicIpv4
    // expects.
    const auto v4At = [&ip](int at) {
        return quint32(ip[at]) << 24 | quint32(ip[at + 1]) << 16 | quint32(ip[at + 2]) << 8 |
            quint32(ip[at + 3]);
    };
    // Has to follow the loopback test, since ::1 lies in this range too and would be refused even
    // with the switch on.
    if (prefixZero(12)) // ::/96, the old IPv4-compatible form
        return false;
    // Forms that carry an IPv4 address: that one decides.
    if (first == 0x00 && second == 0x64 && ip[2] == 0xff && ip[3] == 0x9b) { // 64:ff9b::/96
        bool zeros = true;
        for (int i = 4; i < 12; ++i)
            zeros = zeros && ip[i] == 0;
        return zeros && IsPublicIpv4(v4At(12)); // 64:ff9b:1::/48 is for local use
    }
    if (first == 0x20 && second == 0x02) // 2002::/16 6to4
        return IsPublicIpv4(v4At(2));
    if (first == 0x01 && second == 0x00 && ip[2] == 0 && ip[3] == 0 && ip[4] == 0 && ip[5] == 0 &&
        ip[6] == 0 && ip[7] == 0) // 100::/64 discard
        return false;
    if (first == 0x20 && second == 0x01 && ip[2] < 0x02) // 2001::/23 protocol assignments
        return false;
    if (first == 0x20 && second == 0x01 && ip[2] == 0x0d && ip[3] == 0xb8) // 2001:db8::/32
        return false;
    if (first == 0xff) // multicast
        return false;
    if ((first & 0xfe) == 0xfc) // fc00::/7 unique local
        return false;
    // The mask keeps the top two bits of the second byte, so fe80 to febf match here and fec0 to
    // feff in the next test.
    if (first == 0xfe && (second & 0xc0) == 0x80) // fe80::/10 link-local
        return false;
    if (first == 0xfe && (second & 0xc0) == 0xc0) // fec0::/10 old site-local
        return false;
    // The tests form a list of refusals: a range that none of them names counts as public.
    return true;
}

// An empty host is answered before this function returns, the other cases later from the event
// loop, so callers must cope with both.
void CheckPublicHost(
    const QUrl &url, QObject *context, std::function<void(const QHostAddress &)> done)
{
    const QString host = url.host();
    if (host.isEmpty()) {
        done(QHostAddress());
        return;
    }
    const auto decide = [done](const QList<QHostAddress> &addresses) {
        QHostAddress chosen;
        for (const QHostAddress &address : addresses) {
            if (!IsPublicAddress(address)) {
                done(QHostAddress());
                return;
            }
            // The first address is kept until an IPv4 one replaces it; later IPv4 ones change
            // nothing.
            if (chosen.isNull() ||
                (address.protocol() == QAbstractSocket::IPv4Protocol &&
                    chosen.protocol() != QAbstractSocket::IPv4Protocol))
                chosen = address;
        }
        done(chosen);
    };
    const auto fixed = FixedAddresses().find(host.toLower());
    if (fixed != FixedAddresses().end()) {
        // The zero timer makes a fixed host answer asynchronously, as a DNS lookup does, and drops
        // the call if the context is destroyed first.
        QTimer::singleShot(0, context, [decide, addresses = fixed.value()] { decide(addresses); });
        return;
    }
    QHostInfo::lookupHost(host, context, [decide](const QHostInfo &info) {
        decide(info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>());
    });
}

QString HostForLog(const QString &url)
{
    return QUrl(url, QUrl::TolerantMode).host();
}

QUrl PinnedUrl(const QUrl &url, const QHostAddress &address)
{
    QUrl pinned = url;
    // The host name is gone from the result, so a caller that needs it, for a Host header or a TLS
    // check, must take it from the original URL.
    pinned.setHost(address.toString());
    return pinned;
}

} // namespace ks::webpreview
