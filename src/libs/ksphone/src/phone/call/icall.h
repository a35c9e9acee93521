#pragma once

#include <QtCore/QChar>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "phone/ksphoneexport.h"
#include "phone/phonetypes.h"

namespace ks::phone {

/// One call: the engine's SIP calls and the client's own call classes share this contract.
/// Operations without a feature answer the documented default (false, empty, 0).
class KSPHONE_EXPORT ICall : public QObject
{
    Q_OBJECT

public:
    /// Callers rely on the order: CONNECTED and above means the call has been connected.
    enum CallState : int {
        NONE = 0,
        OFFERED = 1,
        RINGING = 2,
        DIALING = 3,
        PROCEEDING = 4,
        ALERTING = 5,
        CONNECTING = 6,
        ANSWERING = 7,
        CONNECTED = 8,
        HOLD = 9,
        ONHOLD = 10,
        DISCONNECTING = 11,
        DISCONNECTED = 12,
        TRANSFER = 13,
        MAKING_CONFERENCE = 14,
        ENTERING_CONFERENCE = 15,
    };
    Q_ENUM(CallState)

    /// The call-progress tone a call asks for (scoped: its names repeat CallState's).
    enum class Tones : int {
        DIALING = 0,
        PROCEEDING = 1,
        ALERTING = 2,
        RINGING = 3,
        HOLD = 4,
        INCOMING = 5,
        DROPPED = 6,
        CANCELED = 7,
        FAILED = 8,
        ENDED = 9,
        OVERLOAD = 10,
        NONE = 11,
    };
    Q_ENUM(Tones)

    /// Class of the SIP final status of a call that ended.
    enum CallDisconnectReason : int {
        Other = 0,
        UnsupportedUriScheme = 1,
        RequestTimeout = 2,
        Gone = 3,
        ServerInternalError = 4,
        ServiceUnavailable = 5,
        ServerTimeout = 6,
        BusyEverywhere = 7,
        Decline = 8,
        NotAcceptable = 9,
        BusyHere = 10,
        TemporarilyUnavailable = 11,
        NotFound = 12,
        NoMedia = 13, // the far end went silent: the call was ended here
    };
    Q_ENUM(CallDisconnectReason)

    ICall();
    ~ICall() override;

    /// The tone's name as the log writes it ("unknown" outside the enumeration).
    static QString ToneName(int tone);

    virtual CallState GetState() const = 0;
    /// 1 incoming, 2 outgoing, 0 unknown.
    virtual int GetDirection() const = 0;
    /// Seconds connected; 0 before.
    virtual int GetDuration() const = 0;
    virtual ContactContextPtr GetContactContext() const = 0;
    virtual bool IsActive() const = 0;
    virtual QString GetCallID() const = 0;
    virtual int GetUserAgentNumber() const = 0;
    virtual int GetTone() const = 0;
    /// Digits the peer confirmed as dialed so far.
    virtual QString GetDialedDTMF() const = 0;
    virtual QString GetReceivedDTMF() const = 0;
    virtual bool WasConnected() const = 0;
    /// Held by this side.
    virtual bool IsHeld() const = 0;
    /// Microphone muted, or a mute is pending until audio exists.
    virtual bool IsMuted() const = 0;
    virtual bool IsCameraOn() const = 0;
    virtual QObject *GetAccountObject() const = 0;
    virtual bool IsRecording() const = 0;
    virtual QDateTime GetCreateTime() const = 0;
    /// SIP final status, 0 until known.
    virtual int GetDisconnectCode() const = 0;
    virtual int GetRecordDuration() const = 0;
    virtual bool IsRecordRequested() const = 0;
    virtual QString GetUserAgentInfo() const = 0;
    virtual QString GetUserAgentInfo2() const = 0;
    /// The service switch's call identifier, colon-separated parts.
    virtual QString GetSwitchCallID() const = 0;
    virtual QString GetContextID() const = 0;
    /// Identifier that call-control requests carry.
    virtual QString GetSessionID() const = 0;
    virtual QString GetUserAgentInfo3() const = 0;
    /// Non-empty when the call is an audio conference.
    virtual QString GetAudioConferenceID() const = 0;
    virtual QString GetVideoConferenceID() const = 0;
    virtual bool IsReservedFlag() const = 0;
    virtual bool IsVideoCall() const = 0;
    virtual bool IsVideoConference() const = 0;
    virtual QObject *GetReservedObject() const = 0;
    virtual QStringList GetReservedListA() const = 0;
    virtual QStringList GetReservedListB() const = 0;
    virtual void ReservedActionA() = 0;
    virtual void ReservedActionB() = 0;
    virtual void ReservedActionC() = 0;
    virtual void ReservedActionD() = 0;
    /// The call was placed for automatic redial.
    virtual bool Repeate() const;
    virtual QString GetCodecName() const;

public slots:
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Accept() = 0;
    virtual void Answer(bool video) = 0;
    virtual void Hold() = 0;
    virtual void UnHold() = 0;
    virtual void Drop(int code = 0) = 0;
    virtual void Mute() = 0;
    virtual void UnMute() = 0;
    virtual void StartVideo() = 0;
    virtual void StopVideo() = 0;
    virtual void Dial(QChar dtmf) = 0;
    virtual void Dial(const QString &dtmf) = 0;
    virtual void BlindTransfer(const QString &number) = 0;
    /// Attended transfer to the phone's current call.
    virtual void Transfer() = 0;
    virtual void TransferTo(ks::phone::ICallPtr call) = 0;
    virtual void StartRecord() = 0;
    virtual bool AddToConference(const QStringList &members) = 0;
    virtual bool StartScreenCapture(const QString &id);
    virtual bool StopScreenCapture();
    virtual bool GetMonitorsInfo();
    virtual bool Hide() = 0;
    virtual bool IsHidden() = 0;
    virtual void SetRepeate(bool repeate) = 0;

public:
    virtual void ReplaceContact(ks::phone::ContactContextPtr contact) = 0;
    virtual int GetQuality() const = 0;

signals:
    void stateChanged();
    void toneChanged();
    void muteChanged();
    void dialing();
    void proceeding();
    void alerting();
    void connecting();
    void offered();
    void ringing();
    void answering();
    void connected();
    void holding();
    void onhold();
    void disconnecting();
    void disconnected();
    /// The last signal of a call; the phone withdraws it after this.
    void finished();
    void activating();
    void activated();
    void deactivating();
    void deactivated();
    void dtmfReceived(QChar dtmf);
    void dtmfDialed(QChar dtmf);
    void videoChanged();
    void recordStarted();
    void recordStopped();
    void recordFailed(int code, bool requested);
    void answered();
    void confirmed();
    void failed();
    void makingConference();
    void enteringConference();
    void addToConferenceFinished(ks::phone::AddToConferenceResponse response);
    void conferenceParticipantsUpdated(ks::phone::ConfParticipantsList participants);
    void qualityChanged(int quality);
    void onGetMonitorsInfo(ks::phone::JsonArrayPtr monitors);
    void confLinkCreated(
        QString confUrl, QString internalCid, bool copyLink = true, bool sendToChat = false);
    void createConfLinkFailed(int code, QString errorText);
    void sendDisconnectData(ks::phone::ICall::CallDisconnectReason reason, int code);
};

} // namespace ks::phone
