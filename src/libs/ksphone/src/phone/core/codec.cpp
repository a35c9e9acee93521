#include "phone/core/codec.h"

#include "useragent/media/icodec.h"

namespace ks::phone {

Codec::Codec(QSharedPointer<KUA::ICodec> codec)
    : m_codec(std::move(codec))
{
}

QString Codec::GetName()
{
    return m_codec->GetName();
}

QString Codec::GetDescription()
{
    return m_codec->GetDescription();
}

int Codec::GetType()
{
    return m_codec->GetType();
}

int Codec::GetCodecValue()
{
    return m_codec->GetCodecValue();
}

int Codec::SetPriority(int priority)
{
    return m_codec->SetPriority(priority);
}

bool Codec::QueryCodecFlag()
{
    return m_codec->QueryCodecFlag();
}

void Codec::SetCodecFlag(bool on)
{
    m_codec->SetCodecFlag(on);
}

void Codec::CodecCallA()
{
    m_codec->CodecCallA();
}

int Codec::CodecCallB()
{
    return m_codec->CodecCallB();
}

int Codec::CodecCallB(int value)
{
    return m_codec->CodecCallB(value);
}

} // namespace ks::phone
