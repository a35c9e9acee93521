/*
 * Mirrors the sound server's sinks and sources in tables that can be read without waiting for the
 * server, and sends volume changes back. libpulse's thread runs the callbacks in Shared: once the
 * context is ready they subscribe to changes, and each event asks again for the defaults and both
 * lists. Results are stored under one mutex and announced by signals queued to the owner's thread.
 * Setters go the other way through apply, which updates the table first and then queues the
 * request under the mainloop lock. An input's boost is folded into the single volume the server
 * keeps, and Split takes it apart again.
 */
#include "soundserver/soundserver.h"

#include <QtCore/QPointer>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>

namespace soundserver {

namespace {

const QString s_default = QStringLiteral("default");

// The level and boost behind a server volume: the boost this side gave, else what lies above
// 100 %.
std::pair<double, double> Split(pa_volume_t volume, double boost)
{
    const pa_volume_t gain = pa_sw_volume_from_dB(boost);
    // Dividing by the gain undoes the multiplication in apply. With a 20 dB boost the gain is
    // about 2.15 times PA_VOLUME_NORM, so a volume of 1.08 times the norm reads as level 0.5, not
    // as something above 100 %.
    const pa_volume_t level = boost > 0 ? pa_sw_volume_divide(volume, gain) : volume;
    if (level <= PA_VOLUME_NORM)
        return { double(level) / PA_VOLUME_NORM, boost };
    // Still above the norm, so the given boost does not explain the volume, for instance after
    // another program raised it. The boost is then worked out afresh from the whole volume and
    // rounded to a step, with the level at full.
    const double above = std::min(pa_sw_volume_to_dB(volume), SoundServer::MaxBoostDb);
    return { 1.0, std::round(above / SoundServer::BoostStepDb) * SoundServer::BoostStepDb };
}

} // namespace

// State shared between libpulse's thread and the owner's. Its address is the user data of the
// callbacks, so it must outlive the mainloop thread.
struct SoundServer::Shared
{
    QPointer<SoundServer> owner;
    pa_threaded_mainloop *loop = nullptr;
    pa_context *context = nullptr;

    // What the server reported; written on libpulse's thread, read on the owner's.
    mutable std::mutex mutex;
    State state = State::Connecting;
    QString defaultSink;
    QString defaultSource;
    QHash<QString, Device> sinks;
    QHash<QString, Device> sources;
    // Lists being read, swapped in whole at their end.
    QHash<QString, Device> readingSinks;
    // Only the list callbacks touch the two reading tables, so they need no lock.
    QHash<QString, Device> readingSources;

    void Tell(void (SoundServer::*signal)())
    {
        // Queued at once: the owner lives on another thread, and no lock is held here.
        QMetaObject::invokeMethod(
            owner.data(),
            [owner = owner, signal] {
                if (owner)
                    (owner.data()->*signal)();
            },
            Qt::QueuedConnection);
    }

    void SetState(State value)
    {
        {
            // The lock ends with this block, before Tell; an unchanged state sends no signal.
            std::lock_guard<std::mutex> lock(mutex);
            if (state == value)
                return;
            state = value;
        }
        Tell(&SoundServer::stateChanged);
    }

    void Refresh()
    {
        // The unref gives up only our handle; the request goes on and its callback runs later.
        // Callers are themselves callbacks on libpulse's thread, which already holds the mainloop
        // lock.
        pa_operation_unref(pa_context_get_server_info(context, &Shared::ServerInfo, this));
        pa_operation_unref(pa_context_get_sink_info_list(context, &Shared::SinkInfo, this));
        pa_operation_unref(pa_context_get_source_info_list(context, &Shared::SourceInfo, this));
    }

    static void ContextState(pa_context *context, void *data)
    {
        auto *shared = static_cast<Shared *>(data);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            pa_context_set_subscribe_callback(context, &Shared::Event, shared);
            pa_operation_unref(pa_context_subscribe(context,
                pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                    PA_SUBSCRIPTION_MASK_SERVER),
                nullptr, nullptr));
            // The answers come after this callback returns, so stateChanged is queued ahead of
            // them and the tables can still be empty when the owner sees Ready.
            shared->Refresh();
            shared->SetState(State::Ready);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED: {
            // This scope must close before SetState, which takes the same non-recursive mutex.
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->sinks.clear();
            shared->sources.clear();
        }
            shared->SetState(State::Unavailable);
            shared->Tell(&SoundServer::levelsChanged);
            break;
        default:
            break;
        }
    }

    static void Event(pa_context *, pa_subscription_event_type_t, uint32_t, void *data)
    {
        // The kind of event and the device index are ignored: any change rereads everything.
        static_cast<Shared *>(data)->Refresh();
    }

    static void ServerInfo(pa_context *, const pa_server_info *info, void *data)
    {
        auto *shared = static_cast<Shared *>(data);
        if (!info)
            return;
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->defaultSink = QString::fromUtf8(info->default_sink_name);
            shared->defaultSource = QString::fromUtf8(info->default_source_name);
        }
        shared->Tell(&SoundServer::levelsChanged);
    }

    template<typename Info>
    static void Collect(Shared *shared, const Info *info, int eol, QHash<QString, Device> &reading,
        QHash<QString, Device> &devices)
    {
        // libpulse calls once per device with eol 0, then once more with a positive eol at the end
        // of the list, or a negative one on failure.
        if (eol == 0 && info) {
            // Only the loudest channel is kept: 40000 on the left and 30000 on the right are
            // stored as 40000.
            reading.insert(QString::fromUtf8(info->name),
                Device { pa_cvolume_max(&info->volume), info->volume.channels });
            return;
        }
        // A failed read discards the partial list and leaves the last complete one in place.
        if (eol < 0) {
            reading.clear();
            return;
        }
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            devices.swap(reading);
        }
        // After the swap this holds the previous list, which must not leak into the next read.
        reading.clear();
        shared->Tell(&SoundServer::levelsChanged);
    }

    static void SinkInfo(pa_context *, const pa_sink_info *info, int eol, void *data)
    {
        auto *shared = static_cast<Shared *>(data);
        Collect(shared, info, eol, shared->readingSinks, shared->sinks);
    }

    static void SourceInfo(pa_context *, const pa_source_info *info, int eol, void *data)
    {
        auto *shared = static_cast<Shared *>(data);
        Collect(shared, info, eol, shared->readingSources, shared->sources);
    }
};

SoundServer::SoundServer(QObject *parent)
    : QObject(parent)
    , m_shared(std::make_unique<Shared>())
{
    m_shared->owner = this;
    m_shared->loop = pa_threaded_mainloop_new();
    if (m_shared->loop) {
        pa_proplist *properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Kavro Solvek");
        m_shared->context = pa_context_new_with_proplist(
            pa_threaded_mainloop_get_api(m_shared->loop), "Kavro Solvek", properties);
        pa_proplist_free(properties);
    }
    if (!m_shared->context) {
        // No mainloop thread runs yet, so the state is written without the lock.
        m_shared->state = State::Unavailable;
        return;
    }
    // Set before connecting so that no change of state is missed.
    pa_context_set_state_callback(m_shared->context, &Shared::ContextState, m_shared.get());
    // No server of our own is started where none runs: the machine has none.
    if (pa_context_connect(m_shared->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(m_shared->loop) < 0) {
        m_shared->state = State::Unavailable;
        pa_context_unref(m_shared->context);
        m_shared->context = nullptr;
    }
}

SoundServer::~SoundServer()
{
    if (m_shared->context) {
        pa_threaded_mainloop_lock(m_shared->loop);
        // Disconnecting moves the context to its terminated state, which would call ContextState
        // during destruction, so the callbacks are removed first.
        pa_context_set_state_callback(m_shared->context, nullptr, nullptr);
        pa_context_set_subscribe_callback(m_shared->context, nullptr, nullptr);
        pa_context_disconnect(m_shared->context);
        pa_context_unref(m_shared->context);
        pa_threaded_mainloop_unlock(m_shared->loop);
    }
    if (m_shared->loop) {
        // Stopping waits for the thread to end, and that thread needs the mainloop lock, so the
        // lock is released above. The loop can exist without a context when connecting failed.
        pa_threaded_mainloop_stop(m_shared->loop);
        pa_threaded_mainloop_free(m_shared->loop);
    }
}

SoundServer::State SoundServer::state() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    return m_shared->state;
}

// Takes no lock itself: the caller must hold the mutex. An empty name or "default" follows the
// server's current default, and the result is empty until the server has reported one.
QString SoundServer::resolve(Direction direction, const QString &device) const
{
    if (!device.isEmpty() && device != s_default)
        return device;
    return direction == Direction::Output ? m_shared->defaultSink : m_shared->defaultSource;
}

bool SoundServer::has(Direction direction, const QString &device) const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const auto &devices = direction == Direction::Output ? m_shared->sinks : m_shared->sources;
    return devices.contains(resolve(direction, device));
}

double SoundServer::level(Direction direction, const QString &device) const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const QString name = resolve(direction, device);
    const auto &devices = direction == Direction::Output ? m_shared->sinks : m_shared->sources;
    const auto found = devices.constFind(name);
    if (found == devices.cend())
        return 0.0;
    // Boosts are stored under the resolved name, so they stay with a device when the default
    // moves. Outputs have none, and one set above 100 % reads as 1.0.
    const double boost = direction == Direction::Input ? m_boosts.value(name) : 0.0;
    return std::min(1.0, Split(found->volume, boost).first);
}

double SoundServer::boost(const QString &device) const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const QString name = resolve(Direction::Input, device);
    const auto found = m_shared->sources.constFind(name);
    if (found == m_shared->sources.cend())
        return 0.0;
    return Split(found->volume, m_boosts.value(name)).second;
}

void SoundServer::setLevel(Direction direction, const QString &device, double level)
{
    // The name is resolved once, so a change of default midway cannot mix two devices. The lock is
    // released here because boost and apply take it themselves.
    const QString name = [&] {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        return resolve(direction, device);
    }();
    apply(direction, name, std::clamp(level, 0.0, 1.0),
        direction == Direction::Input ? boost(name) : 0.0);
}

void SoundServer::setBoost(const QString &device, double db)
{
    const QString name = [&] {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        return resolve(Direction::Input, device);
    }();
    // Clamped first, then rounded to the nearest step: if the step were 10, a request for 14 would
    // give 10.
    const double stepped = std::round(std::clamp(db, 0.0, MaxBoostDb) / BoostStepDb) * BoostStepDb;
    // Read before the new boost is stored, because level divides by the stored one. At full volume
    // without boost, storing 20 dB first would make the level read as about 0.46 instead of 1.0.
    const double current = level(Direction::Input, name);
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_boosts.insert(name, stepped);
    }
    apply(Direction::Input, name, current, stepped);
}

void SoundServer::apply(Direction direction, const QString &name, double level, double boost)
{
    if (!m_shared->context || name.isEmpty())
        return;
    // Level and gain become one server volume: 0.5 is 32768, and with 20 dB it becomes about
    // 70600. The cap keeps the result within what libpulse accepts.
    const pa_volume_t volume =
        std::min(pa_sw_volume_multiply(
                     pa_volume_t(std::lround(level * PA_VOLUME_NORM)), pa_sw_volume_from_dB(boost)),
            pa_volume_t(PA_VOLUME_MAX));
    uint8_t channels = 0;
    {
        // Read back as asked at once: the server's report follows.
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        auto &devices = direction == Direction::Output ? m_shared->sinks : m_shared->sources;
        const auto found = devices.find(name);
        // A device the server has not listed gets no request.
        if (found == devices.end())
            return;
        found->volume = volume;
        channels = found->channels;
    }
    if (!channels)
        return;
    pa_cvolume volumes;
    // All channels get the same value, in line with the single volume kept per device.
    pa_cvolume_set(&volumes, channels, volume);
    const QByteArray server = name.toUtf8();
    // Held only while the request is queued: libpulse's thread holds it no longer than a
    // callback takes, and nothing here waits for the server's answer.
    pa_threaded_mainloop_lock(m_shared->loop);
    // No callback is passed: the resulting change comes back as a subscription event, and its
    // refresh replaces the value stored above.
    pa_operation *operation = direction == Direction::Output
        ? pa_context_set_sink_volume_by_name(
              m_shared->context, server.constData(), &volumes, nullptr, nullptr)
        : pa_context_set_source_volume_by_name(
              m_shared->context, server.constData(), &volumes, nullptr, nullptr);
    // libpulse returns null when it cannot queue the request, for instance when the context is no
    // longer ready.
    if (operation)
        pa_operation_unref(operation);
    pa_threaded_mainloop_unlock(m_shared->loop);
}

} // namespace soundserver
