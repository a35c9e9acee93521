#pragma once

#include "useragent/iunknown.h"
#include "useragent/media/mediatypes.h"

namespace KUA {

/// A video window of the stack.
class KUA_EXPORT IWindow : public IUnknown
{
    Q_OBJECT

public:
    virtual quintptr GetWindowValueA() = 0;
    virtual quintptr GetWindowValueB() = 0;
    virtual int WindowCallA() = 0;
    virtual int WindowCallB() = 0;
    virtual int WindowCallC() = 0;
    virtual int WindowCallD() = 0;
    virtual int WindowCallE() = 0;
    virtual bool QueryWindowFlag() = 0;
    virtual IVideoRenderDevicePtr GetRenderDevice() = 0;
};

} // namespace KUA
