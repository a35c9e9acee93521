#include "sim/media/simcodec.h"

#include "KavroSIP/codes.h"
#include "sim/media/mediaworld.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

using Lock = std::lock_guard<std::recursive_mutex>;

SimCodec::SimCodec(std::string name, std::string description, int type)
    : RefObject("Codec")
    , m_name(std::move(name))
    , m_description(std::move(description))
    , m_type(type)
{
}

IReference *SimCodec::QueryInterface(const char *)
{
    return nullptr;
}

const char *SimCodec::GetName()
{
    return m_name.c_str();
}

const char *SimCodec::GetDescription()
{
    return m_description.c_str();
}

int SimCodec::GetType()
{
    return m_type;
}

int SimCodec::GetValue()
{
    Lock lock(World::Get().Mutex());
    for (const Test::MediaCodec &codec : Media().codecs) {
        if (codec.name == m_name)
            return codec.priority;
    }
    return 0;
}

int SimCodec::SetPriority(int priority)
{
    Lock lock(World::Get().Mutex());
    for (Test::MediaCodec &codec : Media().codecs) {
        if (codec.name == m_name) {
            codec.priority = priority;
            return Result::Ok;
        }
    }
    return Result::InvalidState;
}

bool SimCodec::QueryFlag()
{
    return m_flag;
}

void SimCodec::SetFlag(bool on)
{
    m_flag = on;
}

void SimCodec::CallA() { }

int SimCodec::CallB(int)
{
    return Result::Ok;
}

} // namespace KavroSIP::Sim
