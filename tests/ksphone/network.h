#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "KavroSIP/backend.h"
#include "KavroSIP/test.h"
#include "sipworld.h"

namespace phonetest {

namespace Sim = KavroSIP::Test;

/// The SIP network around the phone: registrar, far ends of calls, message server and the
/// sound devices. Scenario tests act on the world only through this class, so they read the
/// same whichever stack the user agent drives. Over the simulation it scripts everything;
/// over the network back end (OverSip()) the registrar is kamailio and the far ends are user
/// agents of sipworld.h, and what only a script can do (a registrar or message server
/// answered by hand, the stack's record, injected failures) answers false: such tests say
/// so with PHONE_REQUIRE_SCRIPTED_WORLD(). Sound devices and players stay simulated on both.
class Network
{
public:
    /// A call as the network knows it.
    using RemoteCall = quint64;

    static bool OverSip()
    {
        return KavroSIP::Test::GetBackend() == KavroSIP::Test::Backend::Network;
    }
    /// "127.0.0.1:port" of the registrar the phone must use over SIP; empty otherwise.
    static QString SipProxy() { return OverSip() ? Sip().Proxy() : QString(); }

    /// A fresh world; with `threaded` the stack answers from its own thread. False when the
    /// SIP world did not come up.
    static bool Reset(bool threaded)
    {
        Sim::SetDelivery(threaded ? Sim::Delivery::Thread : Sim::Delivery::Inline);
        Sim::Reset();
        Sim::SetDevices(Sim::Medium::Audio,
            { { "mic", "Desk microphone", true, false }, { "spk", "Desk speakers", false, true },
                { "hs-out", "Headset earpiece", false, true } });
        Sim::SetDefaultDevices("mic", "spk");
        Sim::SetCodecs({ { "PCMU/8000/1", "G.711 u-law" }, { "G729/8000/1", "G.729" },
            { "PCMA/8000/1", "G.711 A-law" } });
        return !OverSip() || Sip().Reset();
    }
    /// Ends the far ends of the SIP world (nothing over the simulation).
    static void Close()
    {
        if (OverSip())
            Sip().Close();
    }

    /// Lets everything the network has sent reach the phone.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            Sim::WaitIdle();
            QCoreApplication::processEvents();
        }
    }

    // ---- Registrar ----
    static void RegistrarAnswersItself(bool automatic)
    {
        Sim::SetRegistrarMode(automatic ? Sim::ServerMode::Auto : Sim::ServerMode::Manual);
    }
    static void RequirePassword(const QString &user, const QString &password)
    {
        Sim::SetCredentials(user.toStdString(), password.toStdString());
    }
    static bool AcceptRegistration() { return Sim::AcceptRegistration(Sim::LastAccount()); }
    static bool RejectRegistration(int code, const QString &text, bool final)
    {
        return Sim::RejectRegistration(Sim::LastAccount(), code, text.toStdString(), final);
    }
    static bool LoseRegistration(int code, const QString &text)
    {
        return Sim::LoseRegistration(Sim::LastAccount(), code, text.toStdString());
    }
    static QString RegisteredPassword() { return Str(Sim::Account(Sim::LastAccount()).password); }
    static QString RegisteredUser() { return Str(Sim::Account(Sim::LastAccount()).userName); }
    static QString Registrar() { return Str(Sim::Account(Sim::LastAccount()).registrar); }
    static QString OutboundProxy() { return Str(Sim::Account(Sim::LastAccount()).outboundProxy); }

    // ---- Calls the phone places ----
    static RemoteCall LastCall() { return OverSip() ? Sip().LastCall() : Sim::LastCall(); }
    static QString Target(RemoteCall call)
    {
        return OverSip() ? Sip().Target(call) : Str(Sim::Call(call).target);
    }
    /// Over SIP the far end rings (180); early media is the simulation's.
    static bool Rings(RemoteCall call, bool earlyMedia = false)
    {
        if (OverSip())
            return !earlyMedia && Sip().Accept(call);
        return Sim::Proceed(call) && Sim::Alert(call, earlyMedia);
    }
    static bool Answers(RemoteCall call)
    {
        return OverSip() ? Sip().Answer(call) : Sim::Answer(call);
    }
    static bool Refuses(RemoteCall call, int code)
    {
        return OverSip() ? Sip().Drop(call, code) : Sim::Refuse(call, code);
    }
    static bool HangsUp(RemoteCall call, int code = 200)
    {
        return OverSip() ? Sip().Drop(call, 0) : Sim::Hangup(call, code);
    }

    // ---- Calls to the phone ----
    static RemoteCall Calls(const QString &user, const QString &displayName = QString())
    {
        if (OverSip())
            return Sip().Calls(user);
        Sim::IncomingOffer offer;
        offer.user = user.toStdString();
        offer.host = "pbx.kavro.net";
        offer.displayName = displayName.toStdString();
        return Sim::OfferIncoming(Sim::LastAccount(), offer);
    }
    static bool GivesUp(RemoteCall call)
    {
        return OverSip() ? Sip().Drop(call, 0) : Sim::Abandon(call);
    }

    // ---- During a call ----
    static bool Holds(RemoteCall call)
    {
        return OverSip() ? Sip().Hold(call) : Sim::RemoteHold(call);
    }
    static bool Resumes(RemoteCall call)
    {
        return OverSip() ? Sip().Resume(call) : Sim::RemoteResume(call);
    }
    static bool HeldByPhone(RemoteCall call)
    {
        return OverSip() ? Sip().Held(call) : Sim::Call(call).localHold;
    }
    /// Over SIP: waits for the far end to see the call end.
    static bool Disconnected(RemoteCall call)
    {
        return OverSip() ? Sip().Disconnected(call) : Sim::Call(call).state == 1;
    }
    /// Over SIP the far end takes a blind transfer by itself, and the target answers.
    static bool TransferAccepted(RemoteCall call)
    {
        if (OverSip())
            return Sip().TransferUnderWay(call);
        return Sim::FinishTransfer(call, Sim::TransferOutcome::Accepted);
    }
    static bool TransferCompleted(RemoteCall call)
    {
        if (OverSip())
            return Sip().CompleteTransfer(call);
        return Sim::FinishTransfer(call, Sim::TransferOutcome::Complete);
    }
    static bool TransferFailed(RemoteCall call)
    {
        return !OverSip() && Sim::FinishTransfer(call, Sim::TransferOutcome::Fail);
    }
    static QString TransferTarget(RemoteCall call)
    {
        return OverSip() ? Sip().TransferTarget(call) : Str(Sim::Call(call).transferTarget);
    }
    static QString DigitsHeard(RemoteCall call)
    {
        if (OverSip())
            return Sip().Digits(call);
        QString digits;
        for (const auto &digit : Sim::Call(call).digits)
            digits.append(QLatin1Char(digit.first));
        return digits;
    }
    static bool SendsDigit(RemoteCall call, char digit)
    {
        return OverSip() ? Sip().SendDigit(call, digit) : Sim::ReceiveDtmf(call, digit);
    }
    static int RecordingRequests(RemoteCall call)
    {
        return static_cast<int>(Sim::Call(call).recordings.size());
    }
    /// The recording service reports on a call (state 1 started, 2 stopped, 3 failed).
    static bool RecordingNotice(
        const QString &callId, int state, int executor, const QString &errorText = QString())
    {
        Sim::CallRecordData record;
        record.callId = callId.toStdString();
        record.recordState = state;
        record.executor = executor;
        record.errorText = errorText.toStdString();
        return Sim::NotifyCallRecord(Sim::LastAccount(), record);
    }
    static bool SetSwitchId(RemoteCall call, const QString &switchId)
    {
        return Sim::SendAttribute(call, 0, switchId.toStdString());
    }
    static bool SetContextId(RemoteCall call, const QString &contextId)
    {
        return Sim::SendAttribute(call, 1, contextId.toStdString());
    }

    // ---- Messages ----
    static void MessageServerAnswersItself(bool automatic, int code = 200)
    {
        Sim::SetMessageMode(automatic ? Sim::ServerMode::Auto : Sim::ServerMode::Manual, code);
    }
    static int MessagesSent() { return int(Sim::Account(Sim::LastAccount()).messages.size()); }
    static QString MessageText(int index)
    {
        return Str(Sim::Account(Sim::LastAccount()).messages.at(size_t(index)).text);
    }
    static bool ReportMessage(int index, int code, const QString &text)
    {
        return Sim::ReportMessage(Sim::LastAccount(), size_t(index), code, text.toStdString());
    }
    static bool MessageArrives(const QString &from, const QString &text)
    {
        if (OverSip())
            return Sip().SendMessage(from, text);
        return Sim::ReceiveMessage(Sim::LastAccount(), from.toStdString(), text.toStdString());
    }

    // ---- Sound devices and what they play ----
    static bool PlugHeadsetMicrophone()
    {
        return Sim::PlugDevice(Sim::Medium::Audio, { "hs-in", "Headset microphone", true, false });
    }
    static bool Unplug(const QString &id) { return Sim::UnplugDevice(id.toStdString()); }
    /// Generator tones played on the output device, in order.
    static QList<int> TonesPlayed(const QString &device = QStringLiteral("spk"))
    {
        QList<int> tones;
        for (quint64 id : AllGenerators()) {
            const auto snapshot = Sim::ToneGenerator(id);
            if (!snapshot.exists)
                continue;
            if (snapshot.owner == device.toStdString())
                for (int tone : snapshot.tones)
                    tones.append(tone);
        }
        return tones;
    }
    static QString TextOfTones(const QString &device = QStringLiteral("spk"))
    {
        QStringList texts;
        for (int tone : TonesPlayed(device))
            texts.append(QString::number(tone));
        return texts.join(QLatin1Char(' '));
    }
    /// Files the ringtone players were started on.
    static QStringList RingtonesStarted()
    {
        QStringList files;
        for (quint64 id : Sim::Players())
            for (const auto &start : Sim::Player(id).starts)
                for (const auto &file : start)
                    files.append(Str(file));
        return files;
    }
    static bool RingtonePlaying()
    {
        for (quint64 id : Sim::Players()) {
            if (Sim::Player(id).playing)
                return true;
        }
        return false;
    }
    static int TraceLines() { return Sim::Core(Sim::LastCore()).traceLines; }
    static bool StackTrace(int level, const QString &text)
    {
        return Sim::Trace(Sim::LastCore(), level, text.toStdString());
    }
    static bool FailNext(const QString &operation, int code, int times = 1)
    {
        Sim::FailNext(operation.toStdString(), code, times);
        return true;
    }
    static int LiveStackObjects() { return int(Sim::LiveObjects()); }
    static QString LiveReport() { return Str(Sim::LiveObjectReport()); }

private:
    static SipWorld &Sip() { return SipWorld::Instance(); }
    static QString Str(const std::string &text) { return QString::fromStdString(text); }
    // Ids are shared by every kind of stack object; the generators are among them.
    static std::vector<quint64> AllGenerators()
    {
        std::vector<quint64> ids;
        for (quint64 id = 1; id <= Sim::LastToneGenerator(); ++id)
            ids.push_back(id);
        return ids;
    }
};

} // namespace phonetest
