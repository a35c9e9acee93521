#include "standins/demophone.h"

#include "KavroSIP/test.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contactcontext.h"
#include "libks/call/callcardmanager.h"
#include "phone/iphone.h"
#include "phone/login/ilogin.h"
#include "phone/timings.h"
#include "phonescripted/scriptedcall.h"
#include "standins/demoservices.h"

namespace demo {

/// A call of a scripted far end; it also records the digits, the repeat and the members the
/// card asks for, and ends when dropped, as the engine's calls do.
class DemoCall : public ks::phone::scripted::ScriptedCall
{
public:
    QString dialed;
    bool repeat = false;
    bool video = false;

    /// 0 until the engine has measured it.
    int quality = 0;

    bool IsVideoCall() const override { return video; }
    int GetQuality() const override { return quality; }
    // As the engine's calls: the phone lets the active call go before another one takes over.
    void Activate() override
    {
        emit activating();
        ScriptedCall::Activate();
    }
    void TransferTo(ks::phone::ICallPtr other) override
    {
        operations.append(
            QStringLiteral("TransferTo(%1)").arg(other ? other->GetCallID() : QString()));
    }

    using ScriptedCall::Dial;

    QString GetDialedDTMF() const override { return dialed; }
    bool Repeate() const override { return repeat; }
    void Dial(const QString &digits) override
    {
        operations.append(QStringLiteral("Dial(%1)").arg(digits));
        dialed += digits;
        emit dtmfDialed(digits.isEmpty() ? QChar() : digits.back());
    }
    void SetRepeate(bool on) override
    {
        operations.append(QStringLiteral("SetRepeate(%1)").arg(on ? "true" : "false"));
        repeat = on;
    }
    void StartRecord() override { operations.append(QStringLiteral("StartRecord")); }
    void Transfer() override { operations.append(QStringLiteral("Transfer")); }
    bool AddToConference(const QStringList &members) override
    {
        operations.append(QStringLiteral("AddToConference(%1)").arg(members.join(',')));
        return true;
    }
    void Hold() override
    {
        ScriptedCall::Hold();
        SetState(HOLD);
    }
    void UnHold() override
    {
        ScriptedCall::UnHold();
        SetState(CONNECTED);
    }
    void Mute() override
    {
        ScriptedCall::Mute();
        SetMuted(true);
    }
    void UnMute() override
    {
        ScriptedCall::UnMute();
        SetMuted(false);
    }
    // The engine stops the ringing tone of a call hidden while it rings.
    bool Hide() override
    {
        const bool ringing = !hidden && state < CONNECTED;
        ScriptedCall::Hide();
        if (ringing)
            emit toneChanged();
        return true;
    }
    void Answer(bool video) override
    {
        ScriptedCall::Answer(video);
        SetState(CONNECTED);
    }
    // As the engine's calls: one that ended for a reason stays until it is let go.
    void EndFor(CallDisconnectReason reason, int code)
    {
        if (state == DISCONNECTED)
            return;
        emit sendDisconnectData(reason, code);
        state = DISCONNECTED;
        emit stateChanged();
        emit disconnected();
    }
    void End()
    {
        if (state == DISCONNECTED)
            emit finished();
        else
            SetState(DISCONNECTED);
    }
};

} // namespace demo

namespace Sim = KavroSIP::Test;

namespace {

// The simulated SIP world the phone registers with: it answers on the caller's thread.
bool ResetWorld()
{
    // Ended calls leave the card soon, for the next test or picture.
    ks::phone::Timings timings;
    timings.callShortEnd = 60;
    timings.callLongEnd = 120;
    timings.callDrop = 300;
    timings.transferWait = 300;
    timings.transferComplete = 60;
    ks::phone::SetTimingsForTesting(timings);
    Sim::SetDelivery(Sim::Delivery::Inline);
    Sim::Reset();
    Sim::SetDevices(Sim::Medium::Audio,
        { { "mic", "Desk microphone", true, false }, { "spk", "Desk speakers", false, true } });
    Sim::SetDefaultDevices("mic", "spk");
    Sim::SetCodecs({ { "PCMU/8000/1", "G.711 u-law" }, { "PCMA/8000/1", "G.711 A-law" } });
    return true;
}

} // namespace

namespace demo {

DemoPhone::DemoPhone(DemoServices *services, Placing placing, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_worldReset(ResetWorld())
    , m_phone(ks::phone::CreateInstance(false, false))
{
    // Started and signed in to the simulated registrar, as every working day begins.
    connect(m_phone.data(), &ks::phone::IPhone::started, this, [this] {
        const auto login = m_phone->GetLogin();
        connect(login.data(), &ks::phone::ILogin::registered, this, [this] {
            m_registered = true;
            emit registeredChanged();
        });
        // From the event loop: the login's machine enters its first state there.
        QMetaObject::invokeMethod(
            login.data(),
            [login] {
                login->Login(QStringLiteral("1001@pbx.kavro.net"), QStringLiteral("secret"));
            },
            Qt::QueuedConnection);
    });
    m_phone->Start();
    connect(m_phone.data(), &ks::phone::IPhone::callCreated, this,
        [this](const ks::phone::ICallPtr &call) {
            // The party of a call the phone placed, as the address book hands it to the card
            // (it knows no contact of the numbers the tests call).
            if (call && !dynamic_cast<DemoCall *>(call.data()))
                call->ReplaceContact(
                    QSharedPointer<ks::addressbook::contact::ContactContext>::create(
                        call->GetContactContext(), call->GetCallID()));
            emit callCountChanged();
        });
    connect(m_phone.data(), &ks::phone::IPhone::callRemoved, this, &DemoPhone::callCountChanged);

    ks::gui::callcard::CallCardManager::Services cards;
    cards.phone = m_phone.data();
    cards.profile = [services] { return services->profileSettings(); };
    cards.checkSipLogin = [] { return true; };
    cards.checkVpbxLogin = [] { return true; };
    cards.isRegistered = [] { return true; };
    cards.ownSipId = [] { return QStringLiteral("1001@pbx.kavro.net"); };
    cards.showError = [this](const QString &text) {
        m_errors.append(text);
        emit errorsChanged();
    };
    m_cards = std::make_unique<ks::gui::callcard::CallCardManager>(std::move(cards));
    // The conference service's side: what it was asked to bring together.
    connect(m_cards.get(), &ks::gui::callcard::CallCardManager::makeAudioConference, this,
        [this](const QString &, const QStringList &numbers) {
            m_conferences.append(numbers.join(QStringLiteral(", ")));
            emit conferencesChanged();
        });
    if (placing == Placing::Nowhere)
        disconnect(m_cards.get(), &ks::gui::callcard::CallCardManager::makeCall, m_phone.data(),
            &ks::phone::IPhone::MakeCall);
}

DemoPhone::~DemoPhone()
{
    endAll();
}

ks::phone::IPhone *DemoPhone::phone() const
{
    return m_phone.data();
}

ks::gui::callcard::CallCardManager *DemoPhone::cards() const
{
    return m_cards.get();
}

QString DemoPhone::Add(
    const QString &number, int direction, const QString &name, const QString &contactId)
{
    auto call = QSharedPointer<DemoCall>::create();
    call->id = QStringLiteral("demo-call-%1").arg(++m_count);
    call->direction = direction;
    call->dropEnds = true;
    const auto context = ks::addressbook::contact::ContactContext::Create(number);
    // A person of the address book: the context knows their card.
    if (!name.isEmpty()) {
        const ks::addressbook::IContactPtr contact = ks::addressbook::Contact::Create();
        contact->SetId(contactId);
        contact->SetName(name);
        context->SetContacts({ contact });
    }
    call->contact = context;
    m_made.append(call);
    m_phone->OnCtiCall(call);
    // The phone announces a call once it rings or dials.
    if (direction == 1) {
        call->SetState(ks::phone::ICall::RINGING);
    } else {
        call->SetState(ks::phone::ICall::DIALING);
        emit call->dialing();
    }
    return call->id;
}

QString DemoPhone::lastPlacedTo() const
{
    const auto call = Sim::Call(Sim::LastCall());
    return call.exists ? QString::fromStdString(call.target) : QString();
}

bool DemoPhone::farEndAnswers()
{
    return Sim::Answer(Sim::LastCall());
}

void DemoPhone::place(const QString &number)
{
    m_cards->MakeCall(number, false, false);
}

bool DemoPhone::farEndRefuses(int code)
{
    return Sim::Refuse(Sim::LastCall(), code);
}

bool DemoPhone::farEndHangsUp()
{
    return Sim::Hangup(Sim::LastCall(), 200);
}

int DemoPhone::callCount() const
{
    return m_phone->GetCalls().size();
}

QString DemoPhone::ring(const QString &number, const QString &name, const QString &contactId)
{
    return Add(number, 1, name, contactId);
}

QString DemoPhone::dial(const QString &number, const QString &name, const QString &contactId)
{
    return Add(number, 2, name, contactId);
}

DemoCall *DemoPhone::Find(const QString &id) const
{
    for (const auto &call : m_made) {
        if (call->id == id)
            return call.data();
    }
    return nullptr;
}

void DemoPhone::setState(const QString &id, int state)
{
    if (auto *call = Find(id))
        call->SetState(ks::phone::ICall::CallState(state));
}

void DemoPhone::endFor(const QString &id, int reason, int code)
{
    if (auto *call = Find(id))
        call->EndFor(ks::phone::ICall::CallDisconnectReason(reason), code);
}

void DemoPhone::setDuration(const QString &id, int seconds)
{
    if (auto *call = Find(id))
        call->duration = seconds;
}

void DemoPhone::setQuality(const QString &id, int quality)
{
    if (auto *call = Find(id)) {
        call->quality = quality;
        emit call->qualityChanged(quality);
    }
}

void DemoPhone::setVideo(const QString &id, bool on)
{
    if (auto *call = Find(id))
        call->video = on;
}

QStringList DemoPhone::operations(const QString &id) const
{
    const auto *call = Find(id);
    return call ? call->operations : QStringList();
}

QStringList DemoPhone::calls() const
{
    QStringList ids;
    for (const auto &call : m_made)
        ids.append(call->id);
    return ids;
}

void DemoPhone::endAll()
{
    const auto made = m_made;
    for (const auto &call : made)
        call->End();
    for (const uint64_t call : Sim::Calls())
        Sim::Hangup(call, 200);
    m_made.clear();
    // The next test's or picture's calls are numbered from the start again: what is drawn by
    // a call's id (its avatar's colour) does not depend on what came before.
    m_count = 0;
    m_errors.clear();
    if (!std::exchange(m_conferences, {}).isEmpty())
        emit conferencesChanged();
}

} // namespace demo
