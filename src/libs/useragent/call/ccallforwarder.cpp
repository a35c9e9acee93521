#include "useragent/call/ccallforwarder.h"

#include <QtCore/QDebug>

#include "KavroSIP/codes.h"
#include "useragent/logging.h"
#include "useragent/stacktext.h"

namespace KUA {

namespace {

using KavroSIP::Result::NoStackObject;

template<class T>
QString Text(const KavroSIP::CSmartReference<T> &object, int (T::*read)(char *, uint32_t))
{
    if (!object)
        return QString();
    return ReadStackText([&](char *buffer, uint32_t size) { (object.Get()->*read)(buffer, size); });
}

} // namespace

CCallForwarder::CCallForwarder(KavroSIP::ICall *stackCall)
    : m_stackCall(stackCall)
{
}

CCallForwarder::~CCallForwarder()
{
    m_recording.Reset();
    m_call6.Reset();
    m_call5.Reset();
    m_call4.Reset();
    m_call3.Reset();
    m_call2.Reset();
    m_stackCall.Reset();
}

void CCallForwarder::QueryExtensions()
{
    KavroSIP::ICall *call = m_stackCall.Get();
    m_recording = KavroSIP::QueryRef<KavroSIP::ICallRecording>(call);
    m_call2 = KavroSIP::QueryRef<KavroSIP::ICall2>(call);
    m_call3 = KavroSIP::QueryRef<KavroSIP::ICall3>(call);
    m_call4 = KavroSIP::QueryRef<KavroSIP::ICall4>(call);
    m_call5 = KavroSIP::QueryRef<KavroSIP::ICall5>(call);
    m_call6 = KavroSIP::QueryRef<KavroSIP::ICall6>(call);
}

int CCallForwarder::Drop(int code)
{
    return m_stackCall ? m_stackCall->Drop(code) : NoStackObject;
}

int CCallForwarder::StackCallAction1()
{
    return m_stackCall ? m_stackCall->Action1() : NoStackObject;
}

int CCallForwarder::Accept()
{
    return m_stackCall ? m_stackCall->Accept() : NoStackObject;
}

int CCallForwarder::Answer(bool video)
{
    return m_stackCall ? m_stackCall->Answer(video) : NoStackObject;
}

int CCallForwarder::Hold()
{
    return m_stackCall ? m_stackCall->Hold() : NoStackObject;
}

int CCallForwarder::UnHold()
{
    return m_stackCall ? m_stackCall->UnHold() : NoStackObject;
}

int CCallForwarder::StackCallAction2()
{
    return m_stackCall ? m_stackCall->Action2() : NoStackObject;
}

int CCallForwarder::Mute(bool mute)
{
    return m_stackCall ? m_stackCall->Mute(mute) : NoStackObject;
}

int CCallForwarder::ConnectAudio()
{
    if (!m_stackCall)
        return NoStackObject;
    if (m_stackCall->IsAudioTxActive() && GetState() != KavroSIP::CallState::Hold) {
        const int result = ConnectAudioInput();
        if (result != KavroSIP::Result::Ok)
            qCCritical(lcUaCall) << "CCall::ConnectAudio(): ConnectAudioInput() error=" << result;
    }
    if (m_stackCall->IsAudioRxActive()) {
        const int result = ConnectAudioOutput();
        if (result != KavroSIP::Result::Ok)
            qCCritical(lcUaCall) << "CCall::ConnectAudio(): ConnectAudioOutput() error=" << result;
    }
    return KavroSIP::Result::Ok;
}

int CCallForwarder::DisconnectAudio()
{
    if (!m_stackCall)
        return NoStackObject;
    if (m_stackCall->IsAudioTxActive()) {
        const int result = DisconnectAudioInput();
        if (result != KavroSIP::Result::Ok)
            qCCritical(lcUaCall) << "CCall::DisconnectAudio(): DisconnectAudioInput() error="
                                 << result;
    }
    if (m_stackCall->IsAudioRxActive()) {
        const int result = DisconnectAudioOutput();
        if (result != KavroSIP::Result::Ok)
            qCCritical(lcUaCall) << "CCall::DisconnectAudio(): DisconnectAudioOutput() error="
                                 << result;
    }
    return KavroSIP::Result::Ok;
}

int CCallForwarder::ConnectAudioInput()
{
    return m_stackCall ? m_stackCall->ConnectAudioInput() : NoStackObject;
}

int CCallForwarder::ConnectAudioOutput()
{
    return m_stackCall ? m_stackCall->ConnectAudioOutput() : NoStackObject;
}

int CCallForwarder::DisconnectAudioInput()
{
    return m_stackCall ? m_stackCall->DisconnectAudioInput() : NoStackObject;
}

int CCallForwarder::DisconnectAudioOutput()
{
    return m_stackCall ? m_stackCall->DisconnectAudioOutput() : NoStackObject;
}

int CCallForwarder::StackCallAction3()
{
    return m_stackCall ? m_stackCall->Action3() : NoStackObject;
}

int CCallForwarder::StackCallAction4()
{
    return m_stackCall ? m_stackCall->Action4() : NoStackObject;
}

int CCallForwarder::StackCallAction5()
{
    return m_call5 ? m_call5->Action5() : NoStackObject;
}

int CCallForwarder::StartRecord(int flags)
{
    return m_recording ? m_recording->StartRecording(flags) : NoStackObject;
}

int CCallForwarder::StackRecordingAction()
{
    return m_recording ? m_recording->RecordingAction() : NoStackObject;
}

int CCallForwarder::GetState()
{
    return m_stackCall ? m_stackCall->GetState() : 0;
}

QString CCallForwarder::StateName(int state)
{
    static const char *const names[] = { "Unknown", "Disconnected", "Proceeding", "Alerting",
        "Connecting", "Offered", "Ringing", "Answering", "Connected", "Hold", "OnHold", "Replaced",
        "Transferring", "Transferred", "Redirection", "Idle", "Trying" };
    return QString::fromLatin1(names[state >= 1 && state <= 16 ? state : 0]);
}

QString CCallForwarder::GetStateName()
{
    return StateName(GetState());
}

int CCallForwarder::GetDirection()
{
    return m_stackCall ? m_stackCall->GetDirection() : 0;
}

int CCallForwarder::GetUserAgentNumber()
{
    return m_call6 ? m_call6->GetUserAgentNumber() : -1;
}

QString CCallForwarder::GetStackCallText1()
{
    return Text(m_call2, &KavroSIP::ICall2::GetText1);
}

QString CCallForwarder::GetLocalURI()
{
    return Text(m_stackCall, &KavroSIP::ICall::GetLocalUri);
}

QString CCallForwarder::GetLocalContact()
{
    return Text(m_stackCall, &KavroSIP::ICall::GetLocalContact);
}

QString CCallForwarder::GetRemoteURI()
{
    return Text(m_stackCall, &KavroSIP::ICall::GetRemoteUri);
}

QString CCallForwarder::GetRemoteContact()
{
    return Text(m_stackCall, &KavroSIP::ICall::GetRemoteContact);
}

QString CCallForwarder::GetRemoteName()
{
    return Text(m_stackCall, &KavroSIP::ICall::GetRemoteName);
}

QString CCallForwarder::GetRemoteDisplayName()
{
    return Text(m_stackCall, &KavroSIP::ICall::GetRemoteDisplayName).trimmed();
}

QString CCallForwarder::GetCallID()
{
    return Text(m_stackCall, &KavroSIP::ICall::GetCallId);
}

QString CCallForwarder::GetSwitchCallID()
{
    return Text(m_stackCall, &KavroSIP::ICall::GetSwitchCallId);
}

QString CCallForwarder::GetContextID()
{
    return Text(m_call2, &KavroSIP::ICall2::GetContextId);
}

QString CCallForwarder::GetUserAgentInfo()
{
    return Text(m_stackCall, &KavroSIP::ICall::GetUserAgentInfo);
}

int CCallForwarder::GetDisconnectCode()
{
    return m_stackCall ? m_stackCall->GetDisconnectCode() : 0;
}

int CCallForwarder::GetStackCallValue1()
{
    return m_stackCall ? m_stackCall->GetValue1() : 0;
}

int CCallForwarder::GetStackCallValue2()
{
    return m_stackCall ? m_stackCall->GetValue2() : 0;
}

bool CCallForwarder::GetStackCallFlag1()
{
    return m_stackCall && m_stackCall->GetFlag1();
}

bool CCallForwarder::GetStackCallFlag2()
{
    return m_stackCall && m_stackCall->GetFlag2();
}

bool CCallForwarder::GetStackCallFlag3()
{
    return m_stackCall && m_stackCall->GetFlag3();
}

bool CCallForwarder::IsMuted()
{
    return m_stackCall && m_stackCall->IsMuted();
}

bool CCallForwarder::CanConnectAudio()
{
    return m_stackCall && m_stackCall->CanConnectAudio() && GetState() != KavroSIP::CallState::Hold;
}

bool CCallForwarder::IsAudioRxActive()
{
    return m_stackCall && m_stackCall->IsAudioRxActive();
}

bool CCallForwarder::IsAudioTxActive()
{
    return m_stackCall && m_stackCall->IsAudioTxActive();
}

bool CCallForwarder::GetStackCallFlag4()
{
    return m_stackCall && m_stackCall->GetFlag4();
}

bool CCallForwarder::IsVideoRxActive()
{
    return m_stackCall && m_stackCall->IsVideoRxActive();
}

bool CCallForwarder::IsVideoTxActive()
{
    return m_stackCall && m_stackCall->IsVideoTxActive();
}

QString CCallForwarder::GetLocalName()
{
    return Text(m_call2, &KavroSIP::ICall2::GetLocalName);
}

QString CCallForwarder::GetLocalHost()
{
    return Text(m_call2, &KavroSIP::ICall2::GetLocalHost);
}

QString CCallForwarder::GetRemoteHost()
{
    return Text(m_call2, &KavroSIP::ICall2::GetRemoteHost);
}

QString CCallForwarder::GetUserAgentInfo2()
{
    return Text(m_call3, &KavroSIP::ICall3::GetUserAgentInfo2);
}

bool CCallForwarder::GetStackCallFlag5()
{
    return m_call4 && m_call4->GetFlag5();
}

QString CCallForwarder::GetUserAgentInfo3()
{
    return Text(m_call4, &KavroSIP::ICall4::GetUserAgentInfo3);
}

QString CCallForwarder::GetAudioConferenceID()
{
    return Text(m_call4, &KavroSIP::ICall4::GetAudioConferenceId);
}

int CCallForwarder::GetQuality()
{
    return m_call5 ? m_call5->GetQuality(nullptr, nullptr) : 0;
}

QString CCallForwarder::GetCodecName()
{
    return Text(m_call5, &KavroSIP::ICall5::GetCodecName);
}

} // namespace KUA
