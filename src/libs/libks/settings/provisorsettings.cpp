/*
 * Carries provisioning values between a JSON file and the application's settings. A record is
 * loaded from the global and profile settings, overlaid by parse, corrected by validate, and
 * written back by applyToSettings. The comparison methods load a second record from the same
 * sources and compare fields with it. What may be checked or written depends on the power-on
 * switch already stored, while the SIP comparisons look at the switch in the record itself. Codec
 * priorities are stored in the reverse order of the file's ranks, so loading, comparing and
 * writing all convert with 4 minus the value.
 */
#include "libks/settings/provisorsettings.h"

#include <cmath>
#include <limits>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

#include "common/logger/logger.h"
#include "ksidentity/identity.h"
#include "settings/appsettings/appsettings.h"
#include "settings/profilesettings/profilesettings.h"

KS_LOG_CATEGORY("libks.autoprovision");

namespace ks::settings {

namespace {

// These names are the keys of the stored codec priorities, so loading, comparing and writing must
// all use the same ones.
const QString kPcma = QStringLiteral(KS_CODEC_PCMA);
const QString kG729 = QStringLiteral(KS_CODEC_G729);
const QString kOpus = QStringLiteral(KS_CODEC_OPUS);

/// Whole numbers in int range only; anything else leaves the field as it is.
void readInt(const QJsonObject &object, const char *key, int &field)
{
    // A missing key yields an undefined value, which is not a double, so the field keeps what was
    // loaded before.
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        return;
    // JSON numbers arrive as doubles: 5.0 is taken as 5, while 5.5 is ignored. The range is tested
    // before the cast because converting an out-of-range double to int is undefined behaviour.
    const double number = value.toDouble();
    if (std::trunc(number) != number || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max())
        return;
    field = static_cast<int>(number);
}

void readString(const QJsonObject &object, const char *key, QString &field)
{
    // An empty string in the file is still a string and clears the field; a missing key or another
    // JSON type does not.
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString())
        field = value.toString();
}

// Applies to the local SIP ports, which must lie above the system ports 0 to 1023. The STUN port
// is a remote one and has its own wider check in validate.
bool isPort(int port)
{
    return port >= 1024 && port <= 65535;
}

QString rangeText(int begin, int end)
{
    // Ports 5060 and 5080 give "5060-5080", the form that validate and applyToSettings split again
    // at the hyphen.
    return QStringLiteral("%1-%2").arg(begin).arg(end);
}

} // namespace

// The pointers in the sources are kept but not owned, so the settings objects must outlive every
// use of the record, or of a copy, that reads or writes them.
ProvisorSettings::ProvisorSettings(const Sources &sources, bool loadCurrentSettings)
    : m_sources(sources)
{
    if (loadCurrentSettings)
        loadCurrent();
}

// Reads the stored switch, not the record's autoProvisionPowerOn, so a file cannot enable its own
// SIP values by setting the switch. Without global settings the answer is false.
bool ProvisorSettings::powerOnInForce() const
{
    return m_sources.global && m_sources.global->autoprovision()->autoprovisionPowerOn() != 0;
}

bool ProvisorSettings::loginDone() const
{
    // Calling an empty std::function would throw, so a missing callback counts as not signed in.
    return m_sources.loginDone && m_sources.loginDone();
}

// Each source is optional: when one is null, its fields keep the values they had.
void ProvisorSettings::loadCurrent()
{
    if (AppSettings *global = m_sources.global) {
        const SipGlobalSettings *sip = global->sip();
        outboundProxyEnable = sip->useOutboundProxy() ? 1 : 0;
        outboundProxy = sip->outboundProxyHost();
        outboundPort = sip->outboundProxyPort();
        // 1 stands for a dynamic port and 0 for the static one; applyToSettings maps them back the
        // same way.
        sipLocalPortMethod = sip->localPortType() != ::settings::LocalPortType::Static ? 1 : 0;
        staticSipLocalPort = sip->staticPort();
        rangeSipLocalPort = rangeText(sip->dynamicPortRangeBegin(), sip->dynamicPortRangeEnd());
        sipUserAgent = sip->userAgent();
        actionUrlDnsFailed = sip->actionUrlDnsFailed();
        actionUrlRegisterFailed = sip->actionUrlRegisterFailed();
        const AutoProvisionSettings *provision = global->autoprovision();
        autoProvisionPowerOn = provision->autoprovisionPowerOn();
        autoProvisionRepeatMinutes = provision->autoprovisionRepeatMinutes();
        autoprovisionServerUrl = provision->autoprovisionServerUrl();
    }
    if (ProfileSettings *profile = m_sources.profile) {
        const SipPersonalSettings *sip = profile->sip();
        stunEnable = sip->stun() ? 1 : 0;
        stunServer = sip->stunServer();
        stunPort = sip->stunPort();
        sipServerExpires = sip->registrationExpires();
        natUdpUpdateEnable = sip->useUdpKeepAlive() ? 1 : 0;
        natUdpUpdateTime = sip->udpKeepAliveInterval();
        const SoundSettings *sound = profile->sound();
        // Stored priorities count upwards with 0 meaning disabled, while the record has a separate
        // flag and a rank counting from 1. A stored 3 becomes enabled with rank 1, a stored 1
        // becomes rank 3, and a stored 0 becomes disabled with rank 0.
        const auto codec = [sound](const QString &name, int &enabled, int &priority) {
            const int stored = sound->audioCodecPriority(name, false);
            enabled = stored != 0 ? 1 : 0;
            priority = stored != 0 ? 4 - stored : 0;
        };
        codec(kPcma, codecPcmaEnable, codecPcmaPriority);
        codec(kG729, codec729Enable, codec729Priority);
        codec(kOpus, codecOpusEnable, codecOpusPriority);
        // Parse reads no key for this flag, so only the profile decides whether codecs are
        // provisioned.
        codecsProvisioned = sound->autoProvisionForCodecs();
    }
    regFailRetryInterval = 0;
}

// Each key is read on its own: a value of the wrong type leaves just that field alone and the rest
// are still taken. Ranges are not looked at here but in validate.
void ProvisorSettings::parse(const QByteArray &data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject())
        return;
    const QJsonObject object = document.object();
    readInt(object, "outbound_proxy_enable", outboundProxyEnable);
    readString(object, "outbound_proxy", outboundProxy);
    readInt(object, "outbound_port", outboundPort);
    readInt(object, "stun_enable", stunEnable);
    readString(object, "stun_server", stunServer);
    readInt(object, "stun_port", stunPort);
    readInt(object, "sip_server_expires", sipServerExpires);
    readInt(object, "codec_pcma_enable", codecPcmaEnable);
    readInt(object, "codec_729_enable", codec729Enable);
    readInt(object, "codec_pcma_priority", codecPcmaPriority);
    readInt(object, "codec_729_priority", codec729Priority);
    readInt(object, "codec_opus_enable", codecOpusEnable);
    readInt(object, "codec_opus_priority", codecOpusPriority);
    readInt(object, "nat_udp_update_enable", natUdpUpdateEnable);
    readInt(object, "nat_udp_update_time", natUdpUpdateTime);
    readInt(object, "sip_local_port_method", sipLocalPortMethod);
    readInt(object, "static_sip_local_port", staticSipLocalPort);
    readString(object, "range_sip_local_port", rangeSipLocalPort);
    readInt(object, "reg_fail_retry_interval", regFailRetryInterval);
    readInt(object, "auto_provision_power_on", autoProvisionPowerOn);
    readInt(object, "auto_provision_repeat_minutes", autoProvisionRepeatMinutes);
    // The dots are part of a flat key name; QJsonObject does not treat them as a path into nested
    // objects.
    readString(object, "autoprovision.server.url", autoprovisionServerUrl);
    readString(object, "sip_user-agent", sipUserAgent);
    readString(object, "action_url.dns_failed", actionUrlDnsFailed);
    readString(object, "action_url.register_failed", actionUrlRegisterFailed);
}

// Every group is checked even after one has failed, so one call corrects them all. After a false
// with provisioning on, the record holds the replaced values and the accepted ones side by side.
bool ProvisorSettings::validate()
{
    if (!powerOnInForce())
        return false;
    // Loaded before the checks as the source of replacement values; the record's own fields
    // already hold what the file said.
    const ProvisorSettings current(m_sources, true);
    bool valid = true;

    bool stunValid = true;
    if (stunServer.size() > 500) {
        LOG_ERROR() << "stun_server check failed: " << stunServer;
        stunValid = false;
    }
    if (stunPort < 1 || stunPort > 65535) {
        LOG_ERROR() << "stun_port check failed: " << stunPort;
        stunValid = false;
    }
    // Server, port and switch go back together, so a server from the file is never paired with a
    // port from the stored settings. Port 70000 therefore also discards a valid stun_server.
    if (!stunValid) {
        stunServer = current.stunServer;
        stunPort = current.stunPort;
        stunEnable = current.stunEnable;
        valid = false;
    }
    if (sipServerExpires < 120 || sipServerExpires > 7200) {
        LOG_ERROR() << "sip_server_expires check failed: " << sipServerExpires;
        sipServerExpires = current.sipServerExpires;
        valid = false;
    }
    // An empty host matters only while the proxy is switched on. Host, port and switch are
    // replaced as one group, as for STUN.
    if (outboundProxyEnable != 0 && outboundProxy.isEmpty()) {
        LOG_ERROR() << "outbound proxy check failed: " << outboundProxyEnable << " "
                    << outboundProxy << ":" << outboundPort;
        outboundProxyEnable = current.outboundProxyEnable;
        outboundProxy = current.outboundProxy;
        outboundPort = current.outboundPort;
        valid = false;
    }
    // Besides 5 to 300, the value -1 is accepted: 4 and 301 are replaced, -1 stays.
    if (!((natUdpUpdateTime >= 5 && natUdpUpdateTime <= 300) || natUdpUpdateTime == -1)) {
        LOG_ERROR() << "nat_udp_update_time check failed: " << natUdpUpdateTime;
        natUdpUpdateTime = current.natUdpUpdateTime;
        valid = false;
    }
    if (!(isPort(staticSipLocalPort) || staticSipLocalPort == -1)) {
        LOG_ERROR() << "static_sip_local_port check failed: " << staticSipLocalPort;
        staticSipLocalPort = current.staticSipLocalPort;
        valid = false;
    }
    if (!rangeSipLocalPort.isEmpty()) {
        const QStringList parts = rangeSipLocalPort.split(QLatin1Char('-'));
        if (parts.size() == 2) {
            // Text that is not a number converts to 0, which isPort refuses. "5060-5080" passes,
            // while "5080-5060" fails because its begin lies after its end.
            const int begin = parts.at(0).toInt();
            const int end = parts.at(1).toInt();
            const bool pairValid = (isPort(begin) && isPort(end) && begin <= end) ||
                (isPort(begin) && end == -1) || (begin == -1 && (isPort(end) || end == -1));
            if (!pairValid) {
                LOG_ERROR() << "range_sip_local_port check failed: " << rangeSipLocalPort;
                rangeSipLocalPort = current.rangeSipLocalPort;
                valid = false;
            }
        }
    }
    return valid;
}

// The ranks 1, 2 and 3 add up to 6. A disabled codec counts as well: ranks 1, 2 and 0 give 3 and
// are refused, and applyToSettings then leaves the stored codec priorities alone.
bool ProvisorSettings::checkCodecsPriorities() const
{
    if (codecPcmaPriority + codec729Priority + codecOpusPriority == 6)
        return true;
    LOG_ERROR() << "Codecs priorities check failed";
    return false;
}

void ProvisorSettings::applyToSettings() const
{
    AppSettings *global = m_sources.global;
    ProfileSettings *profile = m_sources.profile;
    // Both settings objects are required, so nothing is written to one when the other is missing.
    if (!global || !profile)
        return;
    SipGlobalSettings *globalSip = global->sip();
    SipPersonalSettings *sip = profile->sip();
    AutoProvisionSettings *provision = global->autoprovision();
    // Evaluated before the switch itself is written below, so a file that turns provisioning off
    // still has its other SIP values applied this once.
    if (powerOnInForce()) {
        globalSip->setOutboundProxyHost(outboundProxy);
        globalSip->setOutboundProxyPort(outboundPort);
        globalSip->setUseOutboundProxy(outboundProxyEnable != 0);
        sip->setSTUNServer(stunServer);
        sip->setSTUNPort(stunPort);
        sip->setSTUN(stunEnable != 0);
        sip->setRegistrationExpires(sipServerExpires);
        sip->setUseUDPKeepAlive(natUdpUpdateEnable != 0);
        sip->setUDPKeepAliveInterval(natUdpUpdateTime);
        globalSip->setLocalPortType(sipLocalPortMethod == 1 ? ::settings::LocalPortType::Dynamic
                                                            : ::settings::LocalPortType::Static);
        globalSip->setStaticPort(staticSipLocalPort);
        // The stored range changes only when the text splits into exactly two parts.
        const QStringList parts = rangeSipLocalPort.split(QLatin1Char('-'));
        if (parts.size() == 2)
            globalSip->setDynamicPortRange(parts.at(0).toInt(), parts.at(1).toInt());
        provision->setAutoProvisionPowerOn(autoProvisionPowerOn);
        globalSip->setUserAgent(sipUserAgent);
        globalSip->setActionUrlDnsFailed(actionUrlDnsFailed);
        globalSip->setActionUrlRegisterFailed(actionUrlRegisterFailed);
    }
    // Written even with the power-on switch off, because provisioning can also be active for
    // codecs alone and its monitoring needs the interval and the server.
    provision->setAutoProvisionRepeatMinutes(autoProvisionRepeatMinutes);
    provision->setAutoProvisionServerUrl(autoprovisionServerUrl);
    if (codecsProvisioned && checkCodecsPriorities()) {
        SoundSettings *sound = profile->sound();
        // The reverse of the conversion in loadCurrent: an enabled codec of rank 1 is stored as 3,
        // rank 3 as 1, and a disabled one as 0.
        sound->setAudioCodecPriority(kPcma, codecPcmaEnable != 0 ? 4 - codecPcmaPriority : 0);
        sound->setAudioCodecPriority(kG729, codec729Enable != 0 ? 4 - codec729Priority : 0);
        sound->setAudioCodecPriority(kOpus, codecOpusEnable != 0 ? 4 - codecOpusPriority : 0);
    }
    // Commits come after all setters, so each section is committed once with its complete set of
    // values.
    global->commitSection(AppSettings::AutoProvision);
    global->commitSection(AppSettings::Sip);
    // A profile without a file path gets its values set but not committed.
    if (!profile->filePath().isEmpty()) {
        profile->commitSection(ProfileSettings::Sound);
        profile->commitSection(ProfileSettings::Sip);
    }
}

bool ProvisorSettings::globalSipMatchesCurrent() const
{
    // A record whose own switch is off counts as matching without any comparison.
    if (autoProvisionPowerOn == 0)
        return true;
    const ProvisorSettings current(m_sources, true);
    return outboundProxyEnable == current.outboundProxyEnable &&
        outboundProxy == current.outboundProxy && outboundPort == current.outboundPort &&
        sipLocalPortMethod == current.sipLocalPortMethod &&
        staticSipLocalPort == current.staticSipLocalPort &&
        rangeSipLocalPort == current.rangeSipLocalPort;
}

bool ProvisorSettings::sipMatchesCurrent() const
{
    if (autoProvisionPowerOn == 0)
        return true;
    const ProvisorSettings current(m_sources, true);
    const bool globalPart = autoProvisionPowerOn == current.autoProvisionPowerOn &&
        sipUserAgent == current.sipUserAgent && actionUrlDnsFailed == current.actionUrlDnsFailed &&
        actionUrlRegisterFailed == current.actionUrlRegisterFailed && globalSipMatchesCurrent();
    // Profile values count only for a signed-in user. Before that the global part alone decides,
    // and a difference there already settles the answer.
    if (!loginDone() || !globalPart)
        return globalPart;
    return stunEnable == current.stunEnable && stunServer == current.stunServer &&
        stunPort == current.stunPort && sipServerExpires == current.sipServerExpires &&
        natUdpUpdateEnable == current.natUdpUpdateEnable &&
        natUdpUpdateTime == current.natUdpUpdateTime;
}

bool ProvisorSettings::codecsMatchCurrent() const
{
    // With codecs not provisioned, nobody signed in or no profile there is nothing to compare,
    // which counts as a match.
    if (!codecsProvisioned || !loginDone() || !m_sources.profile)
        return true;
    const SoundSettings *sound = m_sources.profile->sound();
    const auto matches = [sound](const QString &name, int enabled, int priority) {
        // For an enabled codec, rank 1 matches a stored 3. A codec stored as 0 gives 4, which none
        // of the ranks 1 to 3 equals, so enabling it shows up as a difference.
        return enabled == 0 || priority == 4 - sound->audioCodecPriority(name, false);
    };
    return matches(kPcma, codecPcmaEnable, codecPcmaPriority) &&
        matches(kG729, codec729Enable, codec729Priority) &&
        matches(kOpus, codecOpusEnable, codecOpusPriority);
}

bool ProvisorSettings::matchesCurrent() const
{
    if (!sipMatchesCurrent() || !codecsMatchCurrent())
        return false;
    // Interval and server are compared even when the record's switch is off, since applyToSettings
    // writes them in that case too.
    const ProvisorSettings current(m_sources, true);
    return autoProvisionRepeatMinutes == current.autoProvisionRepeatMinutes &&
        autoprovisionServerUrl == current.autoprovisionServerUrl;
}

bool ProvisorSettings::sameMonitoring(const ProvisorSettings &other) const
{
    // Activity is compared as a whole: going from codecs alone to the power-on switch keeps the
    // record active and does not restart the monitor.
    return isActive() == other.isActive() &&
        autoProvisionRepeatMinutes == other.autoProvisionRepeatMinutes &&
        autoprovisionServerUrl == other.autoprovisionServerUrl;
}

} // namespace ks::settings
