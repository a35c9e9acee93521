#pragma once

#include <functional>
#include <memory>

#include <QtCore/QObject>
#include <QtCore/QString>

#include "kshid/hiddeviceinfo.h"
#include "kshid/kshid_export.h"

namespace hid {

class HidBackend;
class HidReader;
class ReaderThread;
struct HidInterfaceInfo;

/// Connects the audio input device the user chose to the USB headset behind it: finds the
/// headset's telephony interface among the system's HID interfaces and in the headset
/// table, runs a reader for it on a thread of its own, relays the call state to the reader
/// and the reader's buttons and states back. Lives on the GUI thread.
class KSHID_EXPORT HidDevice : public QObject
{
    Q_OBJECT

public:
    /// Gives the name of the system's preferred audio capture device.
    using CaptureDeviceName = std::function<QString()>;

    HidDevice(std::shared_ptr<HidBackend> backend, CaptureDeviceName preferredCaptureDevice,
        QObject *parent = nullptr);
    ~HidDevice() override;

    /// Serves the headset behind an audio input device, if there is one: false when none
    /// was found.
    bool setAudioDevice(const QString &name);
    /// The audio device whose headset is served (empty while none is).
    QString audioDevice() const { return m_audioDevice; }
    /// The name of the physical device behind an audio device name: the text in its
    /// closing parentheses (without a "2- " style prefix), else the whole name.
    QString getParentDeviceName(const QString &audioName) const;

Q_SIGNALS:
    void click();
    void clickMute();
    void clickReject();
    void show(const QString &productName);
    void hide();
    void stateChanged(const QString &state);
    void callMuted();
    void callUnmuted();
    void callIncome();
    void callHold();
    void callHoldMuted();
    void callEnd();

public Q_SLOTS:
    void onCallMuted() { Q_EMIT callMuted(); }
    void onCallUnmuted() { Q_EMIT callUnmuted(); }
    void onCallIncome() { Q_EMIT callIncome(); }
    void onCallHold() { Q_EMIT callHold(); }
    void onCallHoldMuted() { Q_EMIT callHoldMuted(); }
    void onCallEnd() { Q_EMIT callEnd(); }
    /// A HID interface appeared: looks again for the headset of the chosen audio device
    /// when none is served (it was unplugged, or failed to open).
    void onInterfaceAdded(const QString &path);
    /// A HID interface went away: stops serving it if it is the headset's.
    void onInterfaceRemoved(const QString &path);

private Q_SLOTS:
    void onReaderFinished();

private:
    bool chooseDevice(const QString &parentName);
    bool findDevice(const QList<HidInterfaceInfo> &interfaces, const QString &parentName);
    bool startHidReadTrhead();
    void dropReader();

    HidDeviceInfo m_info;
    HidReader *m_reader = nullptr;
    ReaderThread *m_thread = nullptr;
    QString m_audioDevice;
    /// The audio device last chosen, served or not, for looking again on arrival.
    QString m_wantedAudioDevice;
    std::shared_ptr<HidBackend> m_backend;
    CaptureDeviceName m_preferredCaptureDevice;
    /// Tells the current reader's finish from that of a reader already dropped.
    quint64 m_generation = 0;
};

} // namespace hid
