#pragma once

#include <QtCore/QUrl>

#include <functional>

#include "libks/libks_export.h"

class QHostAddress;
class QObject;

namespace ks::webpreview {

/// Whether a preview may be fetched from this address: not loopback, link-local, private
/// (RFC 1918, unique local), shared (carrier-grade NAT), documentation, benchmarking,
/// reserved, unspecified or multicast.
LIBKS_EXPORT bool IsPublicAddress(const QHostAddress &address);

/// Resolves the URL's host without blocking and hands `done` the address to connect to when
/// every address it has is public (an IPv4 one first), else a null address (also when it does
/// not resolve). Nothing is called once `context` is gone.
void CheckPublicHost(
    const QUrl &url, QObject *context, std::function<void(const QHostAddress &)> done);

/// The URL that reaches `address` in place of the URL's host: the request goes to the address
/// that was checked, so a name that resolves anew in between cannot lead it elsewhere.
QUrl PinnedUrl(const QUrl &url, const QHostAddress &address);

/// What the log may say of a link from a message: its host, never its path or query (the
/// log travels in error reports).
QString HostForLog(const QString &url);

} // namespace ks::webpreview
