/*
 * Makes video render devices a type of their own, with no calls beyond IDevice.
 */
#pragma once

#include "phone/core/ivideodevice.h"

namespace ks::phone {

class KSPHONE_EXPORT IVideoRenderDevice : public IVideoDevice
{
    Q_OBJECT

public:
    IVideoRenderDevice();
    ~IVideoRenderDevice() override;
};

} // namespace ks::phone
