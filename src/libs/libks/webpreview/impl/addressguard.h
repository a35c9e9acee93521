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

/// Resolves the URL's host without blocking and hands `done` whether every address it has
/// is public (false when it does not resolve). Nothing is called once `context` is gone.
void CheckPublicHost(const QUrl &url, QObject *context, std::function<void(bool)> done);

} // namespace ks::webpreview
