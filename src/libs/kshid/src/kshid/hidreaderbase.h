#pragma once

#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QObject>

#include "kshid/hiddeviceinfo.h"
#include "kshid/kshid_export.h"

class QState;
class QStateMachine;
class QTimer;

namespace hid {

class HidBackend;
class HidConnection;
class HidDecoderBase;

/// A growable byte buffer; the reader reads into 256 bytes.
using InputBuf = QByteArray;

/// Owns the open interface of the chosen headset, on its own thread: keeps the call state
/// as the client reports it, lights the headset's LEDs on every change and turns each
/// burst of button reports into at most one of click, clickMute and clickReject.
class KSHID_EXPORT HidReaderBase : public QObject
{
    Q_OBJECT

public:
    /// Opens nothing yet: `start` opens the interface through the backend.
    HidReaderBase(const HidDeviceInfo &info, std::shared_ptr<HidBackend> backend);
    ~HidReaderBase() override;

Q_SIGNALS:
    void click();
    void clickMute();
    void clickReject();
    /// The name of each state entered.
    void stateChanged(const QString &state);
    /// `start` failed: the interface could not be opened or read.
    void finished();
    void toInit();
    void toRing();
    void toTalk();
    void toMuted();
    void toHold();
    void toHoldMuted();

public Q_SLOTS:
    /// Opens the interface, lights the idle LEDs and starts polling for button reports.
    virtual void start();
    virtual void stop();
    void onInit();
    void onCallMuted();
    void onCallUnmuted();
    void onCallIncome();
    void onCallHold();
    void onCallHoldMuted();
    void onCallEnd();

protected:
    /// Folds one report of a burst into the burst's outcome: the first report that means
    /// something decides.
    virtual ClickType getClickType(
        HidDecoderBase *decoder, const unsigned char *data, int length, ClickType previous);
    int writeCommand(const HidCommandList &commands, const QString &name);
    int writeBinaryData(const QList<QByteArray> &reports, const QString &name);
    void longReadData();

private Q_SLOTS:
    void onHIDEventTimeout();
    void onHIDDataRead(const hid::InputBuf &bytes, int length);
    void execToRing(QState *from = nullptr);
    void execToTalk(QState *from = nullptr);
    void execToTalkMuted(QState *from = nullptr);
    void execToHold(QState *from = nullptr);
    void execToHoldMuted(QState *from = nullptr);

private:
    void initStates();
    QState *addState(const QString &name, const char *logLine);

    HidDeviceInfo m_info;
    std::shared_ptr<HidBackend> m_backend;
    std::unique_ptr<HidConnection> m_device;
    QTimer *m_timer;
    std::unique_ptr<HidDecoderBase> m_decoder;
    QStateMachine *m_machine = nullptr;
    QState *m_initial = nullptr;
    QState *m_incoming = nullptr;
    QState *m_talk = nullptr;
    QState *m_talkMuted = nullptr;
    QState *m_hold = nullptr;
    QState *m_holdMuted = nullptr;
};

} // namespace hid
