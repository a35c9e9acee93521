#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "libks/libks_export.h"
#include "libks/webpreview/impl/linkpreviewitem.h"
#include "libks/webpreview/previewlinkdata.h"

namespace ks::webpreview {

/// Writes the record's HTML block, image name and thumbnail; false without working data.
LIBKS_EXPORT bool Render(const LinkPreviewItemPtr &item);
/// Cuts `text` to at most `limit` characters, ending in "...", at a space near the limit
/// when there is one.
LIBKS_EXPORT void Elide(QString &text, int limit);
/// The rendered preview of the record; null without working data.
LIBKS_EXPORT QSharedPointer<PreviewLinkData> CreatePreviewLinkData(const LinkPreviewItemPtr &item);

} // namespace ks::webpreview
