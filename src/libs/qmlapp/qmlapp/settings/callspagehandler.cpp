/*
 * Exposes call and SIP settings to a page as properties that read straight from the settings
 * sections, keeping no copy of the values here. Simple switches are written and committed at once.
 * The validated fields belong to groups: a setter stores the value, and the group's keys are
 * committed together only if the whole group is valid. Until then the edit stays pending, the
 * error properties report it, and cancelChanges can roll it back. Saving most SIP groups also
 * starts a delayed notice about the next start. Static converters at the end translate between the
 * page's enumerations and the stored numbers.
 */
#include "qmlapp/settings/callspagehandler.h"

#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include "libks/webservices/weblinks.h"
#include "models/glue/facade.h"
#include "qmlapp/settings/settingtext.h"
#include "settings/appsettings/appsettings.h"
#include "settings/appsettings/autoprovisionsettings.h"
#include "settings/appsettings/sipglobalsettings.h"
#include "settings/enums/settingsenums.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/sippersonalsettings.h"
#include "settings/profilesettings/soundsettings.h"

KS_LOG_CATEGORY("qmlapp.settings");

namespace QmlApp {

namespace {

// Each commit restarts this wait, so a run of quick edits ends in one notice.
constexpr int kCallsPageNoticeDelayMs = 2000;
// Applies to the static, dynamic and RTP ports; the outbound proxy and STUN ports only have to be
// non-empty.
constexpr int kCallsPageLowestPort = 1024;

const QString kCallsPageUseOuterNumber = QStringLiteral("UseOuterNumber");
const QString kCallsPageOuterNumber = QStringLiteral("OuterNumber");

// The keys each group commits, as Settings::commitSpecificSettings names them.
QStringList callsPageGroupKeys(CallsPageHandler::Group group)
{
    using Group = CallsPageHandler::Group;
    // These keys carry the section prefix "Sip/", while the setters use the bare key inside the
    // section. A key that a setter writes but that is absent here would be set without being
    // committed by its group.
    switch (group) {
    case Group::OuterNumber:
        return { kCallsPageUseOuterNumber, kCallsPageOuterNumber };
    case Group::Outbound:
        return { QStringLiteral("Sip/UseOutboundProxy"), QStringLiteral("Sip/OutboundProxyHost"),
            QStringLiteral("Sip/OutboundProxyPort") };
    case Group::Stun:
        return { QStringLiteral("Sip/STUN"), QStringLiteral("Sip/STUNServer"),
            QStringLiteral("Sip/STUNPort") };
    // Both the static port and the dynamic range are committed, though isGroupValid checks only
    // the mode in use.
    case Group::LocalPort:
        return { QStringLiteral("Sip/LocalPortType"), QStringLiteral("Sip/StaticPort"),
            QStringLiteral("Sip/DynamicPortRangeB"), QStringLiteral("Sip/DynamicPortRangeE") };
    case Group::KeepAlive:
        return { QStringLiteral("Sip/UseUDPKeepAlive"),
            QStringLiteral("Sip/UDPKeepAliveInterval") };
    case Group::Registration:
        return { QStringLiteral("Sip/RegistrationExpires") };
    case Group::Dtmf:
        return { QStringLiteral("Sip/DTMF"), QStringLiteral("Sip/Payload") };
    case Group::Rtp:
        return { QStringLiteral("Sip/RTPPortRangeB"), QStringLiteral("Sip/RTPPortRangeE") };
    case Group::Jitter:
        return { QStringLiteral("Sip/JitterBufferType"),
            QStringLiteral("Sip/JitterBufferFixedSize") };
    }
    // Reached only by a number outside the enumeration; an empty list names no keys.
    return {};
}

// The groups whose save announces that the SIP core takes them at the next start.
bool callsPageGroupNotices(CallsPageHandler::Group group)
{
    using Group = CallsPageHandler::Group;
    return group != Group::OuterNumber && group != Group::Registration;
}

bool callsPageGroupInGlobal(CallsPageHandler::Group group)
{
    using Group = CallsPageHandler::Group;
    // Must agree with the section the setters pass to writeField: these three groups write to
    // globalSip, the others to the profile. Otherwise a value would be set in one file and the
    // commit made on another.
    return group == Group::Outbound || group == Group::LocalPort || group == Group::Rtp;
}

// A text field's number is at least `lowest`; the empty text never is.
bool callsPageAtLeast(const QString &text, int lowest)
{
    return !text.isEmpty() && settingTextNumber(text) >= lowest;
}

} // namespace

// Leaves the context unset for a page-made object; beginWithContext supplies it, and the getters
// must not be used before that.
CallsPageHandler::CallsPageHandler(QObject *parent)
    : QObject(parent)
{
}

void CallsPageHandler::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

CallsPageHandler::CallsPageHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    attach();
}

// Meant to run once per object, after the context is set: a second run would create another timer
// and connect cancelChanges twice.
void CallsPageHandler::attach()
{
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(kCallsPageNoticeDelayMs);
    connect(timer, &QTimer::timeout, this, &CallsPageHandler::showNotice);
    m_noticeTimer = timer;
    // Edits still pending belong to the user who made them, so they are rolled back when the user
    // changes or is unregistered.
    if (Glue::Facade *facade = m_context->facade()) {
        connect(facade, &Glue::Facade::userChanged, this, &CallsPageHandler::cancelChanges);
        connect(facade, &Glue::Facade::unregistered, this, &CallsPageHandler::cancelChanges);
    }
}

// --- sections ------------------------------------------------------------------------------

SettingsSection *CallsPageHandler::profileRoot() const
{
    // Null while there is no profile. The other section getters pass a missing file on as null in
    // the same way; the readers turn it into a default and the writers skip it.
    return m_context->profile();
}

SettingsSection *CallsPageHandler::profileSip() const
{
    ProfileSettings *profile = m_context->profile();
    return profile ? profile->sip() : nullptr;
}

SettingsSection *CallsPageHandler::globalSip() const
{
    AppSettings *global = m_context->appSettings();
    return global ? global->sip() : nullptr;
}

SettingsSection *CallsPageHandler::globalAutoprovision() const
{
    AppSettings *global = m_context->appSettings();
    return global ? global->autoprovision() : nullptr;
}

// Gives the whole file that a group is committed through, not the section its values are set in.
SettingsSection *CallsPageHandler::groupFile(Group group) const
{
    if (callsPageGroupInGlobal(group))
        return m_context->appSettings();
    return m_context->profile();
}

// A missing section reads as off, so the page can be shown before a profile exists.
bool CallsPageHandler::readBool(SettingsSection *section, const QString &key) const
{
    return section && section->propertyValue(key).toBool();
}

// A missing section reads as 0, which the enumeration getters then pass through their converters
// like any stored number.
int CallsPageHandler::readInt(SettingsSection *section, const QString &key) const
{
    return section ? section->propertyValue(key).toInt() : 0;
}

// --- call behaviour ------------------------------------------------------------------------

void CallsPageHandler::writeSwitch(const QString &key, const QVariant &value, Signal changed)
{
    // Switches have no validity rule, so the commit follows at once. The signal below is sent even
    // without a profile, which makes a bound control read the real value again.
    if (ProfileSettings *profile = m_context->profile()) {
        profile->setValue(key, value);
        profile->commit();
    }
    emit(this->*changed)();
}

bool CallsPageHandler::activateCall() const
{
    return readBool(profileRoot(), QStringLiteral("ActivateCall"));
}

void CallsPageHandler::setActivateCall(bool on)
{
    // Writing the value already held does nothing. All the setters of this class keep this rule,
    // so a control that writes back what it has just read causes neither a commit nor a signal.
    if (on != activateCall())
        writeSwitch(QStringLiteral("ActivateCall"), on, &CallsPageHandler::activateCallChanged);
}

bool CallsPageHandler::saveFloatingWidgetPosition() const
{
    return readBool(profileRoot(), QStringLiteral("SaveFloatingWidgetPosition"));
}

void CallsPageHandler::setSaveFloatingWidgetPosition(bool on)
{
    if (on != saveFloatingWidgetPosition())
        writeSwitch(QStringLiteral("SaveFloatingWidgetPosition"), on,
            &CallsPageHandler::saveFloatingWidgetPositionChanged);
}

bool CallsPageHandler::parseNumber() const
{
    return readBool(profileRoot(), QStringLiteral("ParseNumber"));
}

void CallsPageHandler::setParseNumber(bool on)
{
    if (on != parseNumber())
        writeSwitch(QStringLiteral("ParseNumber"), on, &CallsPageHandler::parseNumberChanged);
}

bool CallsPageHandler::autoAnswer() const
{
    return readBool(profileRoot(), QStringLiteral("AutoAnswer"));
}

void CallsPageHandler::setAutoAnswer(bool on)
{
    if (on != autoAnswer())
        writeSwitch(QStringLiteral("AutoAnswer"), on, &CallsPageHandler::autoAnswerChanged);
}

bool CallsPageHandler::autoAnswerForCrm() const
{
    return readBool(profileRoot(), QStringLiteral("AutoAnswerForCRM"));
}

void CallsPageHandler::setAutoAnswerForCrm(bool on)
{
    if (on != autoAnswerForCrm())
        writeSwitch(
            QStringLiteral("AutoAnswerForCRM"), on, &CallsPageHandler::autoAnswerForCrmChanged);
}

bool CallsPageHandler::participateInRateSoundQuality() const
{
    return readBool(profileRoot(), QStringLiteral("ParticipateInRateSoundQuality"));
}

void CallsPageHandler::setParticipateInRateSoundQuality(bool on)
{
    if (on != participateInRateSoundQuality())
        writeSwitch(QStringLiteral("ParticipateInRateSoundQuality"), on,
            &CallsPageHandler::participateInRateSoundQualityChanged);
}

bool CallsPageHandler::useCti() const
{
    return readBool(profileRoot(), QStringLiteral("UseCTI"));
}

void CallsPageHandler::setUseCti(bool on)
{
    if (on != useCti())
        writeSwitch(QStringLiteral("UseCTI"), on, &CallsPageHandler::useCtiChanged);
}

IncomingCallsDuringActiveCallType::Value
CallsPageHandler::incomingCallsDuringActiveCallTypeIndex() const
{
    return fromStoredIncoming(
        readInt(profileRoot(), QStringLiteral("IncomingCallsDuringActiveCallType")));
}

// The comparison is made after conversion. An unknown stored number reads as Show, so choosing
// Show then counts as no change and the number stays in the file.
void CallsPageHandler::setIncomingCallsDuringActiveCallTypeIndex(
    IncomingCallsDuringActiveCallType::Value type)
{
    if (type != incomingCallsDuringActiveCallTypeIndex())
        writeSwitch(QStringLiteral("IncomingCallsDuringActiveCallType"), toStoredIncoming(type),
            &CallsPageHandler::incomingCallsDuringActiveCallTypeIndexChanged);
}

// The tone is kept in the profile's sound section, not in its root, so writeSwitch cannot serve
// its setter.
AcousticSignalType::Value CallsPageHandler::acousticSignalTypeIndex() const
{
    ProfileSettings *profile = m_context->profile();
    return fromStoredTone(
        readInt(profile ? profile->sound() : nullptr, QStringLiteral("ToneLocale")));
}

void CallsPageHandler::setAcousticSignalTypeIndex(AcousticSignalType::Value type)
{
    if (type == acousticSignalTypeIndex())
        return;
    if (ProfileSettings *profile = m_context->profile()) {
        profile->sound()->setValue(QStringLiteral("ToneLocale"), toStoredTone(type));
        // Commits the sound section alone, leaving pending edits of the SIP fields uncommitted.
        profile->commitSection(ProfileSettings::Sound);
    }
    emit acousticSignalTypeIndexChanged();
}

bool CallsPageHandler::useAutoProvision() const
{
    // Stored as a number, not as a boolean; any non-zero value counts as on.
    return readInt(globalAutoprovision(), QStringLiteral("AutoprovisionPowerOn")) != 0;
}

void CallsPageHandler::setUseAutoProvision(bool on)
{
    if (on == useAutoProvision())
        return;
    if (SettingsSection *section = globalAutoprovision()) {
        section->setValue(QStringLiteral("AutoprovisionPowerOn"), on ? 1 : 0);
        // Set to 1 for switching off as well as on: it records that the value came from the user,
        // not which value it is.
        section->setValue(QStringLiteral("AutoprovisionByUser"), 1);
        // Both keys are committed together and nothing else in the global file is. The settings
        // cannot be null here, because the section was obtained from them.
        m_context->appSettings()->commitSpecificSettings(
            { QStringLiteral("Autoprovision/AutoprovisionPowerOn"),
                QStringLiteral("Autoprovision/AutoprovisionByUser") });
    }
    emit useAutoProvisionChanged();
    m_context->sendEvent(QStringLiteral("autoprovision"),
        on ? QStringLiteral("Autoprovison_enable_sip")
           : QStringLiteral("Autoprovison_disable_sip"));
}

// --- validated fields ----------------------------------------------------------------------

void CallsPageHandler::writeField(SettingsSection *section, const QString &key,
    const QVariant &value, Group group, Signal changed)
{
    if (section) {
        // The value is set before the group is judged, since the rules read the settings back
        // through the getters. With the proxy on and its host empty, a typed port is set but not
        // committed; once the host is filled in, all three keys are saved together.
        section->setValue(key, value);
        commitGroup(group);
    }
    emit(this->*changed)();
    // Sent for every edit, valid or not, because one field can change the verdict on another:
    // switching the port type moves the check from the static port to the dynamic range.
    emit errorsChanged();
}

void CallsPageHandler::commitGroup(Group group)
{
    // One invalid field holds back the whole group, so the file keeps its last consistent set of
    // values.
    if (!isGroupValid(group))
        return;
    // groupFile returns the base section type, while committing by key needs Settings. The cast
    // also gives null for a missing file, which ends the commit quietly.
    auto *file = qobject_cast<Settings *>(groupFile(group));
    if (!file)
        return;
    file->commitSpecificSettings(callsPageGroupKeys(group));
    // Starting a running timer restarts it, so the notice appears only after two seconds without a
    // further save.
    if (callsPageGroupNotices(group) && m_noticeTimer)
        m_noticeTimer->start();
}

void CallsPageHandler::showNotice()
{
    m_context->notify(ClientContext::Notice::Message, tr("Применение настроек"),
        tr("Новые настройки SIP будут применены при следующем запуске программы."));
}

bool CallsPageHandler::useOuterNumber() const
{
    return readBool(profileRoot(), kCallsPageUseOuterNumber);
}

void CallsPageHandler::setUseOuterNumber(bool on)
{
    // Switching on with an empty number leaves the group invalid, so the switch stays pending
    // until a number is entered. Switching off is valid whatever the number and is committed at
    // once.
    if (on != useOuterNumber())
        writeField(profileRoot(), kCallsPageUseOuterNumber, on, Group::OuterNumber,
            &CallsPageHandler::useOuterNumberChanged);
}

QString CallsPageHandler::outerNumber() const
{
    return settingAsString(profileRoot(), kCallsPageOuterNumber);
}

void CallsPageHandler::setOuterNumber(const QString &number)
{
    // Clearing the number while the switch is on is shown as typed but not committed; the file
    // keeps the previous number.
    if (number != outerNumber())
        writeField(profileRoot(), kCallsPageOuterNumber, number, Group::OuterNumber,
            &CallsPageHandler::outerNumberChanged);
}

bool CallsPageHandler::useOutbound() const
{
    return readBool(globalSip(), QStringLiteral("UseOutboundProxy"));
}

void CallsPageHandler::setUseOutbound(bool on)
{
    // Switching the proxy off makes the group valid at once, so the host and port are committed
    // with it even if they are empty.
    if (on != useOutbound())
        writeField(globalSip(), QStringLiteral("UseOutboundProxy"), on, Group::Outbound,
            &CallsPageHandler::useOutboundChanged);
}

QString CallsPageHandler::outboundHost() const
{
    return settingAsString(globalSip(), QStringLiteral("OutboundProxyHost"));
}

void CallsPageHandler::setOutboundHost(const QString &host)
{
    if (host != outboundHost())
        writeField(globalSip(), QStringLiteral("OutboundProxyHost"), host, Group::Outbound,
            &CallsPageHandler::outboundHostChanged);
}

QString CallsPageHandler::outboundPort() const
{
    return intSettingText(globalSip(), QStringLiteral("OutboundProxyPort"));
}

void CallsPageHandler::setOutboundPort(const QString &port)
{
    // Ports are compared as text but stored as numbers, so what counts as a change depends on the
    // text that the getter produces for the stored number.
    if (port != outboundPort())
        writeField(globalSip(), QStringLiteral("OutboundProxyPort"), intFromSettingText(port),
            Group::Outbound, &CallsPageHandler::outboundPortChanged);
}

bool CallsPageHandler::useStun() const
{
    return readBool(profileSip(), QStringLiteral("STUN"));
}

void CallsPageHandler::setUseStun(bool on)
{
    // The STUN settings belong to the profile, so they differ between users, unlike the outbound
    // proxy in the global file.
    if (on != useStun())
        writeField(profileSip(), QStringLiteral("STUN"), on, Group::Stun,
            &CallsPageHandler::useStunChanged);
}

QString CallsPageHandler::stunHost() const
{
    return settingAsString(profileSip(), QStringLiteral("STUNServer"));
}

void CallsPageHandler::setStunHost(const QString &host)
{
    if (host != stunHost())
        writeField(profileSip(), QStringLiteral("STUNServer"), host, Group::Stun,
            &CallsPageHandler::stunHostChanged);
}

QString CallsPageHandler::stunPort() const
{
    return intSettingText(profileSip(), QStringLiteral("STUNPort"));
}

void CallsPageHandler::setStunPort(const QString &port)
{
    if (port != stunPort())
        writeField(profileSip(), QStringLiteral("STUNPort"), intFromSettingText(port), Group::Stun,
            &CallsPageHandler::stunPortChanged);
}

bool CallsPageHandler::staticPortType() const
{
    // Every stored value other than Static reads as the dynamic mode.
    return readInt(globalSip(), QStringLiteral("LocalPortType")) ==
        int(settings::LocalPortType::Static);
}

void CallsPageHandler::setStaticPortType(bool on)
{
    // The mode just chosen is the one checked: changing to static with a static port of 80 stays
    // pending until that port is at least 1024.
    if (on != staticPortType())
        writeField(globalSip(), QStringLiteral("LocalPortType"),
            int(on ? settings::LocalPortType::Static : settings::LocalPortType::Dynamic),
            Group::LocalPort, &CallsPageHandler::staticPortTypeChanged);
}

QString CallsPageHandler::staticPort() const
{
    return intSettingText(globalSip(), QStringLiteral("StaticPort"));
}

void CallsPageHandler::setStaticPort(const QString &port)
{
    if (port != staticPort())
        writeField(globalSip(), QStringLiteral("StaticPort"), intFromSettingText(port),
            Group::LocalPort, &CallsPageHandler::staticPortChanged);
}

QString CallsPageHandler::dynamicPortFirst() const
{
    // The key ending in B holds the lower end of the range and the one ending in E the upper;
    // dynamicSecondRule requires them in that order.
    return intSettingText(globalSip(), QStringLiteral("DynamicPortRangeB"));
}

void CallsPageHandler::setDynamicPortFirst(const QString &port)
{
    // Moving a range may pass through an invalid state. From 5000-6000, a first port of 7000 is
    // kept pending and the second field shows the error; a second port of 8000 then commits both.
    if (port != dynamicPortFirst())
        writeField(globalSip(), QStringLiteral("DynamicPortRangeB"), intFromSettingText(port),
            Group::LocalPort, &CallsPageHandler::dynamicPortFirstChanged);
}

QString CallsPageHandler::dynamicPortSecond() const
{
    return intSettingText(globalSip(), QStringLiteral("DynamicPortRangeE"));
}

void CallsPageHandler::setDynamicPortSecond(const QString &port)
{
    if (port != dynamicPortSecond())
        writeField(globalSip(), QStringLiteral("DynamicPortRangeE"), intFromSettingText(port),
            Group::LocalPort, &CallsPageHandler::dynamicPortSecondChanged);
}

bool CallsPageHandler::useUdpKeepAlive() const
{
    return readBool(profileSip(), QStringLiteral("UseUDPKeepAlive"));
}

void CallsPageHandler::setUseUdpKeepAlive(bool on)
{
    // Switching on commits only if the interval is already at least 5; switching off commits at
    // once.
    if (on != useUdpKeepAlive())
        writeField(profileSip(), QStringLiteral("UseUDPKeepAlive"), on, Group::KeepAlive,
            &CallsPageHandler::useUdpKeepAliveChanged);
}

QString CallsPageHandler::udpKeepAliveInterval() const
{
    return intSettingText(profileSip(), QStringLiteral("UDPKeepAliveInterval"));
}

void CallsPageHandler::setUdpKeepAliveInterval(const QString &seconds)
{
    // While keep-alive is off, any interval is accepted and saved, because the group is then not
    // checked.
    if (seconds != udpKeepAliveInterval())
        writeField(profileSip(), QStringLiteral("UDPKeepAliveInterval"),
            intFromSettingText(seconds), Group::KeepAlive,
            &CallsPageHandler::udpKeepAliveIntervalChanged);
}

QString CallsPageHandler::registrationExpires() const
{
    return intSettingText(profileSip(), QStringLiteral("RegistrationExpires"));
}

void CallsPageHandler::setRegistrationExpires(const QString &seconds)
{
    // The group has no switch, so the minimum of 120 always applies. If the page writes at each
    // keystroke, 3600 stays pending at "3" and "36", is saved at "360" and again at "3600".
    if (seconds != registrationExpires())
        writeField(profileSip(), QStringLiteral("RegistrationExpires"), intFromSettingText(seconds),
            Group::Registration, &CallsPageHandler::registrationExpiresChanged);
}

DtmfType::Value CallsPageHandler::dtmfType() const
{
    return fromStoredDtmf(readInt(profileSip(), QStringLiteral("DTMF")));
}

void CallsPageHandler::setDtmfType(DtmfType::Value type)
{
    // Changing to RFC2833 with an empty payload stays pending until a payload is given; the other
    // two types commit at once.
    if (type != dtmfType())
        writeField(profileSip(), QStringLiteral("DTMF"), toStoredDtmf(type), Group::Dtmf,
            &CallsPageHandler::dtmfTypeChanged);
}

QString CallsPageHandler::payload() const
{
    return intSettingText(profileSip(), QStringLiteral("Payload"));
}

void CallsPageHandler::setPayload(const QString &payload)
{
    // The parameter hides the getter of the same name, hence the explicit this.
    if (payload != this->payload())
        writeField(profileSip(), QStringLiteral("Payload"), intFromSettingText(payload),
            Group::Dtmf, &CallsPageHandler::payloadChanged);
}

QString CallsPageHandler::rtpPortFirst() const
{
    return intSettingText(globalSip(), QStringLiteral("RTPPortRangeB"));
}

void CallsPageHandler::setRtpPortFirst(const QString &port)
{
    // The two ends are saved as a pair, so a first port above the second stays pending until the
    // second is raised.
    if (port != rtpPortFirst())
        writeField(globalSip(), QStringLiteral("RTPPortRangeB"), intFromSettingText(port),
            Group::Rtp, &CallsPageHandler::rtpPortFirstChanged);
}

QString CallsPageHandler::rtpPortSecond() const
{
    return intSettingText(globalSip(), QStringLiteral("RTPPortRangeE"));
}

void CallsPageHandler::setRtpPortSecond(const QString &port)
{
    // An upper end equal to the lower one is accepted, which makes a range of one port.
    if (port != rtpPortSecond())
        writeField(globalSip(), QStringLiteral("RTPPortRangeE"), intFromSettingText(port),
            Group::Rtp, &CallsPageHandler::rtpPortSecondChanged);
}

JitterBufferType::Value CallsPageHandler::jitterBufferType() const
{
    return fromStoredJitter(readInt(profileSip(), QStringLiteral("JitterBufferType")));
}

void CallsPageHandler::setJitterBufferType(JitterBufferType::Value type)
{
    // Changing to Fixed commits only with a stored size of at least 40; a size of 20 keeps the
    // change pending and the file on the earlier type.
    if (type != jitterBufferType())
        writeField(profileSip(), QStringLiteral("JitterBufferType"), toStoredJitter(type),
            Group::Jitter, &CallsPageHandler::jitterBufferTypeChanged);
}

QString CallsPageHandler::jitterBufferFixedSize() const
{
    return intSettingText(profileSip(), QStringLiteral("JitterBufferFixedSize"));
}

void CallsPageHandler::setJitterBufferFixedSize(const QString &milliseconds)
{
    // In the adaptive mode any size is accepted and saved, since it is checked only for Fixed.
    if (milliseconds != jitterBufferFixedSize())
        writeField(profileSip(), QStringLiteral("JitterBufferFixedSize"),
            intFromSettingText(milliseconds), Group::Jitter,
            &CallsPageHandler::jitterBufferFixedSizeChanged);
}

// --- validity ------------------------------------------------------------------------------

bool CallsPageHandler::outboundHostError() const
{
    // An empty host is an error only while the proxy is in use, so a page with the proxy off shows
    // no complaint about blank fields. The port check and both STUN checks work alike.
    return useOutbound() && outboundHost().isEmpty();
}

bool CallsPageHandler::outboundPortError() const
{
    return useOutbound() && outboundPort().isEmpty();
}

bool CallsPageHandler::stunHostError() const
{
    return useStun() && stunHost().isEmpty();
}

bool CallsPageHandler::stunPortError() const
{
    return useStun() && stunPort().isEmpty();
}

bool CallsPageHandler::staticPortRule() const
{
    // Passes in the dynamic mode, where the static port is not used; dynamicFirstRule does the
    // reverse, so the static and dynamic fields are not in error at the same time.
    return !staticPortType() || callsPageAtLeast(staticPort(), kCallsPageLowestPort);
}

bool CallsPageHandler::dynamicFirstRule() const
{
    return staticPortType() || callsPageAtLeast(dynamicPortFirst(), kCallsPageLowestPort);
}

bool CallsPageHandler::dynamicSecondRule() const
{
    if (staticPortType())
        return true;
    const QString second = dynamicPortSecond();
    // Includes the first port's rule, so a bad first port marks both fields. For 500 and 6000 both
    // rules fail; for 7000 and 6000 only this one does; 6000 and 6000 passes.
    return dynamicFirstRule() && callsPageAtLeast(second, kCallsPageLowestPort) &&
        settingTextNumber(dynamicPortFirst()) <= settingTextNumber(second);
}

bool CallsPageHandler::staticPortError() const
{
    // The error properties are plain negations of the rules, so the marks on the page and the
    // decision to commit come from the same checks.
    return !staticPortRule();
}

bool CallsPageHandler::dynamicPortFirstError() const
{
    return !dynamicFirstRule();
}

bool CallsPageHandler::dynamicPortSecondError() const
{
    return !dynamicSecondRule();
}

bool CallsPageHandler::isGroupValid(Group group) const
{
    switch (group) {
    case Group::OuterNumber:
        // There is no error property for this field above; the group's state reaches the page
        // through hasErrors or isGroupValid.
        return !useOuterNumber() || !outerNumber().isEmpty();
    case Group::Outbound:
        return !outboundHostError() && !outboundPortError();
    case Group::Stun:
        return !stunHostError() && !stunPortError();
    case Group::LocalPort:
        // The conditional binds more loosely than the "and", so the dynamic mode needs both range
        // rules and the static mode only its own.
        return staticPortType() ? staticPortRule() : dynamicFirstRule() && dynamicSecondRule();
    case Group::KeepAlive:
        return !useUdpKeepAlive() || callsPageAtLeast(udpKeepAliveInterval(), 5);
    case Group::Registration:
        return callsPageAtLeast(registrationExpires(), 120);
    case Group::Dtmf: {
        // A stored INFO has no payload field on the page: it must not lock the user in.
        const DtmfType::Value type = dtmfType();
        // Only RFC2833 needs a payload. It is also what an unknown stored type reads as, so such a
        // type with an empty payload counts as an error.
        return type == DtmfType::Inband || type == DtmfType::Info || !payload().isEmpty();
    }
    case Group::Rtp: {
        const QString first = rtpPortFirst();
        const QString second = rtpPortSecond();
        // The second port has no lower limit of its own: it must be at least the first, which is
        // itself at least 1024. The test for empty text comes first, so that a blank field is not
        // judged as a number.
        return callsPageAtLeast(first, kCallsPageLowestPort) && !second.isEmpty() &&
            settingTextNumber(second) >= settingTextNumber(first);
    }
    case Group::Jitter:
        // An unknown stored type reads as Adaptive and is therefore valid whatever the size.
        return jitterBufferType() == JitterBufferType::Adaptive ||
            callsPageAtLeast(jitterBufferFixedSize(), 40);
    }
    return true;
}

bool CallsPageHandler::hasErrors() const
{
    // The list is written out by hand, so a new group must be added here too, or its errors would
    // not be counted.
    for (Group group : { Group::OuterNumber, Group::Outbound, Group::Stun, Group::LocalPort,
             Group::KeepAlive, Group::Registration, Group::Dtmf, Group::Rtp, Group::Jitter })
        if (!isGroupValid(group))
            return true;
    return false;
}

QString CallsPageHandler::outerNumberPlaceholder() const
{
    // The account stands as the hint where an outer number could be typed; it is not written to
    // the settings.
    return m_context->sipAccount();
}

QString CallsPageHandler::hostPlaceholder() const
{
    return ks::links::DefaultSipDomain();
}

// --- rolling back --------------------------------------------------------------------------

void CallsPageHandler::cancelChanges()
{
    // Both files are rolled back before any signal is sent, so that bindings read the restored
    // values. Committed groups are not affected, and a notice already waiting on the timer still
    // appears.
    if (AppSettings *global = m_context->appSettings())
        global->rollback();
    if (ProfileSettings *profile = m_context->profile())
        profile->rollback();
    // Names the validated fields only: the call behaviour switches commit at once and have no
    // pending edit to undo. A new validated field needs its signal here, or the page would go on
    // showing the discarded value.
    for (Signal changed : { &CallsPageHandler::useOuterNumberChanged,
             &CallsPageHandler::outerNumberChanged, &CallsPageHandler::useOutboundChanged,
             &CallsPageHandler::outboundHostChanged, &CallsPageHandler::outboundPortChanged,
             &CallsPageHandler::useStunChanged, &CallsPageHandler::stunHostChanged,
             &CallsPageHandler::stunPortChanged, &CallsPageHandler::staticPortTypeChanged,
             &CallsPageHandler::staticPortChanged, &CallsPageHandler::dynamicPortFirstChanged,
             &CallsPageHandler::dynamicPortSecondChanged, &CallsPageHandler::useUdpKeepAliveChanged,
             &CallsPageHandler::udpKeepAliveIntervalChanged,
             &CallsPageHandler::registrationExpiresChanged, &CallsPageHandler::dtmfTypeChanged,
             &CallsPageHandler::payloadChanged, &CallsPageHandler::rtpPortFirstChanged,
             &CallsPageHandler::rtpPortSecondChanged, &CallsPageHandler::jitterBufferTypeChanged,
             &CallsPageHandler::jitterBufferFixedSizeChanged, &CallsPageHandler::errorsChanged })
        emit(this->*changed)();
}

void CallsPageHandler::refreshData()
{
    const QMetaObject *meta = metaObject();
    // Starting at methodOffset leaves out the signals inherited from QObject, such as destroyed,
    // which must not be sent here.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            method.invoke(this, Qt::DirectConnection);
    }
}

// --- enumerations --------------------------------------------------------------------------

int CallsPageHandler::toStoredDtmf(DtmfType::Value type)
{
    // The page's enumeration and the stored one are converted by name, never by casting one to the
    // other, so their numbers need not match. Every converter below keeps to this.
    switch (type) {
    case DtmfType::RFC2833:
        return int(settings::DTMFType::RFC2833);
    case DtmfType::Inband:
        return int(settings::DTMFType::Inband);
    case DtmfType::Info:
        return int(settings::DTMFType::INFO);
    }
    // Reached when a number outside the enumeration was cast to it; the fallback keeps such a
    // number out of the settings.
    LOG_DEBUG() << "ERROR fromDtmfType type " << int(type) << " does not exist. Returning RFC2833";
    return int(settings::DTMFType::RFC2833);
}

DtmfType::Value CallsPageHandler::fromStoredDtmf(int stored)
{
    // A number from the file may match no enumerator. It then falls through the switch to the
    // fallback, which changes only what is read: the stored number stays until another type is
    // chosen.
    switch (settings::DTMFType(stored)) {
    case settings::DTMFType::RFC2833:
        return DtmfType::RFC2833;
    case settings::DTMFType::Inband:
        return DtmfType::Inband;
    case settings::DTMFType::INFO:
        return DtmfType::Info;
    }
    LOG_DEBUG() << "ERROR toDtmfType settings::DTMFType " << stored
                << " does not exist. Returning RFC2833";
    return DtmfType::RFC2833;
}

int CallsPageHandler::toStoredJitter(JitterBufferType::Value type)
{
    switch (type) {
    case JitterBufferType::Adaptive:
        return int(settings::JitterBufferType::Adaptive);
    case JitterBufferType::Fixed:
        return int(settings::JitterBufferType::Fixed);
    }
    LOG_DEBUG() << "ERROR fromJitterBufferType type " << int(type)
                << " does not exist. Returning Adaptive";
    // Same fallback as in fromStoredJitter, so an unknown value means Adaptive in both directions.
    return int(settings::JitterBufferType::Adaptive);
}

JitterBufferType::Value CallsPageHandler::fromStoredJitter(int stored)
{
    switch (settings::JitterBufferType(stored)) {
    case settings::JitterBufferType::Adaptive:
        return JitterBufferType::Adaptive;
    case settings::JitterBufferType::Fixed:
        return JitterBufferType::Fixed;
    }
    LOG_DEBUG() << "ERROR toJitterBufferType settings::JitterBufferType " << stored
                << " does not exist. Returning Adaptive";
    // Adaptive needs no size, so a damaged type does not by itself put the page into error.
    return JitterBufferType::Adaptive;
}

int CallsPageHandler::toStoredTone(AcousticSignalType::Value type)
{
    switch (type) {
    case AcousticSignalType::Ru:
        return int(settings::ToneLocale::RU);
    case AcousticSignalType::Uk:
        return int(settings::ToneLocale::UK);
    case AcousticSignalType::Us:
        return int(settings::ToneLocale::US);
    }
    LOG_DEBUG() << "ERROR fromAcousticSignalType type " << int(type)
                << " does not exist. Returning RU";
    // An unknown page value is stored as RU, the same tone that fromStoredTone falls back to.
    return int(settings::ToneLocale::RU);
}

AcousticSignalType::Value CallsPageHandler::fromStoredTone(int stored)
{
    // The getter also sends the 0 of a missing profile through here, so the page gets a defined
    // tone in that case too.
    switch (settings::ToneLocale(stored)) {
    case settings::ToneLocale::RU:
        return AcousticSignalType::Ru;
    case settings::ToneLocale::UK:
        return AcousticSignalType::Uk;
    case settings::ToneLocale::US:
        return AcousticSignalType::Us;
    }
    LOG_DEBUG() << "ERROR toAcousticSignalType settings::ToneLocale " << stored
                << " does not exist. Returning Ru";
    return AcousticSignalType::Ru;
}

int CallsPageHandler::toStoredIncoming(IncomingCallsDuringActiveCallType::Value type)
{
    switch (type) {
    case IncomingCallsDuringActiveCallType::Show:
        return int(settings::IncomingCallsDuringActiveCallType::Show);
    case IncomingCallsDuringActiveCallType::Drop:
        return int(settings::IncomingCallsDuringActiveCallType::Drop);
    case IncomingCallsDuringActiveCallType::Hide:
        return int(settings::IncomingCallsDuringActiveCallType::Hide);
    }
    LOG_DEBUG() << "ERROR fromIncomingCallsDuringActiveCallType type " << int(type)
                << " does not exist. Returning Show";
    // Falls back to Show, so an unknown choice does not end in calls being dropped or hidden.
    return int(settings::IncomingCallsDuringActiveCallType::Show);
}

IncomingCallsDuringActiveCallType::Value CallsPageHandler::fromStoredIncoming(int stored)
{
    switch (settings::IncomingCallsDuringActiveCallType(stored)) {
    case settings::IncomingCallsDuringActiveCallType::Show:
        return IncomingCallsDuringActiveCallType::Show;
    case settings::IncomingCallsDuringActiveCallType::Drop:
        return IncomingCallsDuringActiveCallType::Drop;
    case settings::IncomingCallsDuringActiveCallType::Hide:
        return IncomingCallsDuringActiveCallType::Hide;
    }
    LOG_DEBUG() << "ERROR toIncomingCallsDuringActiveCallType "
                   "settings::IncomingCallsDuringActiveCallType "
                << stored << " does not exist. Returning Show";
    // Matches the fallback of toStoredIncoming, so a damaged setting leaves incoming calls shown.
    return IncomingCallsDuringActiveCallType::Show;
}

} // namespace QmlApp
