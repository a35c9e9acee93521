#pragma once

#include <QtCore/QString>

#include "useragent/iunknown.h"
#include "useragent/media/mediatypes.h"

namespace KUA {

/// A media device of the stack.
class KUA_EXPORT IDevice : public IUnknown
{
    Q_OBJECT

public:
    virtual QString GetId() = 0;
    virtual QString GetName() = 0;
    virtual int GetIndex() = 0;
    virtual bool IsDefault() = 0;
    virtual int SetDefault() = 0;
    virtual bool QueryDeviceFlagA() = 0;
    virtual bool IsWaveMapper() = 0;
    virtual IDevicePtr Clone() = 0;
    virtual bool QueryDeviceFlagB() = 0;
};

} // namespace KUA
