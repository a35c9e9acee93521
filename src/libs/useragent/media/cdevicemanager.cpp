#include "useragent/media/cdevicemanager.h"

#include "useragent/media/ccodec.h"
#include "useragent/media/idevice.h"

namespace KUA {

namespace {

bool NameIn(const QString &name, const QStringList &names)
{
    return names.contains(name, Qt::CaseSensitive);
}

QStringList Names(const IDeviceList &devices)
{
    QStringList names;
    for (const IDevicePtr &device : devices)
        names.append(device->GetName());
    return names;
}

} // namespace

CDeviceManager::CDeviceManager(KavroSIP::IDeviceManager *manager)
    : m_manager(manager)
{
    if (m_manager) {
        m_manager->AddRef();
        m_manager->AddPlugAndPlayHandler(this);
    }
}

CDeviceManager::~CDeviceManager()
{
    if (m_manager) {
        m_manager->RemovePlugAndPlayHandler(this);
        m_manager->Release();
    }
}

IDeviceList CDeviceManager::GetDevices(DeviceType type)
{
    IDeviceList devices;
    if (!m_manager)
        return devices;
    const int count = m_manager->GetDeviceCount();
    for (int i = 0; i < count; ++i) {
        KavroSIP::IReference *device = m_manager->GetDevice(i);
        if (!device)
            continue;
        if (IDevice *wrapper = CreateDevice(device, type))
            devices.append(IDevicePtr(wrapper));
        device->Release();
    }
    return devices;
}

QList<ICodecPtr> CDeviceManager::GetCodecs(int type)
{
    QList<ICodecPtr> codecs;
    if (!m_manager)
        return codecs;
    const int count = m_manager->GetCodecCount();
    for (int i = 0; i < count; ++i) {
        KavroSIP::ICodec *codec = m_manager->GetCodec(i);
        if (!codec)
            continue;
        if (type == AllCodecs || codec->GetType() == type)
            codecs.append(ICodecPtr(new CCodec(codec)));
        codec->Release();
    }
    return codecs;
}

void CDeviceManager::Refresh()
{
    if (!m_manager)
        return;
    const IDeviceList before = GetDevices(1) + GetDevices(2);
    m_manager->Rescan();
    const IDeviceList after = GetDevices(1) + GetDevices(2);

    const QStringList namesBefore = Names(before);
    const QStringList namesAfter = Names(after);
    IDeviceList removed, attached;
    for (int i = 0; i < before.size(); ++i) {
        if (!NameIn(namesBefore.at(i), namesAfter))
            removed.append(before.at(i));
    }
    for (int i = 0; i < after.size(); ++i) {
        if (!NameIn(namesAfter.at(i), namesBefore))
            attached.append(after.at(i));
    }
    for (const IDevicePtr &device : removed)
        emit deviceRemoved(device);
    for (const IDevicePtr &device : attached)
        emit deviceAttached(device);
}

IDevicePtr CDeviceManager::GetDefaultDevice(DeviceType type)
{
    IDevicePtr result;
    for (const IDevicePtr &device : GetDevices(type)) {
        if (!result)
            result = device;
        if (device->IsDefault()) {
            result = device;
            break;
        }
    }
    if (result && !result->IsDefault())
        result->SetDefault();
    return result;
}

IDeviceList CDeviceManager::CloneDevices(const IDeviceList &devices)
{
    IDeviceList clones;
    for (const IDevicePtr &device : devices) {
        if (!device)
            continue;
        if (IDevicePtr clone = device->Clone())
            clones.append(clone);
    }
    return clones;
}

void CDeviceManager::OnDeviceListChanged()
{
    // Called on the stack's thread while the stack holds its handler lock: queued to ours
    // at once, so no receiver runs there.
    QMetaObject::invokeMethod(
        this, [this] { emit deviceListChanged(); }, Qt::QueuedConnection);
}

} // namespace KUA
