/*
 * Answers where the device lists come from and passes the system's device changes on to the
 * managers. Source reads an atomic pointer at every call, so a replacement counts from the next
 * call on, and null falls back to the static system source.
 */
#include "real/media/sounddevices.h"

#include <atomic>
#include <mutex>

#include <QtCore/QCoreApplication>
#include <QtCore/QObject>
#include <QtMultimedia/QMediaDevices>

#include "real/media/realdevicemanager.h"

namespace KavroSIP::Real::SoundDevices {

namespace {

class SystemDevices final : public ISoundDevices
{
public:
    std::vector<SoundDevice> Inputs() override { return DeviceAudio::Inputs(); }
    std::vector<SoundDevice> Outputs() override { return DeviceAudio::Outputs(); }
};

SystemDevices s_system;
std::atomic<ISoundDevices *> s_replacement { nullptr };
QObject *s_watcher = nullptr;

} // namespace

ISoundDevices &Source()
{
    ISoundDevices *replacement = s_replacement.load();
    return replacement ? *replacement : s_system;
}

ISoundDevices *Replace(ISoundDevices *source)
{
    return s_replacement.exchange(source);
}

void WatchSystem()
{
    static std::once_flag once;
    // Checked before the once flag is touched: a call that comes too early leaves the flag
    // unspent, so a later one can still set up the watcher.
    if (!DeviceAudio::Usable())
        return;
    std::call_once(once, [] {
        // Lives as long as the process, on the application's thread, whose event loop
        // brings Qt's notices.
        s_watcher = new QObject();
        auto *devices = new QMediaDevices(s_watcher);
        QObject::connect(devices, &QMediaDevices::audioInputsChanged, s_watcher, &Changed);
        QObject::connect(devices, &QMediaDevices::audioOutputsChanged, s_watcher, &Changed);
        // Takes the QMediaDevices along, as the watcher's child.
        s_watcher->moveToThread(QCoreApplication::instance()->thread());
    });
}

void Changed()
{
    RealDeviceManager::NotifyAll();
}

} // namespace KavroSIP::Real::SoundDevices
