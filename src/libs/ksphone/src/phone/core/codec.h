#pragma once

#include <QtCore/QSharedPointer>

#include "phone/core/icodec.h"

namespace KUA {
class ICodec;
}

namespace ks::phone {

/// A user-agent codec.
class Codec final : public ICodec
{
public:
    explicit Codec(QSharedPointer<KUA::ICodec> codec);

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
    QSharedPointer<KUA::ICodec> m_codec;
};

} // namespace ks::phone
