// The controller's media operations.
#include "KavroSIP/test.h"

#include <algorithm>

#include "sim/dispatcher.h"
#include "sim/media/mediaworld.h"
#include "sim/media/simplayer.h"
#include "sim/media/simrecorder.h"
#include "sim/media/simtonegenerator.h"
#include "sim/world.h"

namespace KavroSIP::Test {

using namespace Sim;
using Lock = std::lock_guard<std::recursive_mutex>;

namespace {

/// Runs f on the registered object of type T with the id, outside the world lock.
template<class T, class F>
bool WithObject(uint64_t id, const char *kind, F f)
{
    // Scripts the simulated media world and reads it back. Devices, codecs and settings sit in one
    // shared state that is read and changed under the world's mutex. Players, recorders and tone
    // generators are objects found by id and kind, and are used through a reference after the
    // mutex is released. Device changes made as hardware would make them, and the ending of a
    // player or recorder, go through the Dispatcher, so that callbacks run without the lock taken
    // here.
    Object *object = nullptr;
    {
        Lock lock(World::Get().Mutex());
        // Find returns a reference of its own, which keeps the object alive after the lock ends
        // and is given back by ReleaseObject below, also when the kind does not fit.
        object = World::Get().Find(id);
    }
    if (!object)
        return false;
    // The cast below is unchecked, so this text comparison is what protects it: kind must be the
    // name that T's Kind() returns.
    const bool fits = std::string(object->Kind()) == kind;
    if (fits)
        f(static_cast<T *>(object));
    object->ReleaseObject();
    return fits;
}

template<class T, class Snapshot>
Snapshot SnapshotOf(uint64_t id, const char *kind)
{
    // Stays at its defaults, with exists false, when the id is unknown or names another kind.
    Snapshot snapshot;
    WithObject<T>(id, kind, [&snapshot](T *object) { snapshot = object->Snapshot(); });
    return snapshot;
}

/// Ends a player or recorder from the stack thread (or inline) if it still exists then.
template<class T>
bool PostFinish(uint64_t id, const char *kind)
{
    {
        // This first look only decides the result. The reference is not kept for the task, so true
        // means that the finish was posted, not that it took place.
        Lock lock(World::Get().Mutex());
        Object *object = World::Get().Find(id);
        if (!object)
            return false;
        const bool fits = std::string(object->Kind()) == kind;
        object->ReleaseObject();
        if (!fits)
            return false;
    }
    Dispatcher::Entry entry;
    // The task looks the id up again, because the object may be gone by the time it runs. It keeps
    // only the pointer kind, so callers must pass text that outlives it, such as a literal.
    Dispatcher::Instance().Post([id, kind] { WithObject<T>(id, kind, [](T *o) { o->Finish(); }); });
    return true;
}

void Notify()
{
    // Holds inline tasks back until this function ends; callers leave their locked block before
    // they call it.
    Dispatcher::Entry entry;
    PostDeviceListChanged();
}

} // namespace

void SetMediaEngineAvailable(bool available)
{
    Lock lock(World::Get().Mutex());
    // Sim:: is needed because plain Media names this namespace's own snapshot function.
    Sim::Media().engineAvailable = available;
}

void SetDevices(Medium medium, const std::vector<MediaDevice> &devices)
{
    Lock lock(World::Get().Mutex());
    auto &all = Sim::Media().devices;
    // Entries of the other medium are kept and come first; those of this medium are built anew.
    // With audio A and video V, setting audio to B gives V, B, and a device listed again under its
    // old id loses its earlier volume, level and counters.
    std::vector<DeviceEntry> kept;
    for (const DeviceEntry &entry : all) {
        if (entry.medium != medium)
            kept.push_back(entry);
    }
    for (const MediaDevice &device : devices) {
        DeviceEntry entry;
        entry.medium = medium;
        entry.info = device;
        kept.push_back(entry);
    }
    all.swap(kept);
    if (medium == Medium::Audio)
        Sim::Media().audioScripted = true;
}

std::vector<MediaDevice> Devices(Medium medium)
{
    Lock lock(World::Get().Mutex());
    std::vector<MediaDevice> devices;
    for (const DeviceEntry &entry : Sim::Media().devices) {
        if (entry.medium == medium)
            devices.push_back(entry.info);
    }
    return devices;
}

bool PlugDevice(Medium medium, const MediaDevice &device)
{
    {
        Lock lock(World::Get().Mutex());
        // The id is looked up without the medium, so a video device cannot take the id of an audio
        // device.
        if (device.id.empty() || FindDevice(device.id))
            return false;
        DeviceEntry entry;
        entry.medium = medium;
        entry.info = device;
        Sim::Media().devices.push_back(entry);
    }
    Notify();
    return true;
}

bool UnplugDevice(const std::string &id)
{
    {
        Lock lock(World::Get().Mutex());
        auto &all = Sim::Media().devices;
        auto it = std::find_if(
            all.begin(), all.end(), [&id](const DeviceEntry &e) { return e.info.id == id; });
        if (it == all.end())
            return false;
        // Only the entry goes; the default and secondary ids are not cleared here.
        all.erase(it);
    }
    Notify();
    return true;
}

bool RenameDevice(const std::string &id, const std::string &name)
{
    {
        Lock lock(World::Get().Mutex());
        DeviceEntry *entry = FindDevice(id);
        if (!entry)
            return false;
        // Renaming in place keeps the id, volume and counters.
        entry->info.name = name;
    }
    Notify();
    return true;
}

void NotifyDeviceListChanged()
{
    Notify();
}

DeviceState Device(const std::string &id)
{
    Lock lock(World::Get().Mutex());
    DeviceState state;
    const DeviceEntry *entry = FindDevice(id);
    if (!entry)
        return state;
    const MediaState &media = Sim::Media();
    const bool audio = entry->medium == Medium::Audio;
    state.exists = true;
    state.name = entry->info.name;
    // Audio devices are compared with the default input and output, video devices with the default
    // capture and render. The secondary marks below are for audio only, so a video device has them
    // false.
    state.defaultInput = (audio ? media.defaultInput : media.defaultCapture) == id;
    state.defaultOutput = (audio ? media.defaultOutput : media.defaultRender) == id;
    state.secondaryInput = audio && media.secondaryInput == id;
    state.secondaryOutput = audio && media.secondaryOutput == id;
    state.volume = entry->volume;
    state.level = entry->level;
    state.inputValue = entry->inputValue;
    state.setDefaultCalls = entry->setDefaultCalls;
    return state;
}

bool SetDeviceLevel(const std::string &id, int level)
{
    Lock lock(World::Get().Mutex());
    DeviceEntry *entry = FindDevice(id);
    if (!entry)
        return false;
    entry->level = level;
    return true;
}

void SetDefaultDevices(const std::string &input, const std::string &output)
{
    Lock lock(World::Get().Mutex());
    Sim::Media().defaultInput = input;
    Sim::Media().defaultOutput = output;
    // Set even when both ids are empty, since leaving no default is a choice too.
    Sim::Media().audioScripted = true;
}

void SetSecondaryDevices(const std::string &input, const std::string &output)
{
    Lock lock(World::Get().Mutex());
    Sim::Media().secondaryInput = input;
    Sim::Media().secondaryOutput = output;
    Sim::Media().audioScripted = true;
}

void SetCodecs(const std::vector<MediaCodec> &codecs)
{
    Lock lock(World::Get().Mutex());
    Sim::Media().codecs = codecs;
    Sim::Media().audioScripted = true;
}

std::vector<MediaCodec> Codecs()
{
    Lock lock(World::Get().Mutex());
    return Sim::Media().codecs;
}

MediaSnapshot Media()
{
    Lock lock(World::Get().Mutex());
    return Sim::Media().settings;
}

uint64_t LastPlayer()
{
    Lock lock(World::Get().Mutex());
    return World::Get().Last("Player");
}

std::vector<uint64_t> Players()
{
    Lock lock(World::Get().Mutex());
    return World::Get().Ids("Player");
}

PlayerSnapshot Player(uint64_t player)
{
    return SnapshotOf<SimPlayer, PlayerSnapshot>(player, "Player");
}

bool FinishPlayer(uint64_t player)
{
    // A true result with thread delivery can come before the player has finished; WaitIdle waits
    // for it.
    return PostFinish<SimPlayer>(player, "Player");
}

uint64_t LastRecorder()
{
    Lock lock(World::Get().Mutex());
    return World::Get().Last("Recorder");
}

std::vector<uint64_t> Recorders()
{
    Lock lock(World::Get().Mutex());
    return World::Get().Ids("Recorder");
}

RecorderSnapshot Recorder(uint64_t recorder)
{
    return SnapshotOf<SimRecorder, RecorderSnapshot>(recorder, "Recorder");
}

bool FinishRecorder(uint64_t recorder)
{
    return PostFinish<SimRecorder>(recorder, "Recorder");
}

uint64_t LastToneGenerator()
{
    Lock lock(World::Get().Mutex());
    return World::Get().Last("ToneGenerator");
}

ToneSnapshot ToneGenerator(uint64_t generator)
{
    return SnapshotOf<SimToneGenerator, ToneSnapshot>(generator, "ToneGenerator");
}

CaptureSnapshot Capture(const std::string &id)
{
    Lock lock(World::Get().Mutex());
    const DeviceEntry *entry = FindDevice(id);
    // Returns a copy made under the lock; an unknown id gives zero counts and an empty renderId.
    return entry ? entry->capture : CaptureSnapshot();
}

} // namespace KavroSIP::Test
