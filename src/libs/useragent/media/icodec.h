#pragma once

#include <QtCore/QString>

#include "useragent/iunknown.h"

namespace KUA {

class KUA_EXPORT ICodec : public IUnknown
{
    Q_OBJECT

public:
    virtual QString GetName() = 0;
    virtual QString GetDescription() = 0;
    virtual int GetType() = 0;
    virtual int GetCodecValue() = 0;
    virtual int SetPriority(int priority) = 0;
    virtual bool QueryCodecFlag() = 0;
    virtual void SetCodecFlag(bool on) = 0;
    virtual void CodecCallA() = 0;
    virtual int CodecCallB() = 0;
    virtual int CodecCallB(int value) = 0;
};

} // namespace KUA
