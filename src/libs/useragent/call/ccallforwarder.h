/*
 * Declares the half of the call interface that can be answered by the stack call alone.
 * m_stackCall is the base every forwarded operation starts from, and the other references give
 * access to its extension interfaces. Dialling, transfers, media objects, times and capabilities
 * are not overridden here, so the class stays abstract and a derived class has to supply them. The
 * derived class reaches the stack through StackCall() or the protected references.
 */
#pragma once

#include "KavroSIP/call.h"
#include "KavroSIP/smartreference.h"
#include "useragent/call/icall.h"

namespace KUA {

/// The part of a call adapter that only forwards to the stack call and its extensions:
/// operations answer 200010 and getters their empty value while there is no stack call.
class KUA_EXPORT CCallForwarder : public ICall
{
    Q_OBJECT

public:
    // Static, so a state number can be named without having a call at hand.
    static QString StateName(int state);

    int Drop(int code) override;
    int StackCallAction1() override;
    int Accept() override;
    int Answer(bool video) override;
    int Hold() override;
    int UnHold() override;
    int StackCallAction2() override;
    int Mute(bool mute) override;
    int ConnectAudio() override;
    int ConnectAudioInput() override;
    int ConnectAudioOutput() override;
    int DisconnectAudio() override;
    int DisconnectAudioInput() override;
    int DisconnectAudioOutput() override;
    int StackCallAction3() override;
    int StackCallAction4() override;
    int GetState() override;
    QString GetStateName() override;
    int GetDirection() override;
    int GetUserAgentNumber() override;
    QString GetStackCallText1() override;
    QString GetLocalURI() override;
    QString GetLocalContact() override;
    QString GetRemoteURI() override;
    QString GetRemoteContact() override;
    QString GetRemoteName() override;
    QString GetRemoteDisplayName() override;
    QString GetCallID() override;
    QString GetSwitchCallID() override;
    QString GetContextID() override;
    QString GetUserAgentInfo() override;
    int GetDisconnectCode() override;
    int GetStackCallValue1() override;
    int GetStackCallValue2() override;
    bool GetStackCallFlag1() override;
    bool GetStackCallFlag2() override;
    bool GetStackCallFlag3() override;
    bool IsMuted() override;
    bool CanConnectAudio() override;
    bool IsAudioRxActive() override;
    bool IsAudioTxActive() override;
    bool GetStackCallFlag4() override;
    bool IsVideoRxActive() override;
    bool IsVideoTxActive() override;
    // Not to be confused with StartRecording() of the interface, which takes a file, returns a
    // recorder and is left to the derived class.
    int StartRecord(int flags) override;
    int StackRecordingAction() override;
    QString GetLocalName() override;
    QString GetLocalHost() override;
    QString GetRemoteHost() override;
    QString GetUserAgentInfo2() override;
    bool GetStackCallFlag5() override;
    QString GetUserAgentInfo3() override;
    QString GetAudioConferenceID() override;
    int StackCallAction5() override;
    int GetQuality() override;
    QString GetCodecName() override;

    /// The stack call, or null while unbound.
    KavroSIP::ICall *StackCall() const { return m_stackCall.Get(); }

protected:
    // Protected, as only a derived class that fills in the remaining pure virtual methods can be
    // instantiated.
    explicit CCallForwarder(KavroSIP::ICall *stackCall);
    ~CCallForwarder() override;
    /// Asks the stack call for its recording interface and its later versions.
    void QueryExtensions();

    KavroSIP::CSmartReference<KavroSIP::ICall> m_stackCall;
    // An extension is a separate reference, so test the one you are about to use; a bound
    // m_stackCall says nothing about the others.
    KavroSIP::CSmartReference<KavroSIP::ICall2> m_call2;
    KavroSIP::CSmartReference<KavroSIP::ICall3> m_call3;
    KavroSIP::CSmartReference<KavroSIP::ICall4> m_call4;
    KavroSIP::CSmartReference<KavroSIP::ICall5> m_call5;
    KavroSIP::CSmartReference<KavroSIP::ICall6> m_call6;
    KavroSIP::CSmartReference<KavroSIP::ICallRecording> m_recording;
};

} // namespace KUA
