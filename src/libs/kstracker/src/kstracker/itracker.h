#pragma once

#include <QtCore/QObject>

#include "kstracker/event.h"
#include "kstracker/kstracker_export.h"
#include "kstracker/screenview.h"

namespace ks::tracker {

/// Delivers a program's usage events to the analytics service. Lives on the thread that
/// made it and is used only there.
class KSTRACKER_EXPORT ITracker : public QObject
{
    Q_OBJECT

public:
    ~ITracker() override;

    /// Queues one analytics event.
    virtual void SendEvent(const Event &event) = 0;
    /// Queues one screen view.
    virtual void SendScreenView(const ScreenView &screenView) = 0;
    /// Tries to send now instead of waiting for the send timer.
    virtual void Flush() = 0;
    /// Flush, then Finish with the time-out.
    virtual void FlushAndFinish(int timeoutMs) = 0;
    /// Finishes once everything queued is sent, or when the time-out expires; `finished`
    /// follows at most once.
    virtual void Finish(int timeoutMs) = 0;
    /// Version data for the requests; the OS values also become the profile attribute "os".
    virtual void SetApplicationInfo(const QString &appName, const QString &appVersion,
        const QString &osType, const QString &osVersion, const QString &cpuArchitecture) = 0;
    virtual void SetDeviceInfo(const QString &model, const QString &manufacturer) = 0;
    virtual void SetProductId(const QString &productId) = 0;
    virtual void SetAbonentId(const QString &abonentId) = 0;
    virtual void SetDeviceId(const QString &deviceId) = 0;
    /// Period of the send timer; values below 1 become 1.
    virtual void SetSendInterval(int ms) = 0;
    /// True once a finish has been requested.
    virtual bool IsFinishing() const = 0;

    /// The name the installer and the watchdog know SetApplicationInfo by.
    void SetSystemInfo(const QString &appName, const QString &appVersion, const QString &osType,
        const QString &osVersion, const QString &cpuArchitecture)
    {
        SetApplicationInfo(appName, appVersion, osType, osVersion, cpuArchitecture);
    }

signals:
    void finished();

protected:
    explicit ITracker(QObject *parent = nullptr);
};

} // namespace ks::tracker
