#pragma once

#include "useragent/media/idevice.h"

namespace KUA {

class KUA_EXPORT IVideoDevice : public IDevice
{
    Q_OBJECT
};

} // namespace KUA
