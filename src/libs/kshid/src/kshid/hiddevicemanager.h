#pragma once

#include <functional>
#include <memory>

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include "kshid/csingleton.h"
#include "kshid/kshid_export.h"

namespace hid {
class HidBackend;
class HidDevice;
class HidHotplug;
} // namespace hid

namespace ks::hid {

/// The headset library as the client sees it: keeps the client's ordered audio device
/// lists per device type (first = preferred), and fronts the headset behind the active
/// audio input device, relaying the call state to it and its buttons back. Used on the
/// thread that created it; its signals are emitted there.
class KSHID_EXPORT HidDeviceManager : public QObject, public common::CSingleton<HidDeviceManager>
{
    Q_OBJECT

public:
    /// The system's HID interfaces through hidapi, udev's hot-plug notices and the
    /// default audio input device of Qt Multimedia.
    HidDeviceManager();
    /// The same over other sources; `hotplug` may be null.
    HidDeviceManager(std::shared_ptr<::hid::HidBackend> backend,
        std::function<QString()> preferredCaptureDevice,
        std::unique_ptr<::hid::HidHotplug> hotplug);
    ~HidDeviceManager() override;

    void AddDevice(int type, const QString &name);
    /// Removes a name from the first type that lists it: that type, or -1.
    int RemoveDevice(const QString &name);
    bool RemoveDevice(int type, const QString &name);
    void SetDeviceList(int type, const QStringList &names);
    void SetTopDevice(int type, const QString &name);
    /// The preferred device of a type, or an empty string.
    QString GetTopDevice(int type) const;
    /// Replaces the headset table by a JSON text in the format of ":/headsets.json".
    void InitHidDevices(const QString &json);

Q_SIGNALS:
    void clickReject();
    void clickMute();
    void click();
    void deviceStateEntered(const QString &state);
    void deviceShow(const QString &productName);
    void deviceHide();
    void callMuted();
    void callUnmuted();
    void callIncome();
    void callHold();
    void callHoldMuted();
    void callEnd();

public Q_SLOTS:
    void onActiveAudioDeviceChanged(const QString &name);
    void onCallMuted() { Q_EMIT callMuted(); }
    void onCallUnmuted() { Q_EMIT callUnmuted(); }
    void onCallIncome() { Q_EMIT callIncome(); }
    void onCallHold() { Q_EMIT callHold(); }
    void onCallHoldMuted() { Q_EMIT callHoldMuted(); }
    void onCallEnd() { Q_EMIT callEnd(); }

private:
    ::hid::HidDevice *m_device;
    std::unique_ptr<::hid::HidHotplug> m_hotplug;
    QMap<int, QStringList> m_devices;
};

} // namespace ks::hid

// One instance for the whole process: made inside the library only.
extern template class KSHID_EXPORT common::CSingleton<ks::hid::HidDeviceManager>;
