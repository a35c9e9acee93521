#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "kstracker/kstracker_export.h"

namespace ks::tracker::appmetrica {

/// Empties this thread's OpenSSL error queue into one text, oldest first, joined by "; ";
/// "unknown OpenSSL error" when it is empty.
KSTRACKER_EXPORT QString OpenSslErrorText();

/// Unpacks an encrypted start-up answer: a 16-byte IV, then AES-128-CBC (PKCS#7) under the
/// 16-byte `key` of a gzip stream. False with `error` set when any step fails.
KSTRACKER_EXPORT bool DecryptStartupBody(
    const QByteArray &body, const QByteArray &key, QByteArray &plain, QString &error);

} // namespace ks::tracker::appmetrica
