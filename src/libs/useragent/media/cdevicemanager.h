#pragma once

#include "KavroSIP/media.h"
#include "useragent/media/idevicemanager.h"

namespace KUA {

/// Lists the devices and codecs of one medium and turns the stack's plug-and-play
/// notice into a signal on the manager's thread. The audio and video managers supply the
/// device wrappers.
class KUA_EXPORT CDeviceManager : public IDeviceManager,
                                  public KavroSIP::IDeviceManager::IPlugAndPlayHandler
{
    Q_OBJECT

public:
    /// Takes a reference of its own on the stack manager (may be null) and registers
    /// for its plug-and-play notices until destroyed.
    explicit CDeviceManager(KavroSIP::IDeviceManager *manager);
    ~CDeviceManager() override;

    IDeviceList GetDevices(DeviceType type) override;
    QList<ICodecPtr> GetCodecs(int type) override;
    void Refresh() override;
    IDevicePtr GetDefaultDevice(DeviceType type) override;
    IDeviceList CloneDevices(const IDeviceList &devices) override;
    /// A new wrapper of the type over an enumerated stack device, owned by the caller, or
    /// null when the device lacks the type's interface.
    virtual IDevice *CreateDevice(KavroSIP::IReference *device, DeviceType type) = 0;

    // The stack's callback; the manager owns it, so it counts no references.
    uint32_t AddRef() override { return 0; }
    uint32_t Release() override { return 0; }
    KavroSIP::IReference *QueryInterface(const char *) override { return nullptr; }
    void OnDeviceListChanged() override;

protected:
    KavroSIP::IDeviceManager *StackManager() const { return m_manager; }

    /// The wrapper of the type (plain, first kind, second kind) over the interface the
    /// stack device answers for that type's identifier; null when it has none.
    template<class Plain, class First, class Second>
    static IDevice *WrapDevice(
        KavroSIP::IReference *device, DeviceType type, const char *const (&iids)[3])
    {
        if (!device || type < 0 || type > 2)
            return nullptr;
        KavroSIP::IReference *object = device->QueryInterface(iids[type]);
        if (!object)
            return nullptr;
        IDevice *wrapper = nullptr;
        if (type == 0)
            wrapper = new Plain(object);
        else if (type == 1)
            wrapper = new First(object);
        else
            wrapper = new Second(object);
        object->Release();
        return wrapper;
    }

private:
    KavroSIP::IDeviceManager *m_manager;
};

} // namespace KUA
