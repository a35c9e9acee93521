/*
 * Contract for listing the devices and codecs of a medium, naming its default and second device,
 * and announcing changes through signals. The int type of the device calls carries an
 * IDevice::Type value.
 */
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "phone/core/idevice.h"
#include "phone/ksphoneexport.h"
#include "phone/phonetypes.h"

namespace ks::phone {

class ICodec;

/// The devices and codecs of one medium.
class KSPHONE_EXPORT IDeviceManager : public QObject
{
    Q_OBJECT

public:
    IDeviceManager();
    ~IDeviceManager() override;

    // Wrappers are not cached, so one device asked for twice comes back as two unequal pointers.
    virtual QList<IDevicePtr> GetDevices(int type) = 0;
    /// Type 3 selects every codec.
    virtual QList<QSharedPointer<ICodec>> GetCodecs(int type) = 0;
    virtual void Refresh() = 0;
    virtual IDevicePtr GetDefaultDevice(int type) = 0;
    virtual QList<IDevicePtr> CloneDevices(const QList<IDevicePtr> &devices) = 0;
    virtual IDevicePtr GetSecondaryDevice(int type) = 0;

signals:
    void deviceListChanged();
    void deviceAttached(ks::phone::IDevicePtr device);
    void deviceRemoved(ks::phone::IDevicePtr device);
};

} // namespace ks::phone
