#pragma once

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

// Shared-pointer names of the media interfaces.
namespace KUA {

class IMediaAdapter;
class IDeviceManager;
class IDevice;
class IAudioDevice;
class IAudioInputDevice;
class IAudioOutputDevice;
class IVideoDevice;
class IVideoCaptureDevice;
class IVideoRenderDevice;
class IWindow;
class ICodec;
class IPlayer;
class IRecorder;
class IToneGenerator;
class IVolumeControl;
class IPeekMeter;

using IMediaAdapterPtr = QSharedPointer<IMediaAdapter>;
using IDeviceManagerPtr = QSharedPointer<IDeviceManager>;
using IDevicePtr = QSharedPointer<IDevice>;
using IDeviceList = QList<IDevicePtr>;
using IAudioInputDevicePtr = QSharedPointer<IAudioInputDevice>;
using IAudioOutputDevicePtr = QSharedPointer<IAudioOutputDevice>;
using IVideoRenderDevicePtr = QSharedPointer<IVideoRenderDevice>;
using IWindowPtr = QSharedPointer<IWindow>;
using ICodecPtr = QSharedPointer<ICodec>;
using IPlayerPtr = QSharedPointer<IPlayer>;
using IRecorderPtr = QSharedPointer<IRecorder>;
using IToneGeneratorPtr = QSharedPointer<IToneGenerator>;
using IVolumeControlPtr = QSharedPointer<IVolumeControl>;
using IPeekMeterPtr = QSharedPointer<IPeekMeter>;

/// Device kinds: 0 plain, 1 audio input or video capture, 2 audio output or video render.
using DeviceType = int;
/// Codec type that selects every codec.
constexpr int AllCodecs = 3;

} // namespace KUA
