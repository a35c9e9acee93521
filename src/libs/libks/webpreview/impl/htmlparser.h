#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::webpreview {

/// Fills `map` with the Open Graph properties, "title" and "description" of the page's
/// head (at most its first 512 KiB), decoded with the head's charset, else `headerCharset`.
/// A body without a head leaves the map empty.
LIBKS_EXPORT void ParseHtml(
    const QByteArray &body, const QByteArray &headerCharset, QMap<QString, QString> &map);

/// The charset a meta tag of the head names, else `defaultCharset`.
LIBKS_EXPORT QByteArray FindCharset(const QByteArray &head, const QByteArray &defaultCharset);

/// Reads the title, description, Open Graph meta tags and an image link of decoded head text.
LIBKS_EXPORT void ParseMetaTags(const QString &text, QMap<QString, QString> &map);

} // namespace ks::webpreview
