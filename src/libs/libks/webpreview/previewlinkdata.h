#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

#include "libks/libks_export.h"

namespace ks::webpreview {

/// One resource of a text document that a preview block refers to.
struct LIBKS_EXPORT PreviewResource
{
    int type = 2; // QTextDocument::ImageResource
    QUrl name;
    /// The preview image as a QPixmap with rounded corners; empty when it does not decode.
    QVariant resource;
    QString title;
    QString description;
};

/// The preview of one link: its rich-text block and the block's image.
struct LIBKS_EXPORT PreviewLinkData
{
    QString url;
    QString html;
    QList<PreviewResource> resources;
};

} // namespace ks::webpreview

Q_DECLARE_METATYPE(ks::webpreview::PreviewLinkData)
