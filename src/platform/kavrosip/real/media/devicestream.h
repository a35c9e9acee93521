#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace KavroSIP {
class IAudioIo;
}

namespace KavroSIP::Real {

/// Sound played on or recorded from one device itself, outside calls (a ringtone, a
/// progress tone, a recording from the microphone). It opens only its own direction of the
/// device and runs a clock of its own: every 20 ms an output stream plays what the sources
/// attached to Key() give (CallTaps, as a call's sound does), an input stream hands what the
/// device heard to the taps on Key() as sent sound. The device is open while the stream
/// lives.
class DeviceStream
{
public:
    /// device: the system's identifier ("" the default device); key: see DeviceUse.
    DeviceStream(std::string device, bool input, uint64_t key);
    ~DeviceStream();
    DeviceStream(const DeviceStream &) = delete;
    DeviceStream &operator=(const DeviceStream &) = delete;

    /// Whether the caller runs on the stream's clock (a finish notice does).
    bool OnOwnThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    void Run();
    void Tick();

    const uint64_t m_key;
    const std::string m_device;
    const bool m_input;
    std::unique_ptr<IAudioIo> m_io;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace KavroSIP::Real

namespace KavroSIP::Real {

/// One direction of a device as a media object of the device itself uses it: the key its
/// sound or tap attaches to (never a call's), and the stream, open only while the object
/// plays or records, so an idle player or tone generator holds no device. Any thread.
class DeviceUse
{
public:
    DeviceUse(std::string device, bool input);
    ~DeviceUse();
    DeviceUse(const DeviceUse &) = delete;
    DeviceUse &operator=(const DeviceUse &) = delete;

    uint64_t Key() const { return m_key; }
    /// Opens the stream unless it is open.
    void Open();
    /// Closes the stream; what is still attached to the key hears that it is over.
    void Close();

private:
    const uint64_t m_key;
    const std::string m_device;
    const bool m_input;
    std::mutex m_mutex;
    std::unique_ptr<DeviceStream> m_stream;
};

} // namespace KavroSIP::Real
