/*
 * Presents one entry of the codec table to callers of the device manager. Name and description
 * follow from the CodecInfo, while priority is read from and written to Codecs, so it is shared by
 * all objects for that codec.
 */
#include "real/media/realcodec.h"

#include "KavroSIP/codes.h"

namespace KavroSIP::Real {

namespace {

constexpr int AudioCodecType = 1; // the type the phone sets priorities for

} // namespace

// Only a reference to info is kept, so it must outlive this object.
RealCodec::RealCodec(const CodecInfo &info)
    : RefObject("Codec")
    , m_info(info)
{
}

IReference *RealCodec::QueryInterface(const char *)
{
    return nullptr;
}

const char *RealCodec::GetName()
{
    return m_info.name;
}

const char *RealCodec::GetDescription()
{
    switch (m_info.codec) {
    case Codec::Pcmu:
        return "G.711 u-law";
    case Codec::Pcma:
        return "G.711 A-law";
    case Codec::Opus:
        break;
    }
    return "Opus";
}

int RealCodec::GetType()
{
    return AudioCodecType;
}

int RealCodec::GetValue()
{
    return Codecs::Priority(m_info.codec);
}

int RealCodec::SetPriority(int priority)
{
    return Codecs::SetPriority(m_info.codec, priority) ? Result::Ok : Result::InvalidArgument;
}

bool RealCodec::QueryFlag()
{
    return m_flag.load();
}

void RealCodec::SetFlag(bool on)
{
    m_flag.store(on);
}

void RealCodec::CallA() { }

int RealCodec::CallB(int)
{
    return Result::Ok;
}

} // namespace KavroSIP::Real
