#pragma once

#include <cstdint>

#include "KavroSIP/ids.h"
#include "KavroSIP/reference.h"

#include <KavroSIP/export.h>

// The stack's media interfaces. Device interfaces extend one another: whatever device
// identifier an object answers, the operations of the shorter interfaces come first.
namespace KavroSIP {

class IWindow;

class KVSIP_API IDevice : public IReference
{
public:
    static constexpr const char *IID = Iid::Device;
    /// Zero-terminated texts in the local code page, or null.
    virtual const char *GetId() = 0;
    virtual const char *GetName() = 0;
    virtual int GetIndex() = 0;
    virtual bool IsDefault() = 0;
    virtual int SetDefault() = 0;
    virtual bool QueryDeviceFlagA() = 0;
    virtual bool QueryDeviceFlagB() = 0;

protected:
    ~IDevice() = default;
};

/// An audio device; the input and output identifiers answer this interface as well.
class KVSIP_API IAudioDevice : public IDevice
{
public:
    static constexpr const char *IID = Iid::AudioDevice;
    virtual double GetVolume() = 0;
    virtual void SetVolume(double volume) = 0;
    virtual int GetLevel() = 0;
    virtual int QueryAudioValue() = 0;
    virtual bool QueryAudioFlagA() = 0;
    virtual bool IsSecondaryDefault() = 0;
    virtual int SetSecondaryDefault() = 0;
    virtual void SetInputValue(double value) = 0;
    virtual double GetInputValueA() = 0;
    virtual bool QueryInputFlag() = 0;
    virtual bool QueryAudioFlagB() = 0;
    virtual double GetInputValueB() = 0;

protected:
    ~IAudioDevice() = default;
};
using IAudioInputDevice = IAudioDevice;
using IAudioOutputDevice = IAudioDevice;

/// A video device; the device-item and render identifiers answer this interface.
class KVSIP_API IVideoDevice : public IDevice
{
public:
    static constexpr const char *IID = Iid::VideoDevice;

protected:
    ~IVideoDevice() = default;
};
using IVideoDeviceItem = IVideoDevice;
using IVideoRenderDevice = IVideoDevice;

/// Record handed with a render connection; only its size is filled.
struct KVSIP_API RenderConnection
{
    uint64_t size = sizeof(RenderConnection);
};
static_assert(sizeof(RenderConnection) == 8);

class KVSIP_API IVideoCaptureDevice : public IVideoDevice
{
public:
    static constexpr const char *IID = Iid::VideoCaptureDevice;
    /// The capture preview window, referenced, or null.
    virtual IWindow *GetWindow() = 0;
    virtual int ConnectRenderDevice(IReference *render, const RenderConnection *record) = 0;
    virtual int DisconnectRenderDevice() = 0;

protected:
    ~IVideoCaptureDevice() = default;
};

class KVSIP_API IWindow : public IReference
{
public:
    virtual uintptr_t GetWindowValueA() = 0;
    virtual uintptr_t GetWindowValueB() = 0;
    virtual int WindowCallA() = 0;
    virtual int WindowCallB() = 0;
    virtual int WindowCallC() = 0;
    virtual int WindowCallD() = 0;
    virtual int WindowCallE() = 0;
    virtual bool QueryWindowFlag() = 0;
    /// The render side of the window, referenced, or null.
    virtual IReference *GetRenderObject() = 0;

protected:
    ~IWindow() = default;
};

class KVSIP_API ICodec : public IReference
{
public:
    /// Encoding name, clock rate and channels joined by "/".
    virtual const char *GetName() = 0;
    virtual const char *GetDescription() = 0;
    virtual int GetType() = 0;
    virtual int GetValue() = 0;
    virtual int SetPriority(int priority) = 0;
    virtual bool QueryFlag() = 0;
    virtual void SetFlag(bool on) = 0;
    virtual void CallA() = 0;
    virtual int CallB(int value) = 0;

protected:
    ~ICodec() = default;
};

class KVSIP_API IPlayer : public IReference
{
public:
    static constexpr const char *IID = Iid::Player;

    class IEventHandler : public IReference
    {
    public:
        /// Playing has finished; may come on the stack thread.
        virtual bool OnPlayFinished() = 0;

    protected:
        ~IEventHandler() = default;
    };

    /// Start record: 24 bytes.
    struct StartRecord
    {
        uint64_t size = sizeof(StartRecord);
        IEventHandler *handler = nullptr;
        uint8_t secondFlag = 0;
        uint8_t firstFlag = 0;
        uint8_t reserved[6] = {};
    };

    virtual int Start(const char *const *files, uint32_t count, const StartRecord *record) = 0;
    virtual bool QueryFlagA() = 0;
    virtual bool QueryFlagB() = 0;
    virtual int Call() = 0;
    virtual bool QueryFlagC() = 0;
    virtual bool QueryFlagD() = 0;

protected:
    ~IPlayer() = default;
};

class KVSIP_API IRecorder : public IReference
{
public:
    static constexpr const char *IID = Iid::Recorder;

    class IEventHandler : public IReference
    {
    public:
        virtual bool OnRecordFinished() = 0;

    protected:
        ~IEventHandler() = default;
    };

    /// Start record: 56 bytes.
    struct StartRecord
    {
        uint64_t size = sizeof(StartRecord);
        uint64_t firstValue = 0;
        uint8_t flag = 0;
        uint8_t reserved1[7] = {};
        uint64_t thirdValue = 0;
        IEventHandler *handler = nullptr;
        uint8_t reserved2[16] = {};
    };

    virtual int Start(const char *file, const StartRecord *record) = 0;
    virtual bool QueryFlagA() = 0;
    virtual bool QueryFlagB() = 0;
    virtual int Call() = 0;
    virtual bool QueryFlagC() = 0;
    virtual bool QueryFlagD() = 0;

protected:
    ~IRecorder() = default;
};

class KVSIP_API IToneGenerator : public IReference
{
public:
    static constexpr const char *IID = Iid::ToneGenerator;
    virtual int PlayTone(int tone) = 0;
    /// Latin-1 digits.
    virtual int PlayDtmf(const char *digits) = 0;
    virtual int Stop() = 0;

protected:
    ~IToneGenerator() = default;
};

class KVSIP_API IDeviceManager : public IReference
{
public:
    class IPlugAndPlayHandler : public IReference
    {
    public:
        /// The device list changed; comes on the stack thread.
        virtual void OnDeviceListChanged() = 0;

    protected:
        ~IPlugAndPlayHandler() = default;
    };

    virtual int AddPlugAndPlayHandler(IPlugAndPlayHandler *handler) = 0;
    virtual int RemovePlugAndPlayHandler(IPlugAndPlayHandler *handler) = 0;
    virtual int GetDeviceCount() = 0;
    /// Referenced, or null.
    virtual IReference *GetDevice(int index) = 0;
    virtual int GetCodecCount() = 0;
    virtual ICodec *GetCodec(int index) = 0;
    virtual int Rescan() = 0;

protected:
    ~IDeviceManager() = default;
};

class KVSIP_API IAudioDeviceManager : public IReference
{
public:
    static constexpr const char *IID = Iid::AudioDeviceManager;
    virtual int SetSecondaryInputDevice(IReference *device) = 0;
    virtual int SetSecondaryOutputDevice(IReference *device) = 0;
    /// Referenced, or null.
    virtual IReference *GetSecondaryInputDevice() = 0;
    virtual IReference *GetSecondaryOutputDevice() = 0;

protected:
    ~IAudioDeviceManager() = default;
};

class KVSIP_API IMediaSettings : public IReference
{
public:
    static constexpr const char *IID = Iid::MediaSettings;
    virtual uint8_t GetEchoCancellation() = 0;
    virtual int SetVoiceActivityDetection(uint8_t on) = 0;
    virtual uint8_t GetVoiceActivityDetection() = 0;

protected:
    ~IMediaSettings() = default;
};

class KVSIP_API IMediaSettings2 : public IReference
{
public:
    static constexpr const char *IID = Iid::MediaSettings2;
    virtual int SetComfortNoise(uint8_t on) = 0;
    virtual uint8_t GetComfortNoise() = 0;
    virtual int SetJitterBuffer(int value) = 0;
    virtual int GetJitterBuffer() = 0;
    virtual int SetDtmfPayloadType(uint8_t value) = 0;
    virtual uint8_t GetDtmfPayloadType() = 0;
    virtual int SetGainControl(uint8_t on) = 0;
    virtual uint8_t GetGainControl() = 0;
    virtual void SetMediaOption(uint8_t on) = 0;

protected:
    ~IMediaSettings2() = default;
};

class KVSIP_API IVolumeControl : public IReference
{
public:
    static constexpr const char *IID = Iid::VolumeControl;
    virtual int Call() = 0;
    virtual int DecreaseOtherVolumes() = 0;
    virtual int RestoreOtherVolumes() = 0;
    virtual int SetDecreaseLevel(float level) = 0;

protected:
    ~IVolumeControl() = default;
};

class KVSIP_API IMediaEngine : public IReference
{
public:
    /// Referenced, or null.
    virtual IDeviceManager *GetAudioDeviceManager() = 0;
    virtual IDeviceManager *GetVideoDeviceManager() = 0;
    /// Switches the echo canceller on with a mode (-1: the engine's choice) or off.
    virtual int SwitchOn(int mode) = 0;
    virtual int SwitchOff() = 0;

protected:
    ~IMediaEngine() = default;
};

} // namespace KavroSIP
