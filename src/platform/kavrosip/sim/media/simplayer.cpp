/*
 * Records what a player is asked to play, without touching any audio, and lets a controller end
 * the playing. Start stores the names, flags and handler under the world mutex, and Finish clears
 * the playing flag and notifies that handler. The World knows the object from construction to
 * destruction.
 */
#include "sim/media/simplayer.h"

#include "KavroSIP/codes.h"
#include "sim/media/mediaworld.h"
#include "sim/world.h"

namespace KavroSIP::Sim {

using Lock = std::lock_guard<std::recursive_mutex>;

SimPlayer::SimPlayer(std::string owner)
    : RefObject("Player")
{
    m_data.exists = true;
    m_data.owner = std::move(owner);
    World::Get().Add(this);
}

SimPlayer::~SimPlayer()
{
    World::Get().Remove(this);
}

IReference *SimPlayer::QueryInterface(const char *iid)
{
    return SameIid(iid, IID) ? Give<IPlayer>() : nullptr;
}

int SimPlayer::Start(const char *const *files, uint32_t count, const StartRecord *record)
{
    Lock lock(World::Get().Mutex());
    if (!files || count == 0 || !record || record->size != sizeof(StartRecord))
        return Result::InvalidArgument;
    if (const int failure = MediaFailure("player"))
        return failure;
    std::vector<std::string> names;
    // A null entry is kept as an empty name, so "a.wav" followed by null is recorded as two names
    // and the list length still equals count.
    for (uint32_t i = 0; i < count; ++i)
        names.emplace_back(files[i] ? files[i] : "");
    m_data.starts.push_back(names);
    m_data.firstFlag = record->firstFlag;
    m_data.secondFlag = record->secondFlag;
    m_data.recordSize = record->size;
    m_data.handler = record->handler != nullptr;
    m_data.playing = true;
    m_handler = record->handler;
    return Result::Ok;
}

bool SimPlayer::QueryFlagA()
{
    Lock lock(World::Get().Mutex());
    return m_data.playing;
}

bool SimPlayer::QueryFlagB()
{
    return false;
}

int SimPlayer::Call()
{
    return MediaFailure("player");
}

bool SimPlayer::QueryFlagC()
{
    return false;
}

bool SimPlayer::QueryFlagD()
{
    return false;
}

Test::PlayerSnapshot SimPlayer::Snapshot()
{
    Lock lock(World::Get().Mutex());
    return m_data;
}

void SimPlayer::Finish()
{
    // The handler is copied under the lock and called after its release, so Finish does not hold
    // the world mutex during the callback. A second call finds playing already false and sends
    // nothing.
    IEventHandler *handler = nullptr;
    {
        Lock lock(World::Get().Mutex());
        if (!m_data.playing)
            return;
        m_data.playing = false;
        handler = m_handler;
    }
    if (handler)
        handler->OnPlayFinished();
}

} // namespace KavroSIP::Sim
