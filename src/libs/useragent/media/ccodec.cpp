#include "useragent/media/ccodec.h"

#include "KavroSIP/codes.h"

namespace KUA {

namespace {

QString FromLocal(const char *text)
{
    return text ? QString::fromLocal8Bit(text) : QString();
}

} // namespace

CCodec::CCodec(KavroSIP::ICodec *codec)
    : m_codec(codec)
{
    if (m_codec)
        m_codec->AddRef();
}

CCodec::~CCodec()
{
    if (m_codec)
        m_codec->Release();
}

QString CCodec::GetName()
{
    return m_codec ? FromLocal(m_codec->GetName()) : QStringLiteral("Unknown codec");
}

QString CCodec::GetDescription()
{
    return m_codec ? FromLocal(m_codec->GetDescription()) : QStringLiteral("Invalid interface");
}

int CCodec::GetType()
{
    return m_codec ? m_codec->GetType() : 0;
}

int CCodec::GetCodecValue()
{
    return m_codec ? m_codec->GetValue() : 0;
}

int CCodec::SetPriority(int priority)
{
    return m_codec ? m_codec->SetPriority(priority) : 0;
}

bool CCodec::QueryCodecFlag()
{
    return m_codec && m_codec->QueryFlag();
}

void CCodec::SetCodecFlag(bool on)
{
    if (m_codec)
        m_codec->SetFlag(on);
}

void CCodec::CodecCallA()
{
    if (m_codec)
        m_codec->CallA();
}

int CCodec::CodecCallB()
{
    return CodecCallB(0);
}

int CCodec::CodecCallB(int value)
{
    return m_codec ? m_codec->CallB(value) : KavroSIP::Result::NoMediaObject;
}

} // namespace KUA
