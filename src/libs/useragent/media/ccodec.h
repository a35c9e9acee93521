#pragma once

#include "KavroSIP/media.h"
#include "useragent/media/icodec.h"

namespace KUA {

/// A codec of a device manager.
class KUA_EXPORT CCodec : public ICodec
{
    Q_OBJECT

public:
    /// Takes a reference of its own on the codec (may be null).
    explicit CCodec(KavroSIP::ICodec *codec);
    ~CCodec() override;

    QString GetName() override;
    QString GetDescription() override;
    int GetType() override;
    int GetCodecValue() override;
    int SetPriority(int priority) override;
    bool QueryCodecFlag() override;
    void SetCodecFlag(bool on) override;
    void CodecCallA() override;
    int CodecCallB() override;
    int CodecCallB(int value) override;

private:
    KavroSIP::ICodec *m_codec;
};

} // namespace KUA
