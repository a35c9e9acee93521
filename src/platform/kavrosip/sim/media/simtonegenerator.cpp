/*
 * Logs tones, digit strings and stop requests in a snapshot instead of sounding them. Each
 * operation holds the world mutex while it asks MediaFailure for a failure under the shared name
 * "tone", and records the request only if there is none. Snapshot copies the log under the same
 * mutex.
 */
#include "sim/media/simtonegenerator.h"

#include "KavroSIP/codes.h"
#include "sim/media/mediaworld.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

using Lock = std::lock_guard<std::recursive_mutex>;

SimToneGenerator::SimToneGenerator(std::string owner)
    : RefObject("ToneGenerator")
{
    m_data.exists = true;
    m_data.owner = std::move(owner);
    World::Get().Add(this);
}

SimToneGenerator::~SimToneGenerator()
{
    World::Get().Remove(this);
}

IReference *SimToneGenerator::QueryInterface(const char *iid)
{
    return SameIid(iid, IID) ? Give<IToneGenerator>() : nullptr;
}

int SimToneGenerator::PlayTone(int tone)
{
    Lock lock(World::Get().Mutex());
    if (const int failure = MediaFailure("tone"))
        return failure;
    m_data.tones.push_back(tone);
    return Result::Ok;
}

int SimToneGenerator::PlayDtmf(const char *digits)
{
    Lock lock(World::Get().Mutex());
    // Null is refused before the failure check, while an empty string is accepted and logged as an
    // entry.
    if (!digits)
        return Result::InvalidArgument;
    if (const int failure = MediaFailure("tone"))
        return failure;
    m_data.digits.emplace_back(digits);
    return Result::Ok;
}

int SimToneGenerator::Stop()
{
    Lock lock(World::Get().Mutex());
    if (const int failure = MediaFailure("tone"))
        return failure;
    // Stops are only counted; the logged tones and digits stay.
    ++m_data.stops;
    return Result::Ok;
}

Test::ToneSnapshot SimToneGenerator::Snapshot()
{
    Lock lock(World::Get().Mutex());
    return m_data;
}

} // namespace KavroSIP::Sim
