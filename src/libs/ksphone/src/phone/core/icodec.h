#pragma once

#include <QtCore/QString>

#include "phone/ksphoneexport.h"

namespace ks::phone {

/// An audio or video codec of the user agent.
class KSPHONE_EXPORT ICodec
{
public:
    ICodec();
    virtual ~ICodec();

    /// Such as "PCMA/8000/1".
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

} // namespace ks::phone
