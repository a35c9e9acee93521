// The call side of the phone: the call list and current call, placing and announcing calls,
// SMS, and call control through the web API provider.
#include "common/contact/icontactcontext.h"
#include "common/logger/logger.h"
#include "common/tools/splitter.h"
#include "phone/account/iaccount.h"
#include "phone/iacsfactory.h"
#include "phone/iacsprovider.h"
#include "phone/phone.h"

KS_LOG_CATEGORY("ksphone.phone")

namespace ks::phone {

namespace {

constexpr int SmsPartLimit = 560;

// Final statuses after which the same call would only fail again, or must not be repeated:
// answered elsewhere (200), cancelled (487), bad scheme (416), refused (403), unknown
// number (404), declined by the person called (603).
bool EndsRedial(int code)
{
    switch (code) {
    case 200:
    case 403:
    case 404:
    case 416:
    case 487:
    case 603:
        return true;
    default:
        return false;
    }
}

} // namespace

QList<ICallPtr> Phone::GetCalls()
{
    return m_calls;
}

ICallPtr Phone::GetCurrentCall()
{
    return m_currentCall;
}

int Phone::GetCallCount()
{
    return static_cast<int>(m_calls.size());
}

ICallPtr Phone::GetConnectedCall()
{
    // The list is in the order the calls were added, so the oldest connected call wins.
    for (const ICallPtr &call : m_calls) {
        if (call && call->GetState() == ICall::CONNECTED)
            return call;
    }
    return {};
}

void Phone::SetActivateLastCall(bool activateLast)
{
    // Read in OnCallFinished, when the next call to activate is picked.
    m_activateLastCall = activateLast;
}

void Phone::LogCallList(const char *action, const ICallPtr &call) const
{
    // The call must not be null. The list is logged after the change, so the count already
    // includes it.
    KS_LOG_TO(ks_logMainCategory, common::logger::Info)
        << "phone: " << action << call->GetCallID() << " number of calls: " << m_calls.size()
        << " calls are:";
    for (const ICallPtr &listed : m_calls)
        KS_LOG_TO(ks_logMainCategory, common::logger::Info)
            << "phone: \t callid: " << listed->GetCallID();
}

void Phone::AppendCall(const ICallPtr &call)
{
    if (!call) {
        LOG_ERROR() << "Can't append empty call object!";
        return;
    }
    // A call added twice would have its signals connected twice, and each slot would then run
    // twice per signal.
    if (m_calls.contains(call))
        return;
    m_calls.append(call);
    ICall *raw = call.data();
    connect(raw, &ICall::activating, this, &Phone::OnCallActivating);
    connect(raw, &ICall::activated, this, &Phone::OnCallActivated);
    connect(raw, &ICall::deactivating, this, &Phone::OnCallDeactivating);
    connect(raw, &ICall::deactivated, this, &Phone::OnCallDeactivated);
    connect(raw, &ICall::offered, this, &Phone::OnCallOffered);
    connect(raw, &ICall::ringing, this, &Phone::OnCallRinging);
    connect(raw, &ICall::dialing, this, &Phone::OnCallDialing);
    connect(raw, &ICall::finished, this, &Phone::OnCallFinished);
    connect(raw, &ICall::stateChanged, this, &Phone::OnCallStateChanged);
    LogCallList("After adding call: ", call);
}

void Phone::RemoveCall(const ICallPtr &call)
{
    // The caller must pass its own copy of the pointer, as the callers here do: a reference into
    // m_calls would dangle after this line.
    m_calls.removeAll(call);
    // Cuts only the connections to this phone; other listeners of the call keep theirs.
    call->disconnect(this);
    LogCallList("After removing call: ", call);
    m_conferences.remove(call->GetSessionID());
    // OnCallRemoved is connected as queued and gets its own copy of the pointer, so the call stays
    // alive until that slot has run.
    emit callRemoved(call);
}

ICallPtr Phone::GetCall(QObject *sender) const
{
    auto *call = qobject_cast<ICall *>(sender);
    if (!call) {
        LOG_ERROR() << "GetCall(): Can't dynamic cast object to ICall: "
                    << static_cast<const void *>(sender);
        return {};
    }
    // Slots get a bare sender, so the shared pointer is found again by address. A call already
    // removed from the list gives null, which callers have to expect.
    for (const ICallPtr &listed : m_calls) {
        if (listed.data() == call)
            return listed;
    }
    LOG_ERROR() << "GetCall(): Can't find ICallPtr by object: "
                << static_cast<const void *>(sender);
    return {};
}

void Phone::OnCallActivating()
{
    // Keeps one call active at a time: the current call is asked to step down before the new one
    // is activated. The sender check stops a call from deactivating itself.
    if (m_currentCall && m_currentCall.data() != sender())
        m_currentCall->Deactivate();
}

void Phone::OnCallActivated()
{
    m_currentCall = GetCall(sender());
}

void Phone::OnCallDeactivating() { }

void Phone::OnCallDeactivated()
{
    // Clears the current call without looking at the sender, so the old call's deactivated has to
    // arrive before the new call's activated.
    m_currentCall.reset();
}

void Phone::OnCallDialing()
{
    // True marks an outgoing call, which becomes active even when another call is current.
    OnCallStarted(GetCall(sender()), true);
}

void Phone::OnCallRinging()
{
    OnCallStarted(GetCall(sender()), false);
}

QString Phone::SwitchCallIdTail(const QString &switchCallId)
{
    const QStringList parts = switchCallId.split(QLatin1Char(':'));
    // The tail is what follows the last colon: a:7:42 gives 42, and an id without a colon gives an
    // empty string.
    return parts.size() < 2 ? QString() : parts.constLast();
}

void Phone::OnCallStarted(const ICallPtr &call, bool outgoing)
{
    if (!call)
        return;
    // The SIP leg of a call the client already placed through the service: not ours. A call
    // the stack has not named yet (its INVITE still on the way) is no such leg, and a call is
    // never another call's leg of itself.
    const QString callId = call->GetCallID();
    // An empty call id would equal the empty tail of a switch id without a colon, so in that case
    // nothing is compared.
    const QList<ICallPtr> calls = callId.isEmpty() ? QList<ICallPtr>() : m_calls;
    for (const ICallPtr &other : calls) {
        // For example, a call with id 42 is skipped here, neither activated nor announced, when
        // another live call of direction 2 has the switch id a:7:42.
        if (other != call && other->GetState() != ICall::DISCONNECTED &&
            other->GetDirection() == 2 && SwitchCallIdTail(other->GetSwitchCallID()) == callId)
            return;
    }
    LOG_INFO() << "Call: '" << call->GetCallID() << "' started!";
    // An incoming call does not push out the current one: it is announced and left inactive. In
    // all other cases the call is asked to activate before it is announced.
    if (m_currentCall && !outgoing) {
        emit callCreated(call);
        return;
    }
    call->Activate();
    emit callCreated(call);
}

void Phone::OnIncomingCall(ICallPtr call)
{
    // Transfer noted this context when a flip was accepted. The call that comes in with it is not
    // added to the list, and clearing the note lets a later call with the same context through.
    if (!m_ignoredTransferContext.isEmpty() && call &&
        m_ignoredTransferContext == call->GetContextID()) {
        m_ignoredTransferContext.clear();
        return;
    }
    AppendCall(call);
    // A conference may be reported before its call comes in; the record kept by
    // OnConferenceStarted is then tied to this call. A null call is turned away by both methods.
    BindPendingConference(call);
}

void Phone::OnIncomingSMS(ISMSPtr sms)
{
    emit smsCreated(sms);
}

void Phone::OnCallOffered()
{
    const ICallPtr call = GetCall(sender());
    // With the client flag set, an offered call is neither accepted nor dropped here.
    if (!call || m_clientFlag)
        return;
    // At most one video call is let in: a second one is dropped with 486, the SIP status for busy,
    // while audio calls skip this check.
    if (call->IsVideoCall()) {
        for (const ICallPtr &other : m_calls) {
            if (other != call && other->IsVideoCall()) {
                LOG_ERROR() << "Video call is not allowed while another video call presents";
                call->Drop(486);
                return;
            }
        }
    }
    call->Accept();
}

void Phone::OnCtiCall(ICallPtr call)
{
    if (!call)
        return;
    AppendCall(call);
    // With another call current, the new one is just listed and stays inactive.
    if (!m_currentCall)
        call->Activate();
}

void Phone::OnCallStateChanged()
{
    auto *raw = qobject_cast<ICall *>(sender());
    if (!raw || raw->GetDirection() != 1)
        return;
    const int state = raw->GetState();
    if (state == ICall::ANSWERING) {
        const QString tail = SwitchCallIdTail(raw->GetSwitchCallID());
        // A copy, because RemoveCall changes m_calls while other still refers to an element of the
        // list being walked.
        const QList<ICallPtr> calls = m_calls;
        for (const ICallPtr &other : calls) {
            // The tail of the answered call's switch id names its twin in the list. An empty tail
            // is ruled out, as it would match a call that has no id yet.
            if (other.data() != raw && !tail.isEmpty() && other->GetCallID() == tail) {
                LOG_INFO() << "Removing CTI call: " << raw->GetCallID();
                // Removed directly and not through OnCallFinished, so the twin is not redialed and
                // no other call is activated in its place.
                RemoveCall(other);
                break;
            }
        }
    } else if (state == ICall::CONNECTED) {
        const QString session = raw->GetSessionID();
        const auto entry = m_conferences.find(session);
        // Members stored with the conference are invited once the call is connected, because the
        // invitation needs a live session.
        if (entry != m_conferences.end() && !entry->members.isEmpty()) {
            // Taken out and cleared before the request, so that a second CONNECTED state does not
            // invite the same people again. The record itself stays, since AddMembersToCall reads
            // the conference id from it.
            const QStringList members = entry->members;
            entry->members.clear();
            AddMembersToCall(session, members);
        }
    }
}

void Phone::OnCallFinished()
{
    const ICallPtr call = GetCall(sender());
    if (!call)
        return;
    LOG_INFO() << "Call: '" << call->GetCallID() << "' finished! Removing it!";
    // Asked for while the call's signals are still connected, because OnCallDeactivated is what
    // clears m_currentCall and RemoveCall cuts those connections.
    if (call == m_currentCall)
        call->Deactivate();
    RemoveCall(call);
    Redial(call);
    // Runs after Redial, so a call placed there is already in the list and can be the one picked.
    if (!m_currentCall && !m_calls.isEmpty())
        (m_activateLastCall ? m_calls.constLast() : m_calls.constFirst())->Activate();
}

void Phone::Redial(const ICallPtr &call)
{
    // Without a contact the number stays empty, which ends the redials below.
    const auto contact = call->GetContactContext();
    QString number;
    if (contact) {
        number = contact->Number();
        // Number and domain together form both the dialed string and the key of the count: 100 and
        // pbx give 100@pbx. The count carries on only if the next call's contact gives the same
        // string.
        if (!contact->Domain().isEmpty())
            number += QLatin1Char('@') + contact->Domain();
    }
    // A call that got through, was not marked for repeating, ended with a final status or has no
    // number closes the run, and its count is forgotten.
    if (call->WasConnected() || !call->Repeate() || EndsRedial(call->GetDisconnectCode()) ||
        number.isEmpty()) {
        m_redials.remove(number);
        return;
    }
    // A new number starts at 0. With MaxRedials at 3, failures that find 0, 1 and 2 place another
    // call; the next one finds 3, gives up and removes the entry, so a later run starts afresh.
    int &made = m_redials[number];
    if (made >= MaxRedials) {
        LOG_NOTICE() << "Redial limit reached, giving up.";
        m_redials.remove(number);
        return;
    }
    // Counted before the call is placed: made refers into m_redials, and a receiver of callFailed
    // could change that table through MakeCall.
    ++made;
    // Goes to PlaceCall and not MakeCall, which would clear the counts. Passing true for repeate
    // lets the new call be redialed in its turn.
    PlaceCall(number, false, m_lastParseNumber, true);
}

void Phone::MakeCall(const QString &number, bool video, bool parseNumber, bool repeate)
{
    // A call the user places starts a new run of redials.
    m_redials.clear();
    PlaceCall(number, video, parseNumber, repeate);
}

void Phone::PlaceCall(const QString &number, bool video, bool parseNumber, bool repeate)
{
    // Kept for Redial, which dials with the setting of the last call placed, whatever its number
    // was.
    m_lastParseNumber = parseNumber;
    if (!m_account) {
        LOG_ERROR() << "Can't initiate outgoing call - CE_NO_ACCOUNT!";
        emit callFailed(number, CE_NO_ACCOUNT);
        return;
    }
    // Refused before the account is asked, so no call object is made and callFailed is the whole
    // answer.
    if (video) {
        LOG_ERROR() << "Native video call is not supported.";
        emit callFailed(number, CE_NO_VIDEO);
        return;
    }
    const ICallPtr call = m_account->MakeCall(number, false, parseNumber, repeate);
    if (!call) {
        LOG_ERROR() << "Can't initiate outgoing call - CE_FAILED!";
        emit callFailed(number, CE_FAILED);
        return;
    }
    // The phone hears the call's signals from here on; the call is announced later, by
    // OnCallDialing or OnCallRinging.
    AppendCall(call);
}

void Phone::SendSMS(const QString &number, const QString &text)
{
    LOG_DEBUG() << "Send SMS, length=" << text.size() << ".";
    if (!m_account) {
        LOG_ERROR() << "Can't initiate outgoing SMS - CE_NO_ACCOUNT!";
        emit smsFailed(number, CE_NO_ACCOUNT);
        return;
    }
    // Each part is sent and reported as a message of its own, so one long text can give several
    // smsCreated signals.
    const QStringList parts = tools::string::splitter::Ucs2(text, SmsPartLimit);
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // The text itself is the user's message: its size is logged, never its words.
        LOG_DEBUG() << "Send SMS part " << (i + 1) << " from " << parts.size()
                    << ", simbols=" << part.size() << ", utf8 length=" << part.toUtf8().size()
                    << ".";
        const ISMSPtr sms = m_account->SendSMS(number, part);
        if (!sms) {
            LOG_ERROR() << "Can't initiate outgoing SMS - CE_FAILED!";
            emit smsFailed(number, CE_FAILED);
            // A part that fails does not hold back the rest, so smsFailed and smsCreated can both
            // come from one text.
            continue;
        }
        emit smsCreated(sms);
    }
}

void Phone::OnCallRemoved(ICallPtr call)
{
    LOG_INFO() << "Call: '" << (call ? call->GetCallID() : QString()) << "' removed!";
}

// ---- Call control through the web API -------------------------------------------------

bool Phone::CreateAcsProvider()
{
    // The provider is made at first use and kept, which also means its signals are connected once.
    if (m_acsProvider)
        return true;
    if (!m_acsFactory) {
        LOG_ERROR() << "Can't initiate conference call - ACS provider factory are not set";
        return false;
    }
    m_acsProvider = m_acsFactory->CreateACSProvider();
    // Nothing is stored in this case, so the next request asks the factory again.
    if (!m_acsProvider)
        return false;
    IACSProvider *provider = m_acsProvider.data();
    connect(provider, &IACSProvider::conferenceFailed, this, &Phone::OnConferenceFailed);
    connect(provider, &IACSProvider::conferenceStarted, this, &Phone::OnConferenceStarted);
    connect(provider, &IACSProvider::callbackFailed, this, &Phone::OnCallbackFailed);
    connect(provider, &IACSProvider::callbackStarted, this, &Phone::callbackStarted);
    connect(provider, &IACSProvider::transferSucceeded, this, &Phone::transferCallSuccess);
    connect(provider, &IACSProvider::transferFailed, this, &Phone::transferCallFailed);
    // The outcome of adding members reaches the person and the call that asked.
    connect(provider, &IACSProvider::membersAdded, this, &Phone::OnMembersAdded);
    connect(provider, &IACSProvider::membersAddFailed, this, &Phone::OnMembersAddFailed);
    return true;
}

IACSProvider *Phone::Provider(const char *notSet)
{
    if (!CreateAcsProvider()) {
        LOG_ERROR() << notSet;
        return nullptr;
    }
    // The pointer still belongs to m_acsProvider; callers use it for the one request and do not
    // keep or delete it.
    return m_acsProvider.data();
}

void Phone::ReportProviderRefusal(const char *failure, const char *word)
{
    LOG_ERROR() << failure;
    // The word takes the place of the number in callFailed and tells which action was refused. A
    // null word leaves just the log line, as for a refused conference.
    if (word)
        emit callFailed(QString::fromLatin1(word), CE_FAILED);
}

void Phone::MakeAudioConference(const QString &number, const QStringList &members)
{
    IACSProvider *provider = Provider("Can't initiate conference call - ACS provider are not set");
    if (provider && !provider->StartConference(number, members, 0))
        ReportProviderRefusal("Can't initiate conference call - failed to start", nullptr);
}

void Phone::AddMembersToCall(const QString &sessionId, const QStringList &members)
{
    // A call of no conference yet is made one first (the provider starts it for id 0).
    IACSProvider *provider = Provider("Can't initiate conference call - ACS provider are not set");
    const int conferenceId = m_conferences.value(sessionId).id;
    if (provider && provider->AddMembers(conferenceId, sessionId, members, 0)) {
        // True from the provider means the request was taken. The session waits here until
        // OnMembersAdded or a failure reports the outcome.
        m_memberAdds.append(sessionId);
        return;
    }
    if (provider)
        LOG_ERROR() << "Can't initiate conference call - failed to start";
    // Refused at once: the caller hears membersAddFinished before this method returns, so it has
    // to be listening already.
    FinishMembersAdd(sessionId, false);
}

void Phone::FinishMembersAdd(const QString &sessionId, bool success)
{
    const int at = m_memberAdds.indexOf(sessionId);
    // Takes out the first entry of the session: from A, B, A, finishing A leaves B, A. The id
    // passed in may itself refer into m_memberAdds, so after takeAt only the copy is used. A
    // session that is not waiting is still reported under its own id.
    const QString session = at >= 0 ? m_memberAdds.takeAt(at) : sessionId;
    if (!success)
        emit callFailed(QStringLiteral("add member"), CE_FAILED);
    emit membersAddFinished(session, success);
}

void Phone::OnMembersAdded(AudioConfIdent confIdent)
{
    FinishMembersAdd(confIdent.sessionId, true);
}

void Phone::OnMembersAddFailed(int code, const QString &text)
{
    LOG_ERROR() << "Adding members failed: " << code << " " << text;
    // The failure names no session, so it is put down to the oldest waiting request. With none
    // waiting it is just logged.
    if (!m_memberAdds.isEmpty())
        FinishMembersAdd(m_memberAdds.constFirst(), false);
}

void Phone::Callback(const QString &from, const QString &to)
{
    IACSProvider *provider = Provider("Can't initiate callback call - ACS provider are not set");
    if (!provider) {
        emit callFailed(QStringLiteral("callback"), CE_FAILED);
        return;
    }
    // Both ends are normalized first, so the provider gets them without angle brackets or outer
    // spaces.
    if (!provider->Callback(NormalizeNumber(from), NormalizeNumber(to)))
        ReportProviderRefusal("Can't initiate callback call - failed to start", "callback");
}

void Phone::Hangup(const QString &sessionId, int callId)
{
    IACSProvider *provider = Provider("Can't initiate callback call - ACS provider are not set");
    if (!provider) {
        emit callFailed(QStringLiteral("hangup"), CE_FAILED);
        return;
    }
    // No provider signal is connected for the result of a hangup, so an accepted request gets no
    // further report here. Hold, Connect and RecordingStart work the same way.
    if (!provider->Hangup(sessionId, callId))
        ReportProviderRefusal("Can't execute hangup", "hangup");
}

void Phone::Hold(const QString &sessionId, int callId)
{
    IACSProvider *provider = Provider("Can't initiate callback call - ACS provider are not set");
    if (!provider) {
        emit callFailed(QStringLiteral("hold"), CE_FAILED);
        return;
    }
    if (!provider->Hold(sessionId, callId))
        ReportProviderRefusal("Can't execute hold", "hold");
}

void Phone::Connect(const QString &sessionId, int callId, int otherCallId)
{
    IACSProvider *provider = Provider("Can't initiate callback call - ACS provider are not set");
    if (!provider) {
        emit callFailed(QStringLiteral("connect"), CE_FAILED);
        return;
    }
    if (!provider->Connect(sessionId, callId, otherCallId))
        ReportProviderRefusal("Can't execute connect", "connect");
}

void Phone::Transfer(const QString &sessionId, const QString &method, int callId,
    const QString &number, qulonglong contextId)
{
    // A refused transfer is reported as what it is, a transfer failure.
    IACSProvider *provider = Provider("Can't initiate callback call - ACS provider are not set");
    if (!provider) {
        emit callFailed(QStringLiteral("transfer"), CE_FAILED);
        return;
    }
    if (!provider->Transfer(sessionId, method, callId, number)) {
        ReportProviderRefusal("Can't execute transfer", "transfer");
        return;
    }
    // Set once the provider has taken the request, so a refused flip does not make the phone
    // ignore a call. The id is stored as decimal text, because OnIncomingCall compares it with the
    // call's context as strings.
    if (method == QLatin1String("flip"))
        m_ignoredTransferContext = QString::number(contextId);
}

void Phone::RecordingStart(const QString &sessionId, int callId)
{
    IACSProvider *provider = Provider("Can't initiate callback call - ACS provider are not set");
    if (!provider) {
        emit callFailed(QStringLiteral("recording"), CE_FAILED);
        return;
    }
    if (!provider->RecordingStart(sessionId, callId))
        ReportProviderRefusal("Can't execute RecordingStart", "recording");
}

QString Phone::NormalizeNumber(const QString &number) const
{
    QString result = number;
    // Only a number that looks like an address goes through the account. A plain 100 is just
    // trimmed, while text such as sip:100@pbx is rebuilt by BuildUri, and any brackets are then
    // removed.
    if (m_account &&
        (number.contains(QLatin1Char('@')) ||
            number.contains(QLatin1String("sip:"), Qt::CaseInsensitive)))
        result = m_account->BuildUri(number);
    result.remove(QLatin1Char('<'));
    result.remove(QLatin1Char('>'));
    return result.trimmed();
}

void Phone::OnCallbackFailed(int code, const QString &)
{
    // The code is added to the word, so a failure with code 5 is reported as callback:5; a request
    // refused at once gives the bare word.
    emit callFailed(QStringLiteral("callback:") + QString::number(code), CE_FAILED);
}

void Phone::OnConferenceFailed(int code, const QString &text)
{
    // While members wait to be added, the conference that failed was made for them.
    if (!m_memberAdds.isEmpty())
        return OnMembersAddFailed(code, text);
    emit callFailed(QStringLiteral("audio conference"), CE_FAILED);
}

void Phone::OnConferenceStarted(AudioConfIdent confIdent)
{
    // Stored first and bound after: if no listed call has this session, the record waits for the
    // next incoming call. There is room for one, so a later conference replaces one still waiting.
    m_pendingConference = confIdent;
    BindPendingConference(FindCallBySession(confIdent.sessionId));
}

ICallPtr Phone::FindCallBySession(const QString &sessionId) const
{
    for (const ICallPtr &call : m_calls) {
        if (call->GetSessionID() == sessionId)
            return call;
    }
    return {};
}

void Phone::BindPendingConference(const ICallPtr &call)
{
    // An id of 0 means that no conference is waiting.
    if (!call || m_pendingConference.id == 0)
        return;
    // Filed under the call's own session id, because OnCallStateChanged and RemoveCall look it up
    // by that. An earlier record of the same session is replaced.
    m_conferences.insert(call->GetSessionID(), m_pendingConference);
    // Emptied so that the next incoming call is not tied to the same conference.
    m_pendingConference = AudioConfIdent();
}

} // namespace ks::phone
