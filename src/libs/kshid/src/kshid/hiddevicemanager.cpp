/*
 * Sits between the client and a single HidDevice: call states go down to it, while button presses,
 * headset names and states come back up, by signals wired once in the constructor. Hot-plug
 * notices go straight to the device without passing through the manager's own methods. Beside this
 * it keeps an ordered list of audio device names per type, which the client edits. Those lists do
 * not choose the headset: the device gets its name from onActiveAudioDeviceChanged.
 */
#include "kshid/hiddevicemanager.h"

#include "common/logger/logger.h"
#include "common/tools/audiodevicetools.h"
#include "kshid/hidapibackend.h"
#include "kshid/hiddevice.h"
#include "kshid/hiddevicedict.h"
#include "kshid/hidhotplug.h"

KS_LOG_CATEGORY("kshid.device");

template class KSHID_EXPORT common::CSingleton<ks::hid::HidDeviceManager>;

namespace ks::hid {

HidDeviceManager::HidDeviceManager()
    : HidDeviceManager(
          std::make_shared<::hid::HidApiBackend>(),
          [] { return tools::AudioDeviceTools::getDefaultDeviceName(false); },
          std::make_unique<::hid::HidHotplug>(true))
{
}

HidDeviceManager::HidDeviceManager(std::shared_ptr<::hid::HidBackend> backend,
    std::function<QString()> preferredCaptureDevice, std::unique_ptr<::hid::HidHotplug> hotplug)
    : m_device(new ::hid::HidDevice(std::move(backend), std::move(preferredCaptureDevice), this))
    , m_hotplug(std::move(hotplug))
{
    using ::hid::HidDevice;
    connect(m_device, &HidDevice::click, this, &HidDeviceManager::click);
    connect(m_device, &HidDevice::clickMute, this, &HidDeviceManager::clickMute);
    connect(m_device, &HidDevice::clickReject, this, &HidDeviceManager::clickReject);
    connect(m_device, &HidDevice::show, this, &HidDeviceManager::deviceShow);
    connect(m_device, &HidDevice::hide, this, &HidDeviceManager::deviceHide);
    connect(m_device, &HidDevice::stateChanged, this, &HidDeviceManager::deviceStateEntered);
    connect(this, &HidDeviceManager::callMuted, m_device, &HidDevice::onCallMuted);
    connect(this, &HidDeviceManager::callUnmuted, m_device, &HidDevice::onCallUnmuted);
    connect(this, &HidDeviceManager::callIncome, m_device, &HidDevice::onCallIncome);
    connect(this, &HidDeviceManager::callHold, m_device, &HidDevice::onCallHold);
    connect(this, &HidDeviceManager::callHoldMuted, m_device, &HidDevice::onCallHoldMuted);
    connect(this, &HidDeviceManager::callEnd, m_device, &HidDevice::onCallEnd);
    // With a null source nothing is connected here, and the device hears of no arrivals or
    // removals from the manager.
    if (m_hotplug) {
        connect(m_hotplug.get(), &::hid::HidHotplug::interfaceAdded, m_device,
            &HidDevice::onInterfaceAdded);
        connect(m_hotplug.get(), &::hid::HidHotplug::interfaceRemoved, m_device,
            &HidDevice::onInterfaceRemoved);
    }
}

// Left to QObject, the child would be deleted only in the base destructor, after the manager's own
// part is gone. Deleting it here also takes it off the parent's list of children, so it is not
// deleted twice.
HidDeviceManager::~HidDeviceManager()
{
    // The device says goodbye (hide) while the manager can still relay it.
    delete m_device;
}

void HidDeviceManager::AddDevice(int type, const QString &name)
{
    LOG_DEBUG() << "HID MANAGER Add device " << name << " type is " << type;
    QStringList &list = m_devices[type];
    // Taking the name out first moves a known name to the end instead of listing it twice: adding
    // "A" to [A, B] gives [B, A].
    list.removeOne(name);
    list.append(name);
}

int HidDeviceManager::RemoveDevice(const QString &name)
{
    LOG_DEBUG() << "HID MANAGER Remove device " << name;
    // Types are tried in ascending order and the first hit ends the search: a name listed under
    // types 1 and 2 is removed from 1 only.
    const QList<int> types = m_devices.keys();
    for (const int type : types) {
        if (RemoveDevice(type, name))
            return type;
    }
    return -1;
}

bool HidDeviceManager::RemoveDevice(int type, const QString &name)
{
    LOG_DEBUG() << "HID MANAGER Remove device " << name << " type is " << type;
    return m_devices[type].removeOne(name);
}

void HidDeviceManager::SetDeviceList(int type, const QStringList &names)
{
    LOG_DEBUG() << "HID MANAGER Set devices list "
                << " type is " << type;
    m_devices[type] = names;
}

void HidDeviceManager::SetTopDevice(int type, const QString &name)
{
    LOG_DEBUG() << "HID MANAGER Set top device " << name << " type is " << type;
    QStringList &list = m_devices[type];
    // A name that is not listed yet is added all the same: "C" on [A, B] gives [C, A, B].
    list.removeOne(name);
    list.prepend(name);
}

QString HidDeviceManager::GetTopDevice(int type) const
{
    const auto it = m_devices.constFind(type);
    return it == m_devices.cend() || it->isEmpty() ? QString() : it->first();
}

void HidDeviceManager::InitHidDevices(const QString &json)
{
    ::hid::HidDeviceDict::init(json);
}

void HidDeviceManager::onActiveAudioDeviceChanged(const QString &name)
{
    // A name that is already served is not chosen again. While no headset is served audioDevice()
    // is empty, so repeating the same name starts a new search.
    if (m_device->audioDevice() != name)
        m_device->setAudioDevice(name);
    LOG_DEBUG() << "HID MANAGER Active audio device changed to " << name;
}

} // namespace ks::hid
