#pragma once

#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::settings {

/// Where the device code puts the notices a person must see (a device was attached or
/// removed); the client's notice manager implements it.
class LIBKS_EXPORT IDeviceNotices
{
public:
    virtual ~IDeviceNotices() = default;
    virtual void ShowWarning(const QString &text) = 0;
    virtual void HideAll() = 0;
};

} // namespace ks::settings
