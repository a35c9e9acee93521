/*
 * Carries stored settings into the phone stack and registers the click-to-call link schemes with
 * the system. Most numeric and composed values first go through the sipvalues functions, which
 * turn what is stored into what the stack is given. Where the core, account or tone generator is
 * absent, the setting that needs it is skipped without being queued, so the owner has to apply
 * again once it exists. A refusal by the stack is logged and does not stop the remaining settings.
 * Global settings and the profile have separate full passes, and single profile changes are
 * followed only while connectProfileSettings() has switched them on.
 */
#include "libks/settings/sipsettingsapplier.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QSet>
#include <QtCore/QSysInfo>

#include <type_traits>

#include "common/clicktocall/clicktocall.h"
#include "common/logger/logger.h"
#include "ksidentity/identity.h"
#include "libks/settings/devicemanagerholder.h"
#include "libks/settings/sipvaluerules.h"
#include "libks/settings/workstationaddress.h"
#include "phone/account/iaccount.h"
#include "phone/core/icodec.h"
#include "phone/core/icore.h"
#include "phone/iphone.h"
#include "phone/tonegen/itonegenerator.h"
#include "settings/appsettings/appsettings.h"
#include "settings/config/build.h"
#include "settings/profilesettings/profilesettings.h"

KS_LOG_CATEGORY("libks.sip");

namespace ks::settings {

namespace {

// The codecs whose priority comes from the profile. PCMU is left out because
// applyAudioCodecPriorities() gives it a fixed priority.
const QStringList &configurableCodecs()
{
    static const QStringList codecs { QStringLiteral(KS_CODEC_OPUS), QStringLiteral(KS_CODEC_PCMA),
        QStringLiteral(KS_CODEC_G729) };
    return codecs;
}

// For log text only. valueToKey() returns null for a number without an enumerator, which a stored
// setting may hold, so a fixed word stands in for it. The enum has to be known to Qt's meta-object
// system.
template<typename Enum>
const char *enumKey(Enum value)
{
    const char *key = QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value));
    return key ? key : "unknown";
}

/// One core setting: logged, set, and a false answer warned about.
/// A value as the log writes it: a boolean as true or false.
template<typename Value>
auto sipApplierLogValue(const Value &value)
{
    // The branches return different types, so this must be `if constexpr`: with a plain `if` the
    // deduced return type would conflict for bool.
    if constexpr (std::is_same_v<Value, bool>)
        return QLatin1String(value ? "true" : "false");
    else
        return value;
}

// The shared path for settings that are a single call on the core. The three strings serve only
// the log; the setter does the work and reports success as a bool. Settings of the account or tone
// generator cannot use it, as it looks up nothing but the core.
template<typename Value, typename Setter>
void applyToCore(const utils::CCoreAccessor &access, const char *what, const char *failure,
    const char *operation, const Value &value, Setter setter)
{
    // Held in a local for the whole call, so the check and the setter use the same core.
    const auto core = access.GetCore();
    if (!core)
        return;
    LOG_DEBUG() << "SipSettingsApplier: set " << what << " to: " << sipApplierLogValue(value);
    if (!setter(*core, value))
        LOG_WARN() << operation << " " << failure << " " << sipApplierLogValue(value);
}

} // namespace

// Fills in the version, product type and address source; the other fields keep their declared
// defaults. The address is stored as a function, so it is looked up when the user agent is built
// and not here.
SipSettingsApplier::Identity SipSettingsApplier::DefaultIdentity()
{
    Identity identity;
    identity.version = Build().version();
    identity.productType = QSysInfo::productType();
    identity.macAddress = &WorkstationAddress::macAddress;
    return identity;
}

// Only the click-to-call signals are connected for the object's whole life, since they belong to
// the global settings and need no sign-in. Connecting applies nothing: the first values go out
// with applyGlobalSettings().
SipSettingsApplier::SipSettingsApplier(AppSettings *global, ProfileSettings *profile,
    DeviceManagerHolder *devices, Identity identity, QObject *parent)
    : QObject(parent)
    , m_global(global)
    , m_profile(profile)
    , m_devices(devices)
    , m_identity(std::move(identity))
{
    connect(m_global, &AppSettings::callToEnabledChanged, this,
        &SipSettingsApplier::applyCallToSettings);
    connect(m_global, &AppSettings::callToProtocolsChanged, this,
        &SipSettingsApplier::applyCallToSettings);
}

SipSettingsApplier::~SipSettingsApplier() = default;

// Called at construction and again at each core start, so it has to work both without a core and
// on a fresh one. The click-to-call part comes first and needs no phone.
void SipSettingsApplier::applyGlobalSettings()
{
    LOG_DEBUG() << "SipSettingsApplier: applying global SIP settings...";
    applyCallToSettings();
    const SipGlobalSettings *sip = m_global->sip();
    const auto core = m_devices->Core().GetCore();
    const auto phone = m_devices->Core().GetPhone();
    const auto account = phone ? phone->GetAccount() : nullptr;

    // A static port is passed on as a range of one: port 5060 asks for 5060 to 5060. Otherwise the
    // two ends of the dynamic range are used.
    const bool isStatic = sipvalues::LocalPortType(static_cast<int>(sip->localPortType())) == 1;
    const auto sipRange = isStatic
        ? sipvalues::SipPortRange(sip->staticPort(), sip->staticPort())
        : sipvalues::SipPortRange(sip->dynamicPortRangeBegin(), sip->dynamicPortRangeEnd());
    const auto rtpRange = sipvalues::RtpPortRange(sip->rtpPortRangeBegin(), sip->rtpPortRangeEnd());
    // Stays empty unless the proxy is switched on and its port is above 0; a host h with port 5060
    // gives "h:5060". The empty string is sent as well, so switching the proxy off also reaches
    // the account.
    QString proxy;
    if (sip->useOutboundProxy() && sip->outboundProxyPort() > 0)
        proxy = QStringLiteral("%1:%2").arg(sip->outboundProxyHost()).arg(sip->outboundProxyPort());

    if (core) {
        // The SIP and RTP ranges are set independently: a refused one is logged and the other is
        // still tried.
        if (!core->SetSipPortRange(sipRange.first, sipRange.second))
            LOG_WARN() << "SipSettingsApplier: failed to set SIP port range to: " << sipRange.first
                       << " " << sipRange.second;
        if (!core->SetRtpPortRange(rtpRange.first, rtpRange.second))
            LOG_WARN() << "SipSettingsApplier: failed to set RTP port range to: " << rtpRange.first
                       << " " << rtpRange.second;
    }
    applyUserAgent();
    if (account && !account->SetOutboundProxy(proxy))
        LOG_WARN() << "SipSettingsApplier ks::settings::SipSettingsApplier::applyGlobalSettings "
                      "Failed to set outbound proxy to "
                   << proxy;
    // Reached after refusals too; those appear as warnings before this line.
    LOG_DEBUG() << "SipSettingsApplier: applying global SIP settings OK";
}

// The full pass for a freshly loaded profile. It does not rely on change signals, which may not be
// connected yet and would not cover values equal to the previous ones. The steps that need a core,
// an account or a tone generator look it up themselves.
void SipSettingsApplier::applyProfileSettings()
{
    applyStun();
    applyDialTone();
    applyDtmfPayload();
    applyJitterBuffer();
    applyRegistrationExpires();
    applyKeepAliveInterval();
    applyAGC();
    applyCNG();
    applyAntiEcho();
    applyVAD();
    applyOtherAppVolumeOnCall();
    applyTones();
    applyToneLocale();
    applyAudioCodecPriorities();
    applyRingtone();
}

// Switches the following of single profile changes on or off. It applies nothing itself, so values
// changed while it was off need applyProfileSettings().
void SipSettingsApplier::connectProfileSettings(bool on)
{
    SipPersonalSettings *sip = m_profile->sip();
    SoundSettings *sound = m_profile->sound();
    // Dropping the old connections first makes a second call with true harmless; without it each
    // change would be applied twice. Only links from these two objects to this one are cut, so the
    // global click-to-call connections stay.
    disconnect(sip, nullptr, this, nullptr);
    disconnect(sound, nullptr, this, nullptr);
    if (!on)
        return;
    // Settings that form one value for the stack share a slot: a change of the STUN switch, server
    // or port rebuilds the whole server string. The jitter buffer and keep-alive pairs work the
    // same way.
    connect(sip, &SipPersonalSettings::stunChanged, this, &SipSettingsApplier::applyStun);
    connect(sip, &SipPersonalSettings::stunServerChanged, this, &SipSettingsApplier::applyStun);
    connect(sip, &SipPersonalSettings::stunPortChanged, this, &SipSettingsApplier::applyStun);
    connect(sip, &SipPersonalSettings::jitterBufferTypeChanged, this,
        &SipSettingsApplier::applyJitterBuffer);
    connect(sip, &SipPersonalSettings::jitterBufferFixedSizeChanged, this,
        &SipSettingsApplier::applyJitterBuffer);
    connect(sip, &SipPersonalSettings::dtmfChanged, this, &SipSettingsApplier::applyDialTone);
    connect(sip, &SipPersonalSettings::payloadChanged, this, &SipSettingsApplier::applyDtmfPayload);
    connect(sip, &SipPersonalSettings::registrationExpiresChanged, this,
        &SipSettingsApplier::applyRegistrationExpires);
    connect(sip, &SipPersonalSettings::useUdpKeepAliveChanged, this,
        &SipSettingsApplier::applyKeepAliveInterval);
    connect(sip, &SipPersonalSettings::udpKeepAliveIntervalChanged, this,
        &SipSettingsApplier::applyKeepAliveInterval);
    connect(sound, &SoundSettings::AGCChanged, this, &SipSettingsApplier::applyAGC);
    connect(sound, &SoundSettings::antiEchoChanged, this, &SipSettingsApplier::applyAntiEcho);
    connect(sound, &SoundSettings::CNGChanged, this, &SipSettingsApplier::applyCNG);
    connect(sound, &SoundSettings::VADChanged, this, &SipSettingsApplier::applyVAD);
    connect(sound, &SoundSettings::otherAppVolumeOnCallChanged, this,
        &SipSettingsApplier::applyOtherAppVolumeOnCall);
    connect(sound, &SoundSettings::tonesChanged, this, &SipSettingsApplier::applyTones);
    connect(sound, &SoundSettings::toneLocaleChanged, this, &SipSettingsApplier::applyToneLocale);
    connect(sound, &SoundSettings::audioCodecsChanged, this,
        &SipSettingsApplier::applyAudioCodecPriorities);
    connect(sound, &SoundSettings::ringtoneChanged, this, &SipSettingsApplier::applyRingtone);
}

// The switch, host and port are merged into one string, and that is all the core receives; there
// is no separate on/off call.
void SipSettingsApplier::applyStun()
{
    const SipPersonalSettings *sip = m_profile->sip();
    const QString server = sipvalues::StunServer(sip->stun(), sip->stunServer(), sip->stunPort());
    applyToCore(m_devices->Core(), "STUN server",
        "failed to set STUN server to:", "ks::settings::SipSettingsApplier::applyStun", server,
        [](ks::phone::ICore &core, const QString &value) { return core.SetStunServer(value); });
}

// Does not go through applyToCore() because the log shows the mode's name beside its number. The
// core is given only the number.
void SipSettingsApplier::applyDialTone()
{
    const auto core = m_devices->Core().GetCore();
    if (!core)
        return;
    const int stored = static_cast<int>(m_profile->sip()->dtmf());
    const int mode = sipvalues::DtmfMode(stored);
    // For the log alone: mode 2 is shown as Inband and any other mode as RFC2833.
    const auto type = mode == 2 ? ::settings::DTMFType::Inband : ::settings::DTMFType::RFC2833;
    LOG_DEBUG() << "SipSettingsApplier: set dial mode to: " << enumKey(type) << " " << mode;
    if (!core->SetDialMode(mode))
        LOG_WARN() << "ks::settings::SipSettingsApplier::applyDialTone failed to set DTMF mode to: "
                   << mode;
}

void SipSettingsApplier::applyDtmfPayload()
{
    const int payload = sipvalues::DtmfPayload(m_profile->sip()->payload());
    applyToCore(m_devices->Core(), "dtmf payload",
        "failed to set DTMF payload to:", "ks::settings::SipSettingsApplier::applyDtmfPayload",
        payload, [](ks::phone::ICore &core, int value) {
            // The core takes 8 bits, so the value must already be within 0 to 255 here: 101 passes
            // unchanged, while 300 would wrap to 44.
            return core.SetDtmfPayloadType(static_cast<quint8>(value));
        });
}

// Type and fixed size are folded into a single number, so both are read again whichever of them
// changed.
void SipSettingsApplier::applyJitterBuffer()
{
    const SipPersonalSettings *sip = m_profile->sip();
    const int value = sipvalues::JitterBuffer(
        static_cast<int>(sip->jitterBufferType()), sip->jitterBufferFixedSize());
    applyToCore(m_devices->Core(), "jitter buffer", "failed to set jitter buffer to:",
        "SipSettingsApplier ks::settings::SipSettingsApplier::applyJitterBuffer", value,
        [](ks::phone::ICore &core, int size) { return core.SetJitterBuffer(size); });
}

// Registration belongs to the account, not the core. Without an account the value is dropped, and
// a later full profile pass has to bring it.
void SipSettingsApplier::applyRegistrationExpires()
{
    const auto phone = m_devices->Core().GetPhone();
    const auto account = phone ? phone->GetAccount() : nullptr;
    if (!account)
        return;
    const int seconds = sipvalues::RegistrationExpires(m_profile->sip()->registrationExpires());
    LOG_DEBUG() << "SipSettingsApplier: set registration expires to: " << seconds;
    if (!account->SetRegistrationExpires(seconds))
        LOG_WARN()
            << "SipSettingsApplier ks::settings::SipSettingsApplier::applyRegistrationExpires "
               "failed to set registration expires to: "
            << seconds;
}

// The switch and the interval become one number of seconds, so turning keep-alive off is also sent
// as an interval through the same call.
void SipSettingsApplier::applyKeepAliveInterval()
{
    const auto phone = m_devices->Core().GetPhone();
    const auto account = phone ? phone->GetAccount() : nullptr;
    if (!account)
        return;
    const SipPersonalSettings *sip = m_profile->sip();
    const int seconds =
        sipvalues::KeepAliveInterval(sip->useUdpKeepAlive(), sip->udpKeepAliveInterval());
    LOG_DEBUG() << "SipSettingsApplier: set keep alive interval to: " << seconds;
    if (!account->SetKeepAliveInterval(seconds))
        LOG_WARN() << "SipSettingsApplier ks::settings::SipSettingsApplier::applyKeepAliveInterval "
                      "failed to set keep alive interval to: "
                   << seconds;
}

// Reached from the global pass and from SettingsManager::updateUserAgent(), often with nothing
// changed, hence the comparison before setting.
void SipSettingsApplier::applyUserAgent()
{
    const auto core = m_devices->Core().GetCore();
    if (!core)
        return;
    // The template is expanded afresh on each call, so the address lookup runs even when the
    // result turns out equal. An identity without an address function contributes an empty string.
    const QString userAgent =
        sipvalues::ExpandUserAgent(m_global->sip()->userAgent(), m_identity.productType,
            m_identity.version, m_identity.macAddress ? m_identity.macAddress() : QString());
    if (core->GetUserAgent() == userAgent)
        return;
    LOG_DEBUG() << "SipSettingsApplier: set user agent to: " << userAgent;
    if (!core->SetUserAgent(userAgent))
        LOG_WARN()
            << "ks::settings::SipSettingsApplier::applyUserAgent failed to set user agent to: "
            << userAgent;
}

// This switch and the three after it (CNG, VAD and anti-echo) go to the core exactly as stored,
// with no sipvalues rule in between.
void SipSettingsApplier::applyAGC()
{
    applyToCore(m_devices->Core(), "AGC",
        "failed to set AGC to:", "ks::settings::SipSettingsApplier::applyAGC",
        m_profile->sound()->AGC(),
        [](ks::phone::ICore &core, bool on) { return core.SetAutomaticGainControl(on); });
}

void SipSettingsApplier::applyCNG()
{
    applyToCore(m_devices->Core(), "CNG",
        "failed to set CNG to:", "ks::settings::SipSettingsApplier::applyCNG",
        m_profile->sound()->CNG(),
        [](ks::phone::ICore &core, bool on) { return core.SetComfortNoise(on); });
}

void SipSettingsApplier::applyVAD()
{
    applyToCore(m_devices->Core(), "VAD",
        "failed to set VAD to:", "ks::settings::SipSettingsApplier::applyVAD",
        m_profile->sound()->VAD(),
        [](ks::phone::ICore &core, bool on) { return core.SetVoiceActivityDetection(on); });
}

void SipSettingsApplier::applyAntiEcho()
{
    applyToCore(m_devices->Core(), "AEC",
        "failed to set anti-echo to:", "ks::settings::SipSettingsApplier::applyAntiEcho",
        m_profile->sound()->antiEcho(),
        [](ks::phone::ICore &core, bool on) { return core.SetEchoCancellation(on); });
}

void SipSettingsApplier::applyOtherAppVolumeOnCall()
{
    // Converted before the call so that the template works with float throughout: the log then
    // shows the very value the core receives.
    const auto volume = static_cast<float>(m_profile->sound()->otherAppVolumeOnCall());
    applyToCore(m_devices->Core(), "other app volume on call",
        "failed to set other app volume on call to:",
        "ks::settings::SipSettingsApplier::applyOtherAppVolumeOnCall", volume,
        [](ks::phone::ICore &core, float value) { return core.SetApplicationsVolume(value); });
}

// Tones live in the phone's tone generator. One tone of the settings can stand for several engine
// tones, and they all get the same on/off state.
void SipSettingsApplier::applyTones()
{
    const auto phone = m_devices->Core().GetPhone();
    const auto tones = phone ? phone->GetToneGenerator() : nullptr;
    if (!tones)
        return;
    const SoundSettings *sound = m_profile->sound();
    // The values 1 to 8 are cast straight to the Tone enum, so this range and that enum must
    // change together; a tone numbered 9 would not be applied.
    for (int value = 1; value <= 8; ++value) {
        const auto tone = static_cast<::settings::Tone>(value);
        const bool on = sound->isToneOn(tone);
        for (const int engineTone : sipvalues::EngineTones(value)) {
            // A refusal does not end the loop. The warning names the tone of the settings, not the
            // engine tone that was refused.
            if (!tones->EnableTone(engineTone, on))
                LOG_WARN() << "ks::settings::SipSettingsApplier::applyTones failed to set tone is "
                              "on for tone: "
                           << enumKey(tone) << " to " << sipApplierLogValue(on);
        }
    }
}

// The stored locale is mapped to a number and then cast to the generator's own enum, because the
// two enums are separate types. The log names the stored one.
void SipSettingsApplier::applyToneLocale()
{
    const auto phone = m_devices->Core().GetPhone();
    const auto tones = phone ? phone->GetToneGenerator() : nullptr;
    if (!tones)
        return;
    const ::settings::ToneLocale stored = m_profile->sound()->toneLocale();
    const int locale = sipvalues::ToneLocale(static_cast<int>(stored));
    LOG_DEBUG() << "SipSettingsApplier: set tone locale to: " << enumKey(stored);
    if (!tones->SetLocale(static_cast<ks::phone::IToneGenerator::Locale>(locale)))
        LOG_WARN()
            << "ks::settings::SipSettingsApplier::applyToneLocale failed to set tone locale to: "
            << enumKey(stored);
}

// Works through the device manager, which hands out the codec objects; priorities are set on those
// directly and not through the core.
void SipSettingsApplier::applyAudioCodecPriorities()
{
    CDeviceManager *manager = m_devices->Get();
    const SoundSettings *sound = m_profile->sound();
    for (const QString &name : configurableCodecs()) {
        const auto codec = manager->GetAudioCodecForName(name);
        if (!codec) {
            // A codec this build of the stack does not carry keeps its stored priority.
            LOG_DEBUG() << "SipSettingsApplier: no codec " << name << " in this build";
            continue;
        }
        // Shifted up by one to keep 1 free: a stored 1 becomes 2 and 5 becomes 6, while 0 or a
        // negative number becomes 0. The order among the enabled codecs is unchanged.
        const int stored = sound->audioCodecPriority(name, false);
        // Above the fallback codec, which takes 1; 0 switches a codec off.
        const int priority = stored < 1 ? 0 : stored + 1;
        LOG_DEBUG() << "SipSettingsApplier: set priority for codec " << name << ": " << priority;
        codec->SetPriority(priority);
    }
    // Given 1 whatever the profile says, which puts it below every enabled configurable codec and
    // leaves it available when those are all switched off.
    if (const auto pcmu = manager->GetAudioCodecForName(QStringLiteral("PCMU/8000/1"))) {
        LOG_DEBUG() << "SipSettingsApplier: set priority for codec " << pcmu->GetName() << ": 1";
        pcmu->SetPriority(1);
    }
}

// Nothing is sent to the core: the path goes out as a signal for whoever plays the ringtone. A
// full profile pass emits it even if the path is the same as before.
void SipSettingsApplier::applyRingtone()
{
    const QString path = m_profile->sound()->ringtone();
    LOG_DEBUG() << "SipSettingsApplier: set ringtone: " << path;
    emit ringtoneChanged(path);
}

// Brings the system's registrations in line with the settings by comparing against what is
// registered now, so a repeated call with unchanged settings finds no difference to apply.
void SipSettingsApplier::applyCallToSettings()
{
    const QString &app = m_identity.applicationName;
    const QString &company = m_identity.companyName;
    // Read from the system and not remembered, so changes made outside the client are noticed as
    // well.
    const QList<QString> current = common::ClickToCall::stateOfProtocols(app, company);
    if (!m_global->callToEnabled()) {
        LOG_DEBUG() << "SipSettingsApplier: unregistering call to protocols and app: "
                    << QStringList(current).join(QStringLiteral(", "));
        common::ClickToCall::unregisterProtocols(current, app, company);
    } else {
        QStringList wanted = m_global->callToProtocols();
        // SMS and fax links come with the call links: the settings choose among the call
        // schemes only.
        const QList<QString> calls = common::ClickToCall::currentAvailableProtocols();
        // The check against `wanted` avoids listing a scheme twice. Schemes the settings do choose
        // among are left as chosen: one missing from `wanted` stays missing.
        for (const QString &scheme : common::ClickToCall::availableProtocols())
            if (!calls.contains(scheme) && !wanted.contains(scheme))
                wanted.append(scheme);
        // Two set differences give the work to do. With tel and sip registered and tel and sms
        // wanted, sms is registered, sip is unregistered and tel is not touched.
        const QSet<QString> currentSet(current.cbegin(), current.cend());
        const QSet<QString> wantedSet(wanted.cbegin(), wanted.cend());
        const QSet<QString> toRegister = wantedSet - currentSet;
        const QSet<QString> toUnregister = currentSet - wantedSet;
        if (!toRegister.isEmpty())
            LOG_DEBUG() << "SipSettingsApplier: registering call to protocols "
                        << toRegister.values().join(QStringLiteral(", "));
        if (!toUnregister.isEmpty())
            LOG_DEBUG() << "SipSettingsApplier: unregistering call to protocols "
                        << toUnregister.values().join(QStringLiteral(", "));
        common::ClickToCall::registerProtocols(toRegister.values(), app, company);
        common::ClickToCall::unregisterProtocols(toUnregister.values(), app, company);
    }
    // Single sign-on comes back through the product's own scheme, click-to-call or not. (It is
    // not among the click-to-call schemes: asked of those, it was written anew at every start.)
    const QString product = QStringLiteral("ksolvek");
    // Written only when absent, and after both branches, so switching click-to-call off does not
    // take sign-in with it.
    if (!common::ClickToCall::isProtocolRegistered(product, app, company))
        common::ClickToCall::registerProtocols({ product }, app, company);
}

} // namespace ks::settings
