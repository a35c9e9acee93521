#pragma once

#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace tools {

class KSCOMMON_EXPORT AudioDeviceTools
{
public:
    /// The friendly name of the default playback (`output` true) or recording device, or an
    /// empty text when there is none.
    static QString getDefaultDeviceName(bool output);
};

} // namespace tools
