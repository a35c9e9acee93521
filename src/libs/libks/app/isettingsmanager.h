#pragma once

#include <QtCore/QObject>

#include "libks/libks_export.h"

class ProfileSettings;

namespace ks::app {

/// What the hub needs of the client's settings manager, which the hub creates in its second
/// phase and owns.
class LIBKS_EXPORT ISettingsManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISettingsManager() override;

    /// Puts the client's user agent into the settings the SIP core reads.
    virtual void UpdateUserAgent() = 0;
    /// The signed-in profile's settings; null before a profile is loaded.
    virtual ProfileSettings *GetProfileSettings() const = 0;
};

} // namespace ks::app
