/*
 * Turns the state of the phone's calls into sound. Signals from the phone and its calls lead to
 * UpdateTones, which works out a main tone from the current call and an alert tone from the whole
 * call list, then passes them to SetMainTone and SetAlertTone. These act only on a change and
 * remember what really started, so a failed start is tried again at the next update. Ringing goes
 * through a file player, other tones through generators created on first use; dialed digits have a
 * generator of their own, outside this path.
 */
#include "phone/tonegen/tonegenerator.h"

#include "common/contact/icontactcontext.h"
#include "common/logger/logger.h"
#include "phone/core/iaudiooutputdevice.h"
#include "phone/core/icore.h"
#include "phone/core/idevicemanager.h"
#include "phone/core/iplayer.h"
#include "phone/iphone.h"
#include "phone/tonegen/ringtonepath.h"

KS_LOG_CATEGORY("ksphone.tonegen")

namespace ks::phone::tonegen {

namespace {

// Guards the per-tone arrays: a tone must pass this check before it is used as an index.
bool IsCallTone(int tone)
{
    return tone >= 0 && tone < ToneGenerator::CallTones;
}

QString Name(ICall::Tones tone)
{
    return ICall::ToneName(int(tone));
}

} // namespace

QSharedPointer<IToneGenerator> ToneGenerator::Create(IPhone *phone)
{
    return QSharedPointer<IToneGenerator>(new ToneGenerator(phone));
}

ToneGenerator::ToneGenerator(IPhone *phone)
    : m_phone(phone)
    , m_ringtoneFolder(RingtonePath::DefaultFolder())
{
    // The locale goes first because EnableTone reads it to pick the generator tone.
    for (int tone = 0; tone < CallTones; ++tone) {
        SetToneLocale(tone, RU);
        EnableTone(tone, true);
    }
    if (phone) {
        connect(phone, &IPhone::callCreated, this, &ToneGenerator::OnCallCreated);
        connect(phone, &IPhone::callRemoved, this, &ToneGenerator::OnCallRemoved);
    }
}

ToneGenerator::~ToneGenerator() = default;

IToneGenerator::Locale ToneGenerator::GetLocale() const
{
    return m_locale;
}

bool ToneGenerator::SetLocale(Locale locale)
{
    if (locale == m_locale)
        return true;
    m_locale = locale;
    // Overwrites locales set for single tones through SetToneLocale; the early return above leaves
    // them as they are.
    for (int tone = 0; tone < CallTones; ++tone) {
        if (!SetToneLocale(tone, locale))
            return false;
    }
    return true;
}

bool ToneGenerator::SetToneLocale(int tone, Locale locale)
{
    if (!IsCallTone(tone))
        return false;
    m_toneLocales[tone] = locale;
    // A disabled tone is stored as NoTone, so writing its localized tone here would switch it back
    // on. Its new locale is kept and used when EnableTone enables it.
    if (IsToneEnabled(tone))
        m_generatorTones[tone] = GetLocalizedTone(ICall::Tones(tone), GetToneLocale(tone));
    return true;
}

IToneGenerator::Locale ToneGenerator::GetToneLocale(int tone) const
{
    return IsCallTone(tone) ? m_toneLocales[tone] : m_locale;
}

bool ToneGenerator::EnableTone(int tone, bool enable)
{
    if (!IsCallTone(tone))
        return false;
    // Changes only the table; a tone already playing goes on until the next update that starts or
    // stops it.
    m_generatorTones[tone] =
        enable ? GetLocalizedTone(ICall::Tones(tone), m_toneLocales[tone]) : IToneGen::NoTone;
    return true;
}

bool ToneGenerator::IsToneEnabled(int tone) const
{
    return IsCallTone(tone) && m_generatorTones[tone] != IToneGen::NoTone;
}

int ToneGenerator::RingtonePlayerCall()
{
    return m_ringtonePlayer ? m_ringtonePlayer->PlayerCall() : 0;
}

void ToneGenerator::SetOverrideRingtoneDevice(QSharedPointer<IAudioOutputDevice> device)
{
    if (device == m_overrideRingtoneDevice)
        return;
    LOG_DEBUG() << "SetOverrideRingtoneDevice: "
                << (device ? device->GetName() : QStringLiteral("clear override device"));
    // Read when a player is created, so a ringtone already playing stays where it is and the next
    // one uses the new device.
    m_overrideRingtoneDevice = std::move(device);
}

void ToneGenerator::SetRingtoneFolder(const QString &folder)
{
    // Takes effect at the next ring. With an empty folder, a requested file outside the resources
    // resolves to the default ringtone.
    m_ringtoneFolder = folder;
}

void ToneGenerator::OnCallCreated(ICallPtr call)
{
    if (!call)
        return;
    // A call may already be active when it is announced, and its activated signal would then have
    // been missed.
    if (call->IsActive())
        m_currentCall = call.data();
    ICall *raw = call.data();
    connect(raw, &ICall::activated, this, &ToneGenerator::OnCallActivated);
    connect(raw, &ICall::deactivated, this, &ToneGenerator::OnCallDeactivated);
    connect(raw, &ICall::stateChanged, this, &ToneGenerator::UpdateTones);
    connect(raw, &ICall::toneChanged, this, &ToneGenerator::UpdateTones);
    connect(raw, &ICall::dtmfDialed, this, &ToneGenerator::OnCallDTMFDialed);
    // A call is announced on its first state (dialing, ringing): make its sound now rather
    // than at its next change, or an incoming call would ring silently.
    UpdateTones();
}

void ToneGenerator::OnCallRemoved(ICallPtr)
{
    auto *phone = qobject_cast<IPhone *>(m_phone.data());
    // The digit generator is kept while calls remain and created again by the next digit after
    // that.
    if (phone && phone->GetCallCount() == 0 && m_dtmfGenerator) {
        LOG_DEBUG() << "clearing DTMF generator...";
        m_dtmfGenerator.reset();
    }
}

void ToneGenerator::OnCallActivated()
{
    m_currentCall = qobject_cast<ICall *>(sender());
    UpdateTones();
}

void ToneGenerator::OnCallDeactivated()
{
    // When calls are switched, the new one may report activated before the old one reports
    // deactivated; clearing without this check would then lose the new current call.
    if (sender() && sender() == m_currentCall.data())
        m_currentCall.clear();
    UpdateTones();
}

void ToneGenerator::OnCallDTMFDialed(QChar digit)
{
    const auto *call = qobject_cast<ICall *>(sender());
    if (call && call->IsActive())
        PlayDTMF(QString(digit));
}

// Picks what the other calls ask for. An inactive, visible ringing call wins at once over any
// waiting calls. For example, a connected active call and a held one give HOLD; add a second,
// ringing call and the result is INCOMING.
ICall::Tones ToneGenerator::AlertChoice() const
{
    auto *phone = qobject_cast<IPhone *>(m_phone.data());
    if (!phone)
        return ICall::Tones::NONE;
    int waiting = 0;
    for (const ICallPtr &call : phone->GetCalls()) {
        if (!call)
            continue;
        const int state = call->GetState();
        const bool active = call->IsActive();
        if (!active && state == ICall::RINGING) {
            if (!call->IsHidden())
                return ICall::Tones::INCOMING;
            // A hidden ringing call asks for nothing and is not counted as waiting either.
            continue;
        }
        if (state == ICall::HOLD)
            ++waiting;
        else if (!active &&
            (state == ICall::DIALING || state == ICall::PROCEEDING || state == ICall::ALERTING))
            ++waiting;
    }
    return waiting > 0 ? ICall::Tones::HOLD : ICall::Tones::NONE;
}

// Without a current call both tones become NONE, so an incoming call is heard only once some call
// is active.
void ToneGenerator::UpdateTones()
{
    LOG_DEBUG() << "update tones.";
    ICall *current = m_currentCall.data();
    const ICall::Tones alert = current ? AlertChoice() : ICall::Tones::NONE;
    ICall::Tones main = ICall::Tones::NONE;
    int state = ICall::NONE;
    if (current) {
        state = current->GetState();
        // A current call that is held, or hidden and not yet connected, does not sound its own
        // tone. That leaves the main channel free, so another incoming call gets the full ringtone
        // here.
        if (state == ICall::HOLD || (current->IsHidden() && state < ICall::CONNECTED))
            main = alert == ICall::Tones::INCOMING ? ICall::Tones::RINGING : ICall::Tones::NONE;
        else
            main = ICall::Tones(current->GetTone());
    }
    // The main tone must be set before the alert tone: StartRinging silences the alert generator
    // and would cut off an alert started just before it.
    SetMainTone(main);

    ICall::Tones alertTone = ICall::Tones::NONE;
    if (current) {
        // Over a held or ringing current call no call-waiting tone is added. For example, a
        // connected call with another one ringing keeps its own main tone and gets INCOMING as the
        // alert. The range test below relies on the numeric order of the ICall states.
        if (alert == ICall::Tones::INCOMING && state != ICall::HOLD && state != ICall::RINGING)
            alertTone = ICall::Tones::INCOMING;
        else if (alert == ICall::Tones::HOLD && state >= ICall::CONNECTED &&
            state <= ICall::TRANSFER)
            alertTone = ICall::Tones::HOLD;
    }
    SetAlertTone(alertTone);
}

void ToneGenerator::SetMainTone(ICall::Tones tone)
{
    LOG_DEBUG() << "set tone " << Name(tone) << ", current tone " << Name(m_mainTone) << ".";
    // Updates come on every state or tone change; without this check a ringtone would start over
    // each time.
    if (tone == m_mainTone)
        return;
    // Stores the tone that really started, not the one asked for: after a failure this is NONE,
    // and the next request is not taken for a repeat.
    m_mainTone = tone == ICall::Tones::RINGING ? StartRinging() : GenerateMainTone(tone);
}

void ToneGenerator::SetAlertTone(ICall::Tones tone)
{
    LOG_DEBUG() << "set alert tone " << Name(tone) << ", current tone " << Name(m_alertTone) << ".";
    if (tone == m_alertTone)
        return;
    m_alertTone = GenerateAlertTone(tone);
}

QString ToneGenerator::GetRingtone() const
{
    if (!m_currentCall) {
        LOG_ERROR() << "GetRingtone(): no active call!";
        return {};
    }
    const auto contact = m_currentCall->GetContactContext();
    // A call without a contact rings with the default, while a contact whose ringtone is empty
    // stays empty through Resolve and makes StartRinging give up.
    const QString requested = contact ? contact->Ringtone() : RingtonePath::DefaultRingtone();
    const QString resolved = RingtonePath::Resolve(requested, m_ringtoneFolder);
    if (resolved != requested)
        LOG_WARN() << "GetRingtone(): ringtone outside the ringtone folder, playing the default.";
    return resolved;
}

ICall::Tones ToneGenerator::StartRinging()
{
    // Both generators are stopped first, so that no tone sounds under the ringtone, even if the
    // player then fails to start.
    GenerateMainTone(ICall::Tones::NONE);
    GenerateAlertTone(ICall::Tones::NONE);
    m_ringtonePlayer.reset();

    const QString ringtone = GetRingtone();
    if (ringtone.isEmpty()) {
        LOG_ERROR() << "StartRinging(): can't get ringtone to play!";
        return ICall::Tones::NONE;
    }
    const auto player = CreatePlayer();
    if (!player) {
        LOG_ERROR() << "StartRinging(): failed to create sound player!";
        return ICall::Tones::NONE;
    }
    PlayOptions options;
    options.firstFlag = false;
    options.secondFlag = true;
    const int result = player->Start(ringtone, &options);
    if (result != 0) {
        LOG_ERROR() << "StartRinging(): IPlayer::Start() failed with error=" << result << "!";
        return ICall::Tones::NONE;
    }
    // Kept only after a successful start, so RingtonePlayerCall returns 0 after a failed one. This
    // member also keeps the player alive once the local pointer is gone.
    m_ringtonePlayer = player;
    return ICall::Tones::RINGING;
}

ICall::Tones ToneGenerator::GenerateMainTone(ICall::Tones tone)
{
    // Any other main tone replaces the ringtone, so the player is released before the generator
    // starts.
    m_ringtonePlayer.reset();
    return Generate(m_mainGenerator, tone, "GetPBXGenerator(): failed to create generator!",
        "GenerateTone(): KUA::IToneGenerator::PlayTone() failed with error=",
        "GenerateTone(): failed to create generator!");
}

ICall::Tones ToneGenerator::GenerateAlertTone(ICall::Tones tone)
{
    return Generate(m_alertGenerator, tone, "GetAlertGenerator(): failed to create generator!",
        "GenerateAlertTone(): KUA::IToneGenerator::PlayTone() failed with error=",
        "GenerateAlertTone(): failed to create generator!");
}

// Shared by the main and alert channels; the caller's generator is passed by reference so that one
// created here stays for later tones. Returns the tone now playing, or NONE if nothing was
// started.
ICall::Tones ToneGenerator::Generate(QSharedPointer<IToneGen> &generator, ICall::Tones tone,
    const char *createFailed, const char *playFailed, const char *noGenerator)
{
    const int index = int(tone);
    // NONE and disabled tones both end here, which makes a request for NONE the way to stop a
    // channel. The generator is stopped but kept.
    if (!IsToneEnabled(index)) {
        if (generator)
            generator->Stop();
        return ICall::Tones::NONE;
    }
    if (!generator) {
        // The default output device is looked up only now, not for each tone. If creation fails
        // the pointer stays null and the next tone tries again.
        generator = CreateGenerator();
        if (!generator)
            LOG_ERROR() << createFailed;
    }
    if (!generator) {
        LOG_ERROR() << noGenerator;
        return ICall::Tones::NONE;
    }
    const int result = generator->PlayTone(m_generatorTones[index]);
    if (result != 0) {
        LOG_ERROR() << playFailed << result << "!";
        return ICall::Tones::NONE;
    }
    return tone;
}

void ToneGenerator::PlayDTMF(const QString &digits)
{
    if (!m_dtmfGenerator) {
        m_dtmfGenerator = CreateGenerator();
        if (!m_dtmfGenerator)
            LOG_ERROR() << "GetDTMFGenerator(): failed to create generator!";
    }
    if (!m_dtmfGenerator) {
        LOG_ERROR() << "PlayDTMF(): failed to create generator!";
        return;
    }
    const int result = m_dtmfGenerator->PlayDTMF(digits);
    if (result != 0)
        LOG_ERROR() << "PlayDTMF(): KUA::IToneGenerator::PlayDTMF() failed with error=" << result
                    << "!";
}

// Each step may yield null, as may the cast for a device of another type; all of these end in the
// one check below. The ringtone override is not consulted, since it applies to the player only.
QSharedPointer<IToneGen> ToneGenerator::CreateGenerator() const
{
    auto *phone = qobject_cast<IPhone *>(m_phone.data());
    const auto core = phone ? phone->GetCore() : QSharedPointer<ICore>();
    const auto manager = core ? core->GetAudioDeviceManager() : QSharedPointer<IDeviceManager>();
    const auto device = manager
        ? manager->GetDefaultDevice(IDevice::Output).dynamicCast<IAudioOutputDevice>()
        : QSharedPointer<IAudioOutputDevice>();
    if (!device) {
        LOG_WARN() << "CreateGenerator(): Output device not found!";
        return {};
    }
    return device->CreateToneGenerator();
}

QSharedPointer<IPlayer> ToneGenerator::CreatePlayer() const
{
    // The order is the override, then the secondary output, then the default output. With no
    // override and no secondary device, the ringtone plays on the default one.
    QSharedPointer<IAudioOutputDevice> device = m_overrideRingtoneDevice;
    if (!device) {
        auto *phone = qobject_cast<IPhone *>(m_phone.data());
        const auto core = phone ? phone->GetCore() : QSharedPointer<ICore>();
        const auto manager =
            core ? core->GetAudioDeviceManager() : QSharedPointer<IDeviceManager>();
        if (manager) {
            device = manager->GetSecondaryDevice(IDevice::Output).dynamicCast<IAudioOutputDevice>();
            if (!device)
                device =
                    manager->GetDefaultDevice(IDevice::Output).dynamicCast<IAudioOutputDevice>();
        }
    }
    if (!device) {
        LOG_WARN() << "CreatePlayer(): Output device not found!";
        return {};
    }
    return device->CreatePlayer();
}

} // namespace ks::phone::tonegen
