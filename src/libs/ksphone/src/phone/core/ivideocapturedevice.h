#pragma once

#include <QtCore/QSharedPointer>

#include "phone/core/ivideodevice.h"
#include "phone/core/mediaoptions.h"

#include <phone/ksphoneexport.h>

namespace ks::phone {

class IVideoRenderDevice;
class IWindow;

class KSPHONE_EXPORT IVideoCaptureDevice : public IVideoDevice
{
public:
    virtual QSharedPointer<IWindow> GetWindow() = 0;
    /// 0 for a render device of another implementation; else the user agent's answer.
    virtual int ConnectRenderDevice(
        QSharedPointer<IVideoRenderDevice> render, const RenderOptions *options) = 0;
    virtual int DisconnectRenderDevice() = 0;
};

} // namespace ks::phone
