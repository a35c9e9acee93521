#pragma once

#include <QtCore/QObject>

#include "libks/libks_export.h"

namespace ks::webpreview {

/// The parent of every link fetch: it hears when a fetch has finished or missed the store.
class LIBKS_EXPORT IPreviewManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    virtual void OnLinkPreviewRequestReady() = 0;
    virtual void OnLinkPreviewNotFound() = 0;
};

} // namespace ks::webpreview
