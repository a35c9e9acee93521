/*
 * Finds the engine's audio devices by name, switches the phone to a chosen device and reports
 * devices that come and go. Initialize() connects the engine's audio and video device managers;
 * their attach and remove signals update the headset support and the user notices, and their list
 * notices lead to a delayed rescan. A removal stores the device's display name, which the next
 * successful switch of that role shows to the user. The rescan remembers the list it left behind,
 * so that the notice it causes itself does not start another one.
 */
#include "libks/settings/devicemanager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include "common/tools/audiodevicetools.h"
#include "kshid/hiddevicemanager.h"
#include "libks/settings/devicenotices.h"
#include "phone/core/iaudioinputdevice.h"
#include "phone/core/iaudiooutputdevice.h"
#include "phone/core/icodec.h"
#include "phone/core/idevicemanager.h"
#include "phone/core/ipeekmeter.h"
#include "phone/core/ivideocapturedevice.h"
#include "phone/iphone.h"

KS_LOG_CATEGORY("libks.devices");

namespace ks::settings {

using ks::phone::IAudioDevice;
using ks::phone::IAudioInputDevice;
using ks::phone::IAudioOutputDevice;
using ks::phone::IDevice;
using DevicePtr = QSharedPointer<IDevice>;

namespace {

// Both numbers are used for the engine's device lists and for the headset support alike.
constexpr int kInput = 1;
constexpr int kOutput = 2;
constexpr int kRefreshDelayMs = 500;
/// How long after a rescan that changed nothing its own list notice may still arrive.
constexpr int kEchoWindowMs = 2000;

// Serves the free functions below, which have no tr() of their own. Passing the class name as the
// context puts their texts beside those of the class in the translation files.
QString tr(const char *text)
{
    return QCoreApplication::translate("ks::settings::CDeviceManager", text);
}

} // namespace

// "No device" comes in two forms, a null pointer and a placeholder object with this name; both
// count here.
bool IsNullDevice(const DevicePtr &device)
{
    return !device || device->GetName() == QLatin1String("null device");
}

bool IsHandsFreeDevice(const DevicePtr &device)
{
    if (!device)
        return false;
    // The default entry is judged by the name of the system device behind it, since its own name
    // need not show what that device is.
    QString name = device->IsDefault() ? tools::AudioDeviceTools::getDefaultDeviceName(true)
                                       : device->GetName();
    // System names often put the driver part in brackets: "Headset (X Hands-Free AG Audio)" loses
    // its closing bracket and then ends with the text compared below.
    name.remove(QLatin1Char(')'));
    return name.endsWith(QLatin1String("Hands-Free AG Audio"));
}

QString GetDeviceDisplayName(const DevicePtr &device)
{
    // Has to come first: it also catches the null pointer that IsDefault() below would
    // dereference.
    if (IsNullDevice(device))
        return tr("Нет");
    if (device->IsDefault()) {
        // Named after the system whose default it follows; the settings store device names,
        // never this text.
#if defined(Q_OS_WIN)
        return tr("Устройство Windows по умолчанию");
#elif defined(Q_OS_MACOS)
        return tr("Устройство macOS по умолчанию");
#else
        return tr("Устройство Linux по умолчанию");
#endif
    }
    return device->GetName();
}

CDeviceManager::CDeviceManager(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

CDeviceManager::~CDeviceManager() = default;

void CDeviceManager::Initialize()
{
    // One manager found is enough to make later calls do nothing, which prevents double
    // connections. If neither was available, a later call tries again.
    if (m_audioDeviceManager || m_videoDeviceManager)
        return;
    m_audioDeviceManager = m_services.core.GetCoreAudioDeviceManager();
    m_videoDeviceManager = m_services.core.GetCoreVideoDeviceManager();
    if (auto *audio = m_audioDeviceManager.data()) {
        connect(audio, &ks::phone::IDeviceManager::deviceListChanged, this,
            &CDeviceManager::OnRefreshDeviceList);
        connect(audio, &ks::phone::IDeviceManager::deviceAttached, this,
            &CDeviceManager::OnAudioDeviceAttached);
        connect(audio, &ks::phone::IDeviceManager::deviceRemoved, this,
            &CDeviceManager::OnAudioDeviceRemoved);
    }
    if (auto *video = m_videoDeviceManager.data()) {
        connect(video, &ks::phone::IDeviceManager::deviceListChanged, this,
            &CDeviceManager::OnRefreshDeviceList);
        connect(video, &ks::phone::IDeviceManager::deviceAttached, this,
            &CDeviceManager::OnVideoDeviceListChanged);
        connect(video, &ks::phone::IDeviceManager::deviceRemoved, this,
            &CDeviceManager::OnVideoDeviceListChanged);
    }
    // Gives the headset support the devices present at the start; afterwards it learns of changes
    // through AddDevice() and RemoveDevice().
    if (m_services.headsets) {
        m_services.headsets->SetDeviceList(kInput, DeviceNames(kInput));
        m_services.headsets->SetDeviceList(kOutput, DeviceNames(kOutput));
    }
}

QStringList CDeviceManager::DeviceNames(int type) const
{
    QStringList names;
    for (const DevicePtr &device : GetAudioDeviceList(type)) {
        const QString name = device ? device->GetName() : QString();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// Returns the engine's list with the default device moved to the front: A, default, B becomes
// default, A, B. GetDefaultAudioDevice() relies on this order when it takes the first entry. Null
// entries are kept, so callers test each pointer, and an empty list is logged and returned empty.
QList<DevicePtr> CDeviceManager::GetAudioDeviceList(int type) const
{
    const QList<DevicePtr> devices = m_services.core.GetCoreAudioDeviceList(type);
    if (devices.isEmpty())
        LOG_ERROR() << "Core audio device list must not be Empty";
    QList<DevicePtr> result;
    result.reserve(devices.size());
    for (const DevicePtr &device : devices) {
        if (device && device->IsDefault())
            result.prepend(device);
        else
            result.append(device);
    }
    return result;
}

QSharedPointer<ks::phone::IPeekMeter> CDeviceManager::GetAudioDevicePeekMeter(
    const DevicePtr &device) const
{
    const auto audio = qSharedPointerDynamicCast<IAudioDevice>(device);
    if (!device || !audio) {
        LOG_WARN() << "Failed to ks::settings::CDeviceManager::GetAudioDevicePeekMeter: "
                      "Null-pointed device accepted.";
        return {};
    }
    auto meter = audio->GetPeekMeter();
    if (!meter)
        LOG_WARN() << "Failed to ks::settings::CDeviceManager::GetAudioDevicePeekMeter for device "
                   << device->GetName();
    return meter;
}

// Looks for an exact, case-sensitive name. A match that is not an input device is logged and the
// search goes on; when nothing fits, the default device is used, so an unplugged microphone still
// yields a usable one. Null remains possible if the default cannot be had either.
QSharedPointer<IAudioInputDevice> CDeviceManager::GetAudioInputDeviceForName(
    const QString &name) const
{
    for (const DevicePtr &device : GetAudioDeviceList(kInput)) {
        if (!device || device->GetName() != name)
            continue;
        if (auto input = qSharedPointerDynamicCast<IAudioInputDevice>(device))
            return input;
        LOG_ERROR() << "Failed to ks::settings::CDeviceManager::GetAudioInputDeviceForName: "
                       "Device with name "
                    << name << " is not an audio input device.";
    }
    auto input = qSharedPointerDynamicCast<IAudioInputDevice>(GetDefaultAudioDevice(kInput));
    if (!input)
        LOG_ERROR() << "Failed to ks::settings::CDeviceManager::GetAudioInputDeviceForName: "
                       "Cannot convert default audio input device to audio input device.";
    return input;
}

// Follows the same search and the same fallback as the input variant, on the output list.
QSharedPointer<IAudioOutputDevice> CDeviceManager::GetAudioOutputDeviceForName(
    const QString &name) const
{
    for (const DevicePtr &device : GetAudioDeviceList(kOutput)) {
        if (!device || device->GetName() != name)
            continue;
        if (auto output = qSharedPointerDynamicCast<IAudioOutputDevice>(device))
            return output;
        LOG_ERROR() << "Failed to ks::settings::CDeviceManager::GetAudioOutputDeviceForName: "
                       "Device with name "
                    << name << " is not an audio output device.";
    }
    auto output = qSharedPointerDynamicCast<IAudioOutputDevice>(GetDefaultAudioDevice(kOutput));
    if (!output)
        LOG_ERROR() << "Failed to ks::settings::CDeviceManager::GetAudioOutputDeviceForName: "
                       "Cannot convert default audio output device to audio output device.";
    return output;
}

QSharedPointer<IAudioOutputDevice> CDeviceManager::GetAudioOutputDeviceCloneForName(
    const QString &name) const
{
    const auto device = GetAudioOutputDeviceForName(name);
    // A hands-free device is returned as it is, not cloned, so the caller then holds the shared
    // object and not a copy of its own. Null from the lookup passes through here too.
    if (!device || IsHandsFreeDevice(device))
        return device;
    const DevicePtr clone = device->Clone();
    if (!clone) {
        LOG_ERROR() << "Failed to ks::settings::CDeviceManager::GetAudioOutputDeviceCloneForName: "
                       "Failed to clone "
                    << name;
        return {};
    }
    auto output = qSharedPointerDynamicCast<IAudioOutputDevice>(clone);
    if (!output)
        LOG_ERROR() << "Failed to ks::settings::CDeviceManager::GetAudioOutputDeviceCloneForName: "
                       "Device with name "
                    << name << " is not an audio output device.";
    return output;
}

// Prefers the headset support's top device, compared without regard to case, and otherwise takes
// the first entry, which is the system default when the list has one. The result is null for an
// empty list or a first entry that is not an audio device.
QSharedPointer<IAudioDevice> CDeviceManager::GetDefaultAudioDevice(int type) const
{
    const QList<DevicePtr> devices = GetAudioDeviceList(type);
    if (devices.isEmpty())
        return {};
    if (m_services.headsets) {
        const QString top = m_services.headsets->GetTopDevice(type);
        for (const DevicePtr &device : devices) {
            if (device && device->GetName().compare(top, Qt::CaseInsensitive) == 0) {
                if (auto audio = qSharedPointerDynamicCast<IAudioDevice>(device))
                    return audio;
            }
        }
    }
    return qSharedPointerDynamicCast<IAudioDevice>(devices.constFirst());
}

// Output is tested first, so an object offering both interfaces counts as output; 0 means neither,
// null included.
int CDeviceManager::GetAudioDeviceType(const DevicePtr &device)
{
    if (qSharedPointerDynamicCast<IAudioOutputDevice>(device))
        return kOutput;
    if (qSharedPointerDynamicCast<IAudioInputDevice>(device))
        return kInput;
    return 0;
}

QSharedPointer<ks::phone::ICodec> CDeviceManager::GetAudioCodecForName(const QString &name) const
{
    for (const auto &codec : m_services.core.GetCoreAudioCodecList()) {
        if (codec && codec->GetName() == name)
            return codec;
    }
    return {};
}

void CDeviceManager::SetAudioInputDevice(const DevicePtr &device)
{
    SetPhoneAudioDevice(Role::Microphone, device);
}

void CDeviceManager::SetAudioOutputDevice(const DevicePtr &device)
{
    SetPhoneAudioDevice(Role::Speaker, device);
}

void CDeviceManager::SetSecondaryAudioOutputDevice(const DevicePtr &device)
{
    SetPhoneAudioDevice(Role::SecondarySpeaker, device);
}

// Common path of the three audio setters. It reads the current device, asks the engine to switch
// only if the new one differs, tells the headset support, and finally shows the notice about a
// removed device if one is pending. A null device or a missing phone returns early and leaves that
// pending name for a later call.
void CDeviceManager::SetPhoneAudioDevice(Role role, const DevicePtr &device)
{
    static const char *const operations[] = { "SetAudioInputDevice", "SetAudioOutputDevice",
        "SetSecondaryAudioOutputDevice" };
    static const char *const words[] = { "microphone", "speaker", "secondary speaker" };
    // The role's numeric value indexes both tables above, so a new or reordered role needs its
    // entries in the same position.
    const int index = static_cast<int>(role);
    const QString operation =
        QStringLiteral("ks::settings::CDeviceManager::") + QLatin1String(operations[index]);
    const QLatin1String word(words[index]);

    if (!device) {
        LOG_WARN() << "Failed to " << operation << ": Null-pointed device accepted.";
        return;
    }
    const auto phone = m_services.core.GetPhone();
    if (!phone) {
        LOG_WARN() << "Failed to " << operation << ": Can't get phone interface.";
        return;
    }
    // Asks the engine anew on each call: once before the switch, and again after a failure to log
    // what is really in use.
    const auto current = [&phone, role]() -> DevicePtr {
        switch (role) {
        case Role::Microphone:
            return phone->GetAudioInputDevice();
        case Role::Speaker:
            return phone->GetAudioOutputDevice();
        case Role::SecondarySpeaker:
            return phone->GetSecondaryAudioOutputDevice();
        }
        return {};
    };
    const DevicePtr before = current();
    const QString oldDisplayName = GetDeviceDisplayName(before);
    const QString newDisplayName = GetDeviceDisplayName(device);
    // The engine makes a new wrapper on every request: the same device has the same id.
    const bool same = before == device ||
        (before && before->GetId() == device->GetId() && before->GetName() == device->GetName());
    // A device already in use counts as switched, so the notice about a removed one still appears
    // although the engine is not called.
    bool switched = same;
    if (!same) {
        int error = 0;
        switch (role) {
        case Role::Microphone:
            error = phone->SetAudioInputDevice(device);
            break;
        case Role::Speaker:
            error = phone->SetAudioOutputDevice(device);
            break;
        case Role::SecondarySpeaker:
            error = phone->SetSecondaryAudioOutputDevice(device);
            break;
        }
        if (error != 0) {
            const DevicePtr after = current();
            LOG_WARN() << "Failed to set " << word << " to " << device->GetName()
                       << " to core callmanager. Error code " << error << ". Current " << word
                       << " in core is " << (after ? after->GetName() : QStringLiteral("Unknown"));
        } else {
            switched = true;
            // The headset support ranks the main microphone and speaker; the secondary speaker
            // must not displace the top output device there.
            if (role != Role::SecondarySpeaker && m_services.headsets) {
                const int type = role == Role::Microphone ? kInput : kOutput;
                m_services.headsets->SetTopDevice(type, device->GetName());
                if (role == Role::Microphone)
                    m_services.headsets->onActiveAudioDeviceChanged(device->GetName());
            }
            LOG_INFO() << "Current " << word << " was successfully changed to "
                       << device->GetName();
        }
    }
    if (role == Role::SecondarySpeaker)
        return;
    // Filled by OnAudioDeviceRemoved() and cleared at the end whether or not the switch worked, so
    // a removal is reported at most once and not by some later, unrelated switch.
    QString &removed = role == Role::Microphone ? m_removedMicrophoneName : m_removedSpeakerName;
    // The engine may already have fallen back on its own, so the display names can match:
    // the person is still told which device went away.
    if (switched && !removed.isEmpty()) {
        Q_UNUSED(oldDisplayName)
        const QString text = role == Role::Microphone
            ? tr("Отключено устройство %1, текущее устройство: микрофон - %2")
            : tr("Отключено устройство %1, текущее устройство: для вывода голоса и рингтона - %2");
        if (m_services.notices) {
            // Both values go into one arg() call: with two chained calls, a device name containing
            // "%2" would be replaced as a placeholder itself.
            m_services.notices->ShowWarning(text.arg(removed, newDisplayName));
            m_services.notices->HideAll();
        }
    }
    removed.clear();
}

void CDeviceManager::SetCameraDevice(const QSharedPointer<ks::phone::IVideoCaptureDevice> &device)
{
    if (!device) {
        LOG_WARN() << "Failed to ks::settings::CDeviceManager::SetCameraDevice: Null-pointed "
                      "device accepted.";
        return;
    }
    const auto phone = m_services.core.GetPhone();
    if (!phone) {
        LOG_WARN() << "Failed to ks::settings::CDeviceManager::SetCameraDevice: Can't get phone.";
        return;
    }
    // The engine answers 0 for success. Unlike the audio setters, this passes a camera on even if
    // it is already the current one.
    if (phone->SetCameraDevice(device) != 0)
        LOG_WARN() << "Failed to set camera to " << device->GetName();
    else
        LOG_INFO() << "Current camera was successfully changed to " << device->GetName();
}

void CDeviceManager::OnAudioDeviceAttached(const DevicePtr &device)
{
    if (!device) {
        LOG_WARN() << "Failed to ks::settings::CDeviceManager::OnAudioDeviceAttached: "
                      "Null-pointed device accepted.";
        return;
    }
    emit audioDeviceListChanged();
    // Tells RefreshNow() that listeners already heard of the change, so it leaves out
    // audioDeviceListUpdated. OnRefreshDeviceList() clears the flag at the next list notice.
    m_audioListChanged = true;
    // The placeholder and the default entry are not devices somebody plugged in, so they change
    // the list but are neither registered nor announced.
    if (IsNullDevice(device) || device->IsDefault())
        return;
    const int type = GetAudioDeviceType(device);
    if (type == 0)
        return;
    if (m_services.headsets)
        m_services.headsets->AddDevice(type, device->GetName());
    // The headset support learns of the device in any case; the notice and audioDeviceAttached
    // depend on this setting, asked anew for each device.
    if (m_services.autoConnectDevice && m_services.autoConnectDevice()) {
        if (m_services.notices) {
            m_services.notices->ShowWarning(
                tr("Устройство %1 подключено и используется %2")
                    .arg(GetDeviceDisplayName(device),
                        type == kInput ? tr("как микрофон") : tr("для вывода голоса и рингтона")));
        }
        emit audioDeviceAttached(type, device->GetName());
    }
}

void CDeviceManager::OnAudioDeviceRemoved(const DevicePtr &device)
{
    if (!device) {
        LOG_WARN() << "Failed to ks::settings::CDeviceManager::OnAudioDeviceRemoved: "
                      "Null-pointed device accepted.";
        return;
    }
    // With headset support, its answer decides whether a microphone or a speaker choice was lost.
    // Any type other than 1 or 2 stores no name, so no notice follows, but audioDeviceRemoved is
    // still emitted with that type.
    int type = m_services.headsets ? m_services.headsets->RemoveDevice(device->GetName()) : -1;
    // Without headset support the device's own kind tells which choice it was.
    if (!m_services.headsets)
        type = GetAudioDeviceType(device);
    if (!IsNullDevice(device)) {
        if (type == kInput)
            m_removedMicrophoneName = GetDeviceDisplayName(device);
        else if (type == kOutput)
            m_removedSpeakerName = GetDeviceDisplayName(device);
    }
    emit audioDeviceRemoved(type, device->GetName());
}

// Reduces a manager's two lists to one string that can be compared. An input with id "a" and name
// "Mic" and no outputs give "a", a tab, "Mic", then a line break entry for each kind. Those
// entries keep a device that moves from input to output from looking unchanged, and a changed
// order counts as a difference.
QString CDeviceManager::DeviceListSignature(ks::phone::IDeviceManager *manager) const
{
    QStringList names;
    for (const int type : { kInput, kOutput }) {
        for (const DevicePtr &device : manager->GetDevices(type))
            names.append(
                device ? device->GetId() + QLatin1Char('\t') + device->GetName() : QString());
        names.append(QStringLiteral("\n"));
    }
    return names.join(QLatin1Char('\x1f'));
}

// Answers a list notice with a rescan after 500 ms, unless the notice is the echo of the previous
// rescan. Without that test, a rescan that triggers a notice would cause the next one without end.
void CDeviceManager::OnRefreshDeviceList()
{
    m_audioListChanged = false;
    // sender() is valid only while the slot runs, so the manager is kept for the timer; the
    // guarded pointer turns null if it is destroyed in the meantime. Without a sender there is no
    // rescan, but RefreshNow() still emits its list signals.
    QPointer<ks::phone::IDeviceManager> manager =
        qobject_cast<ks::phone::IDeviceManager *>(sender());
    if (manager) {
        auto echo = m_echoExpected.find(manager.data());
        if (echo != m_echoExpected.end()) {
            // A list that differs from the one the rescan left is a change of its own.
            const bool isEcho =
                !echo->deadline.hasExpired() && DeviceListSignature(manager) == echo->signature;
            // An expectation serves for one notice, whether it matched or not, so a second
            // identical notice is handled as a real one.
            m_echoExpected.erase(echo);
            if (isEcho)
                return;
        }
    }
    // Each accepted notice starts a timer of its own, so the count can exceed 1; every timer that
    // fires takes its own share back.
    ++m_pendingRefreshes;
    QTimer::singleShot(kRefreshDelayMs, this, [this, manager] {
        --m_pendingRefreshes;
        RefreshNow(manager);
    });
}

// Compares the list before and after the rescan. If nothing changed, an echo is expected for 2000
// ms: the same list reported after 1500 ms is ignored, after 2500 ms it starts a new rescan. If
// the list did change, nothing is recorded; the following notice rescans once more, and that run,
// finding no difference, sets up the expectation.
void CDeviceManager::RefreshNow(const QPointer<ks::phone::IDeviceManager> &manager)
{
    if (manager) {
        const QString before = DeviceListSignature(manager);
        manager->Refresh();
        // Tested again because the rescan itself may lead to the manager being destroyed.
        const QString after = manager ? DeviceListSignature(manager) : QString();
        if (manager && after == before)
            m_echoExpected.insert(manager.data(), { QDeadlineTimer(kEchoWindowMs), after });
        emit deviceListRefreshed();
    }
    // Skipped if an attached device was announced since the notice came in, as listeners have had
    // audioDeviceListChanged by then.
    if (!m_audioListChanged)
        emit audioDeviceListUpdated();
    const auto phone = m_services.core.GetPhone();
    if (phone && phone->IsVideoSupported())
        emit videoDeviceListChanged();
}

void CDeviceManager::OnAudioDeviceListChanged()
{
    emit audioDeviceListChanged();
    // Set as in OnAudioDeviceAttached(), so that a pending refresh does not announce the audio
    // list a second time.
    m_audioListChanged = true;
}

// Serves attached and removed cameras alike; the device argument is dropped because listeners read
// the whole list again.
void CDeviceManager::OnVideoDeviceListChanged()
{
    emit videoDeviceListChanged();
}

} // namespace ks::settings
