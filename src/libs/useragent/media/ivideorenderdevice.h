#pragma once

#include "useragent/media/ivideodevice.h"

namespace KUA {

class KUA_EXPORT IVideoRenderDevice : public IVideoDevice
{
    Q_OBJECT
};

} // namespace KUA
