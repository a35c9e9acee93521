#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "libks/libks_export.h"
#include "phone/call/icall.h"

namespace ks::hid {
class HidDeviceManager;
}

namespace ks::gui::callcard {

/// Between the headset and the calls: the headset's buttons act on the current call by its
/// state (answer, hang up, resume, mute), and the headset's lights follow the current call's
/// state. The current call is the last one announced or activated; when it ends, the one
/// before it. GUI thread only.
class LIBKS_EXPORT HeadSetManager : public QObject
{
    Q_OBJECT

public:
    /// `device` is not owned and must outlive the manager; without one the buttons and lights
    /// are simply not there.
    explicit HeadSetManager(ks::hid::HidDeviceManager *device, QObject *parent = nullptr);
    ~HeadSetManager() override;

    /// The call the buttons act on from now on; its state goes to the headset.
    void SetCurrentCall(ks::phone::ICall *call);
    ks::phone::ICall *CurrentCall() const { return m_currentCall; }

signals:
    // To the headset.
    void callMuted();
    void callUnmuted();
    void callIncome();
    void callEnd();
    void callHold();
    void callHoldMuted();
    // To the current call.
    void turnMicOn();
    void turnMicOff();
    void dropCall();
    void answerCall(bool video);
    void unholdCall();

public slots:
    void onCallIncome(ks::phone::ICall *call);
    void onCallEnd(ks::phone::ICall *call);
    void onClickReject();
    void onClickMute();
    void onClick();
    void onCallStateChanged();

private:
    void BindCallSignals(ks::phone::ICall *call);
    void UpdateHeadsetState(ks::phone::ICall *call);

    QList<QPointer<ks::phone::ICall>> m_calls;
    QPointer<ks::phone::ICall> m_currentCall;
    QPointer<ks::phone::ICall> m_previousCall;
    // The connections to the call the buttons act on, released when another call takes over.
    QList<QMetaObject::Connection> m_callConnections;
};

} // namespace ks::gui::callcard
