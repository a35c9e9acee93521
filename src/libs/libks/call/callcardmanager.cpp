/*
 * Turns requests for calls into signals that the constructor connects to the phone, and reacts to
 * what the phone reports back. A request passes the login checks, the profile's settings and the
 * call limit before its number is prepared and emitted. Each call the phone announces goes through
 * OnNewCall, which applies the incoming-call policy and then connects the call to slots that find
 * it again through sender(). Those slots share the set of connected call ids and the record of the
 * last ordinary call, both cleared by sign-in and sign-out. Services are optional: a missing check
 * counts as refused, a missing notice or report is skipped.
 */
#include "libks/call/callcardmanager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include "common/tools/insertionfixupvalidator.h"
#include "kschat/isession.h"
#include "kshid/hiddevicemanager.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/call/callcardhelpers.h"
#include "libks/call/headsetmanager.h"
#include "libks/call/icallhandler.h"
#include "settings/profilesettings/profilesettings.h"

KS_LOG_CATEGORY("libks.callcard");

namespace ks::gui::callcard {

using ks::phone::ICall;

namespace {

// Name of a dynamic property set on the call object itself, so the mark disappears with the call
// and needs no cleanup here.
const char SoundWarningShown[] = "sound_warning_shown";
const QString RateCountKey = QStringLiteral("ParticipateInRateSoundQualityNumOfCalls");
// The duration must exceed this: a call of 6 seconds is not counted towards a rating, one of 7 is.
constexpr int RatedCallMinSeconds = 6;
constexpr int CallsBetweenRatings = 5;

// Names the translation context explicitly because the free functions here have no tr() of their
// own; the context must match the one the texts are translated under.
QString Tr(const char *text)
{
    return QCoreApplication::translate("ks::gui::callcard::CallCardManager", text);
}

QString TooManyCalls()
{
    return Tr("Нельзя одновременно участвовать более чем в 6 вызовах.");
}

// Only the characters the expression allows stay, as the dial pad's validator leaves them.
QString Reduced(QString text, const QRegExp &allowed)
{
    tools::CInsertionFixupValidator validator(allowed);
    validator.fixup(text);
    return text;
}

// The range test relies on the declaration order of the states: whatever lies between RINGING and
// CONNECTED counts as ongoing. MAKING_CONFERENCE is tested separately.
bool IsOngoing(ICall::CallState state)
{
    return (state >= ICall::RINGING && state <= ICall::CONNECTED) ||
        state == ICall::MAKING_CONFERENCE;
}

/// The usage report of a video call request: "value_error" says how it ended; it is sent
/// when the request was for video, whatever path it took.
class VideoUsage
{
public:
    VideoUsage(const CallCardManager::Services &services, bool video)
        : m_services(services)
        , m_video(video)
    {
    }
    // Reporting from the destructor covers each early return of the MakeCall overloads with a
    // single event, carrying the outcome that was set last.
    ~VideoUsage()
    {
        if (m_video && m_services.pushUsageEvent)
            m_services.pushUsageEvent(QStringLiteral("vcsUsage"),
                { { QStringLiteral("value"), QStringLiteral("launchVideoCall") },
                    { QStringLiteral("value_error"), m_error } });
    }
    void Set(const char *error) { m_error = QString::fromLatin1(error); }

private:
    // Held by reference, so an instance must not outlive the manager; it is used only as a local
    // variable of the MakeCall overloads.
    const CallCardManager::Services &m_services;
    bool m_video;
    // This value is reported when a login check ends the request, since that happens before the
    // first Set().
    QString m_error = QStringLiteral("error-server");
};

} // namespace

// The headset manager is built from m_services, not from the moved-from parameter. This relies on
// m_services being declared before m_headset, as members are initialised in declaration order.
CallCardManager::CallCardManager(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_headset(new HeadSetManager(m_services.headset, this))
{
    ks::phone::IPhone *phone = m_services.phone;
    if (phone) {
        using ks::phone::IPhone;
        // Requests reach the phone only through these connections. Without a phone the signals are
        // still emitted, but nothing here carries them out.
        connect(this, &CallCardManager::makeCall, phone, &IPhone::MakeCall);
        connect(this, &CallCardManager::makeAudioConference, phone, &IPhone::MakeAudioConference);
        connect(this, &CallCardManager::makeCallback, phone, &IPhone::Callback);
        connect(phone, &IPhone::callCreated, this, &CallCardManager::OnNewCall);
        connect(phone, &IPhone::callFailed, this, &CallCardManager::OnCallFailed);
        connect(phone, &IPhone::callbackStarted, this, &CallCardManager::OnCallbackStarted);
    }
    if (m_services.headset)
        connect(m_services.headset, &ks::hid::HidDeviceManager::click, this,
            &CallCardManager::OnHeadsetButtonClicked);
    // Picks up a chat session that already exists at construction; needs m_services to be filled
    // in.
    OnReady();
}

CallCardManager::~CallCardManager()
{
    LOG_DEBUG() << "CallCardManager::~CallCardManager(void)";
}

void CallCardManager::SetCallHandler(ICallHandler *handler)
{
    // Setting the same card again must not repeat the connections below, or each signal would be
    // relayed twice.
    if (m_callHandler == handler)
        return;
    // Both directions are cut, including the lambda, whose context object is this manager. A card
    // that was destroyed has already cleared the weak pointer, and Qt dropped its connections.
    if (m_callHandler) {
        disconnect(m_callHandler, nullptr, this, nullptr);
        disconnect(this, nullptr, m_callHandler, nullptr);
    }
    m_callHandler = handler;
    if (!handler)
        return;
    connect(handler, &ICallHandler::currentCallChanged, this,
        [this](ICall *call) { emit currentCallChanged(call); });
    connect(this, &CallCardManager::hideFloatingWidget, handler,
        &ICallHandler::hideFloatingWidgetRequested);
    connect(this, &CallCardManager::rateCallRequested, handler, &ICallHandler::rateCallRequested);
}

void CallCardManager::OnTransferredCallChanged()
{
    // sender() is set only while a signal is being delivered, so calling this slot directly does
    // nothing.
    auto *call = qobject_cast<ICall *>(sender());
    if (call && m_callHandler)
        m_callHandler->updateAttendedTransferCall(call);
}

void CallCardManager::OnTransferredCallFinished()
{
    // Done whenever there is a phone, even if the sender is not a call or no card is set.
    if (m_services.phone)
        m_services.phone->SetActivateLastCall(false);
    if (qobject_cast<ICall *>(sender()) && m_callHandler)
        m_callHandler->stopAttendedTransfer();
}

// Gives 0 and an empty codec after a reset. The codec also stays empty until the remembered call
// connects and NoteCodec finds one.
QPair<quint64, QString> CallCardManager::GetLastCallInfo() const
{
    return { m_lastContextId, m_lastCodec };
}

::ProfileSettings *CallCardManager::Profile() const
{
    return m_services.profile ? m_services.profile() : nullptr;
}

// An empty function gives false, so a login check that was not supplied blocks the request, and a
// missing isOccupied means "not occupied".
bool CallCardManager::Check(const std::function<bool()> &check) const
{
    return check && check();
}

// The text is logged even when there is no function to show it; ShowWarning does not log.
void CallCardManager::ShowError(const QString &text) const
{
    LOG_ERROR() << text;
    if (m_services.showError)
        m_services.showError(text);
}

void CallCardManager::ShowWarning(const QString &text) const
{
    if (m_services.showWarning)
        m_services.showWarning(text);
}

void CallCardManager::PushUsage(const QString &name, const QJsonObject &value) const
{
    if (m_services.pushUsageEvent)
        m_services.pushUsageEvent(name, value);
}

void CallCardManager::Track(CallEvent event, ICall *call) const
{
    if (m_services.trackCall)
        m_services.trackCall(event, call);
}

// Trims first, so that the prefix is found behind leading blanks: " fmc:1234 " becomes "1234".
// Without parsing, that text is returned as it is. With parsing, the phone-number pattern is tried
// before the Skype one, so a text matching both is treated as a phone number; whatever matches
// neither is reduced to the characters of a SIP id.
QString CallCardManager::PrepareNumber(const QString &number, bool parse) const
{
    QString text = number.trimmed();
    if (text.startsWith(QLatin1String("fmc:")))
        text.remove(0, 4);
    if (!parse)
        return text;
    if (ks::addressbook::GetPhoneNumberRegExp().exactMatch(text))
        return Reduced(text, ks::addressbook::GetPlainPhoneNumberRegExp());
    if (ks::addressbook::GetSkypeRegExp().exactMatch(text)) {
        ShowError(Tr("Вызовы на Skype не поддерживаются."));
        return {};
    }
    return Reduced(text, ks::addressbook::GetSipIdRegExp());
}

// Shared by the outer-number setting and MakeCallback. It does not touch m_callbackRequested, so
// the caller decides whether the outcome is signalled or shown as a notice.
void CallCardManager::RequestCallback(const QString &from, const QString &to)
{
    if (from.isEmpty()) {
        ShowError(Tr("Неверный внешний номер"));
        return;
    }
    if (to.isEmpty()) {
        ShowError(Tr("Неверный исходящий номер"));
        return;
    }
    if (m_services.sendEvent)
        m_services.sendEvent(QStringLiteral("sending"), QStringLiteral("callback"), QString());
    emit makeCallback(from, to);
}

void CallCardManager::MakeCall(const QString &number, bool video, bool repeate)
{
    // Created before the first check so that every return below is reported for a video request.
    VideoUsage usage(m_services, video);
    if (!Check(m_services.checkSipLogin))
        return;
    if (video && !Check(m_services.checkVpbxLogin))
        return;
    ks::phone::IPhone *phone = m_services.phone;
    if (video && phone && !phone->IsVideoSupported()) {
        usage.Set("error-client");
        if (m_services.showVideoUnavailable)
            m_services.showVideoUnavailable();
        return;
    }
    // From here on, a return that sets nothing else reports "error-generic": the call-back branch
    // and a number that prepares to an empty text.
    usage.Set("error-generic");
    ::ProfileSettings *profile = Profile();
    // The setting keeps the dialled text as typed.
    const bool parse = !profile || !profile->parseNumber();
    // With an outer number the call becomes a call-back between the two numbers. This comes before
    // the limit check, so MaxCalls does not apply to it.
    if (profile && profile->useOuterNumber()) {
        RequestCallback(PrepareNumber(profile->outerNumber(), parse), PrepareNumber(number, parse));
        return;
    }
    // With 5 calls up a sixth is let through; with 6 the request is refused. Without a phone there
    // is nothing to count.
    if (phone && phone->GetCallCount() >= MaxCalls) {
        usage.Set("error-client");
        ShowError(TooManyCalls());
        return;
    }
    const QString prepared = PrepareNumber(number, parse);
    // PrepareNumber has already shown the notice for a Skype name, so nothing more is said here.
    if (prepared.isEmpty())
        return;
    usage.Set("ok");
    emit makeCall(prepared, video, parse, repeate);
}

void CallCardManager::MakeCall(const QStringList &numbers, bool video)
{
    VideoUsage usage(m_services, video);
    if (!Check(m_services.checkVpbxLogin))
        return;
    ks::phone::IPhone *phone = m_services.phone;
    // When the client has no video support, the limit check is skipped and the user gets the video
    // notice below rather than the one about too many calls.
    const bool noVideo = video && phone && !phone->IsVideoSupported();
    if (!noVideo && phone && phone->GetCallCount() >= MaxCalls) {
        usage.Set("error-client");
        ShowError(TooManyCalls());
        return;
    }
    // Several numbers make an audio conference: video is refused here.
    if (video) {
        usage.Set("error-client");
        if (m_services.showVideoUnavailable)
            m_services.showVideoUnavailable();
        return;
    }
    if (m_services.sendEvent)
        m_services.sendEvent(QStringLiteral("sending"), QStringLiteral("callGroup"), QString());
    // The numbers go out as given, without PrepareNumber; only the own identity gets the "sip:"
    // scheme, so "100" becomes "sip:100".
    const QString own = m_services.ownSipId ? m_services.ownSipId() : QString();
    emit makeAudioConference(QStringLiteral("sip:%1").arg(own), numbers);
}

void CallCardManager::MakeCallback(const QString &from, const QString &to)
{
    // Returns silently: neither a notice nor a result signal follows for an empty number.
    if (from.isEmpty() || to.isEmpty())
        return;
    // Must be set before the request goes out: the phone may answer while the signal is still
    // being emitted, and the answer is routed by this flag.
    m_callbackRequested = true;
    RequestCallback(from, to);
}

void CallCardManager::FlipCall(const QString &number)
{
    if (!Check(m_services.checkVpbxLogin))
        return;
    ks::phone::IPhone *phone = m_services.phone;
    const ks::phone::ICallPtr call = phone ? phone->GetCurrentCall() : nullptr;
    // Stays 0 without a call, without the look-up service or when the history has no matching
    // entry; each of these ends in the notice below.
    const int callId =
        call && m_services.callIdOfPhoneCall ? m_services.callIdOfPhoneCall(call.data()) : 0;
    // The null test comes first, which keeps GetState() from being called without a call.
    if (!call || callId == 0 || call->GetState() != ICall::CONNECTED) {
        ShowError(Tr("Не удалось переключить вызов. Попробуйте ещё раз."));
        return;
    }
    phone->Transfer(call->GetSessionID(), QStringLiteral("flip"), callId, number,
        call->GetContextID().toULongLong());
}

void CallCardManager::OnCallbackStarted(const QString &from, const QString &to)
{
    // The flag serves one answer. It is cleared before the signal, so a listener that asks for
    // another call-back at once sets it anew without losing it.
    if (m_callbackRequested) {
        m_callbackRequested = false;
        emit makeResultCallback(from, to);
        return;
    }
    // Reached for call-backs made through the outer-number setting. The scheme is cut from a copy:
    // "sip:100" is shown as "100".
    ShowWarning(
        Tr("Звонок был отправлен на номер %1.").arg(QString(from).remove(QStringLiteral("sip:"))));
}

void CallCardManager::OnCallFailed(const QString &number, ks::phone::IPhone::CallError error)
{
    switch (int(error)) {
    case 1:
        ShowError(TooManyCalls());
        break;
    case ks::phone::IPhone::CE_NO_ACCOUNT:
    case ks::phone::IPhone::CE_FAILED:
        // For these errors the number can be a marker for the operation that failed rather than
        // something dialled.
        if (number == QLatin1String("add member")) {
            ShowError(Tr("Не удалось добавить участника в разговор."));
        } else if (number.startsWith(QLatin1String("callback")) && m_callbackRequested) {
            // The marker may carry a code after a colon: "callback:486" yields 486. Plain
            // "callback" has no second part, which converts to 0, and the phone's own error value
            // is sent instead. If MakeCallback did not ask, the general notice below is shown.
            const QStringList parts = number.split(QLatin1Char(':'), Qt::SkipEmptyParts);
            const int code = parts.value(1).toInt();
            m_callbackRequested = false;
            emit makeResultCallbackFailed(code != 0 ? code : int(error));
        } else {
            ShowError(Tr("Не удалось совершить исходящий вызов."));
        }
        break;
    case ks::phone::IPhone::CE_NO_VIDEO:
        ShowError(Tr("Видеовызовы не поддерживаются."));
        break;
    case 5:
        ShowError(Tr("Невозможно осуществить новый видеовызов, пока текущий видеовызов не будет "
                     "завершен."));
        break;
    default:
        break;
    }
}

void CallCardManager::OnNewCall(ks::phone::ICallPtr pointer)
{
    ICall *call = pointer.data();
    if (!call)
        return;
    // Recorded before the policy is applied, so even a call dropped below becomes the last
    // ordinary call. Calls on another device and video conferences leave the record alone.
    if (!IsCtiCall(call) && !call->IsVideoConference()) {
        m_lastCallId = call->GetCallID();
        m_lastContextId = call->GetContextID().toULongLong();
        m_lastCodec.clear();
    }
    Track(CallEvent::Made, call);

    ::ProfileSettings *profile = Profile();
    // Without a loaded profile calls are shown normally.
    const auto policy = profile ? profile->incomingCallsDuringActiveCallType()
                                : settings::IncomingCallsDuringActiveCallType::Show;
    const ks::phone::ICallPtr connected =
        m_services.phone ? m_services.phone->GetConnectedCall() : nullptr;
    // The new call itself may already be the connected one, which does not count as being busy.
    const bool busy = connected && connected.data() != call;
    const bool incoming = call->GetDirection() == 1;
    if (policy == settings::IncomingCallsDuringActiveCallType::Drop && busy && !IsCtiCall(call) &&
        !IsVideoCall(call) && incoming) {
        // Dropped before the connections below are made, so none of this class's slots run for it:
        // it is tracked as made, but not as finished.
        call->Drop(0);
        return;
    }
    if (call->GetDirection() == 2 && !call->Repeate())
        emit openDialerAndActivateApp();

    connect(call, &ICall::answered, this, &CallCardManager::OnAnsweredCall);
    // Selects the overload without parameters, which takes the call from sender().
    connect(call, &ICall::stateChanged, this, qOverload<>(&CallCardManager::OnCallStateChanged));
    connect(call, &ICall::activated, this, &CallCardManager::OnActivateCall);
    connect(call, &ICall::finished, this, &CallCardManager::OnCallFinished);
    // The call may have reached its present state before the connections existed, so that state is
    // handled once by hand.
    OnCallStateChanged(call);
    // A video conference of a kind the card cannot show stays off it.
    if (m_callHandler && call->IsActive() && (!call->IsVideoConference() || IsVideoCall(call)))
        m_callHandler->setCall(call);

    // The connections stay, so a hidden call still updates the records and is tracked to its end.
    // It skips only the headset announcement and automatic answer.
    if (policy == settings::IncomingCallsDuringActiveCallType::Hide && busy && incoming) {
        call->Hide();
        return;
    }
    m_headset->onCallIncome(call);
    // Both settings can arm the same call: this one answers at once, and the later timer then does
    // nothing if the call no longer rings.
    if (profile && profile->autoAnswerForCRM() && call->GetUserAgentNumber() >= 0)
        ArmAutoAnswer(call, 0);
    if (profile && profile->autoAnswer())
        ArmAutoAnswer(call, m_services.autoAnswerDelayMs);
}

void CallCardManager::ArmAutoAnswer(ICall *call, int delayMs)
{
    // Only the call it was armed for, and only while that call still rings here: by then the
    // user may have taken another call, or this one may have ended or been answered.
    const QPointer<ICall> armed(call);
    // A delay of 0 answers directly and sends no "AutoRaise_call" event; that event belongs to the
    // timed answer alone.
    const bool delayed = delayMs > 0;
    const auto answer = [this, armed, delayed] {
        if (!armed || armed->GetDirection() != 1 || armed->GetState() != ICall::RINGING)
            return;
        armed->Answer(false);
        if (delayed && m_services.sendEvent)
            m_services.sendEvent(
                QStringLiteral("main"), QStringLiteral("AutoRaise_call"), QString());
    };
    if (delayed)
        QTimer::singleShot(delayMs, this, answer);
    else
        answer();
}

void CallCardManager::OnCallStateChanged()
{
    if (auto *call = qobject_cast<ICall *>(sender()))
        OnCallStateChanged(call);
}

void CallCardManager::OnCallStateChanged(ICall *call)
{
    const bool cti = IsCtiCall(call);
    // The context id can become known only after the call was announced. An id of 0 never replaces
    // a known one, and a changed id discards the codec noted under the old one.
    if (!cti && !call->IsVideoConference() && call->GetCallID() == m_lastCallId) {
        const quint64 contextId = call->GetContextID().toULongLong();
        if (contextId != 0 && contextId != m_lastContextId) {
            m_lastContextId = contextId;
            m_lastCodec.clear();
        }
    }
    // At most once per call.
    if (!call->property(SoundWarningShown).toBool() && call->IsActive() &&
        IsOngoing(call->GetState()) && !cti && m_services.audioWarnings) {
        const QStringList warnings = m_services.audioWarnings(false);
        // The mark is set only when there was something to warn of. Until then the devices are
        // asked again at each change of state, so a microphone muted while the call rings is still
        // noticed once it connects.
        if (!warnings.isEmpty()) {
            call->setProperty(SoundWarningShown, true);
            for (const QString &warning : warnings)
                ShowWarning(warning);
        }
    }
    if (call->GetState() == ICall::CONNECTED) {
        // Tested before the insert below, so the codec is noted on the first connection only; a
        // call that leaves CONNECTED and returns does not report it again.
        if (!m_connectedCallIds.contains(call->GetCallID()) && !cti)
            NoteCodec(call);
        m_connectedCallIds.insert(call->GetCallID());
    }
}

void CallCardManager::NoteCodec(ICall *call)
{
    const quint64 contextId = call->GetContextID().toULongLong();
    // Another call connecting in the meantime must not overwrite the record, hence the match on
    // both the call id and a known context id.
    if (!call->IsVideoConference() && call->GetCallID() == m_lastCallId && contextId != 0 &&
        contextId == m_lastContextId)
        m_lastCodec = call->GetCodecName();
    const QString codec = call->GetCodecName();
    if (codec.isEmpty()) {
        LOG_DEBUG() << "failed to get codec!";
        return;
    }
    PushUsage(QStringLiteral("codecUsage"),
        { { QStringLiteral("codec_name"), codec },
            { QStringLiteral("context_id"), qint64(contextId) },
            { QStringLiteral("call_type"), GetCallDirectionCode(call) } });
}

void CallCardManager::OnActivateCall()
{
    // If any login is missing, neither the card nor the headset follows the activation.
    if (!Check(m_services.isRegistered))
        return;
    auto *call = qobject_cast<ICall *>(sender());
    if (call && m_callHandler)
        m_callHandler->setCall(call);
    m_headset->SetCurrentCall(call);
}

void CallCardManager::OnAnsweredCall()
{
    auto *call = qobject_cast<ICall *>(sender());
    if (!call)
        return;
    Track(CallEvent::Answered, call);
    if (call->IsVideoConference() || call->IsVideoCall())
        PushUsage(QStringLiteral("vcsUsage"),
            { { QStringLiteral("value"), QStringLiteral("joinVideoCall") },
                { QStringLiteral("value_error"), QStringLiteral("ok") } });
}

// Leaves both output values untouched when the call does not qualify, so the caller must
// initialise them.
void CallCardManager::RateSoundQuality(ICall *call, bool &needRate, bool &decided)
{
    ::ProfileSettings *profile = Profile();
    if (!profile || !profile->participateInRateSoundQuality() ||
        call->GetDuration() <= RatedCallMinSeconds ||
        !m_connectedCallIds.contains(call->GetCallID()))
        return;
    // The saved count includes this call from here on. With 3 saved it becomes 4 and is stored;
    // the next qualifying call makes 5 and asks, which resets it to 0. If other calls are still up
    // at that point, 5 is stored instead, and the next call makes 6 and can ask.
    const int calls = profile->participateInRateSoundQualityNumOfCalls() + 1;
    needRate =
        calls >= CallsBetweenRatings && m_services.phone && m_services.phone->GetCalls().isEmpty();
    decided = true;
    emit callNeedRateChanged(needRate);
    if (needRate)
        emit rateCallRequested();
    profile->setParticipateInRateSoundQualityNumOfCalls(needRate ? 0 : calls);
    profile->commitSpecificSettings({ RateCountKey });
}

void CallCardManager::OnCallFinished()
{
    auto *call = qobject_cast<ICall *>(sender());
    if (!call) {
        // Listeners and the headset are still told that a call ended, even when the sender cannot
        // be identified.
        emit callNeedRateChanged(false);
        m_headset->onCallEnd(nullptr);
        return;
    }
    Track(CallEvent::Finished, call);
    bool needRate = false;
    bool decided = false;
    // Must run before the id is removed below, because it counts only calls found in the connected
    // set.
    RateSoundQuality(call, needRate, decided);
    m_connectedCallIds.remove(call->GetCallID());
    const QPair<QString, QString> parties =
        m_services.callParties ? m_services.callParties(call) : QPair<QString, QString>();
    // Without a matching history entry the parties are empty and no usage event is sent.
    if (!parties.first.isEmpty() && !parties.second.isEmpty())
        PushUsage(QStringLiteral("callsUsage"),
            { { QStringLiteral("context_id"), qint64(call->GetContextID().toULongLong()) },
                { QStringLiteral("call_type"), GetCallDirectionCode(call) },
                { QStringLiteral("number_from"), parties.first },
                { QStringLiteral("number_to"), parties.second } });
    // Sent for every finished call. For one that was counted this repeats the value
    // RateSoundQuality has already announced; for the others it is false.
    emit callNeedRateChanged(decided && needRate);
    m_headset->onCallEnd(call);
}

void CallCardManager::OnHeadsetButtonClicked()
{
    if (m_services.phone) {
        const QList<ks::phone::ICallPtr> calls = m_services.phone->GetCalls();
        for (const ks::phone::ICallPtr &call : calls)
            if (call->GetState() == ICall::RINGING)
                return;
    }
    emit headsetButtonClick();
}

void CallCardManager::OnFullScreenModeChanged(bool visible)
{
    // Only becoming visible hides the floating widget; leaving full screen emits nothing.
    if (visible)
        emit hideFloatingWidget();
}

void CallCardManager::OnUserStatusChanged()
{
    // Emitted on every run, not only when the status differs from the last one announced.
    if (Check(m_services.isOccupied))
        emit userIsOccupied();
    else
        emit userIsNotOccupied();
}

void CallCardManager::OnConfLinkFailed(int code)
{
    PushUsage(QStringLiteral("vcsUsage"),
        { { QStringLiteral("value"), QStringLiteral("createVideoLink") },
            { QStringLiteral("value_error"), QStringLiteral("error-generic") } });
    // The chat session reports no code (-1): only the general notice is left.
    const QString text = code != -1 && m_services.videoConferenceUnavailableText
        ? m_services.videoConferenceUnavailableText(unsigned(code))
        : QString();
    ShowError(text.isEmpty() ? Tr("Услуга недоступна") : text);
}

void CallCardManager::ResetCallRecords()
{
    // A call still up at this point is not rated when it ends, unless it enters CONNECTED again
    // and is put back into the set.
    m_connectedCallIds.clear();
    m_lastCallId.clear();
    m_lastContextId = 0;
    m_lastCodec.clear();
}

void CallCardManager::OnReady()
{
    ResetCallRecords();
    if (const ks::chat::ISessionPtr session =
            m_services.chatSession ? m_services.chatSession() : nullptr) {
        // Each sign-in may bring the same session again: one connection each.
        session->disconnect(this);
        connect(session.data(), &ks::chat::ISession::statusChanged, this,
            &CallCardManager::OnUserStatusChanged);
        connect(session.data(), &ks::chat::ISession::vcsLinkCreationFailed, this,
            [this] { OnConfLinkFailed(-1); });
    }
    // Runs without a session too, so listeners receive a status after each sign-in.
    OnUserStatusChanged();
}

void CallCardManager::OnUnregistering()
{
    // Cleared before the signal, so a listener calling GetLastCallInfo already gets 0 and an empty
    // codec.
    ResetCallRecords();
    emit unregistering();
}

void CallCardManager::OnUnregistered()
{
    ResetCallRecords();
    emit unregistered();
}

void CallCardManager::OnRegistered()
{
    emit registered();
}

} // namespace ks::gui::callcard
