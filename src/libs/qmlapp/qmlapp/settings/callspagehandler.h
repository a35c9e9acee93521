/*
 * Gives a QML settings page one object to bind to for call behaviour and SIP parameters, plus the
 * enums it exchanges with that page. Values arrive through property setters, and the private
 * helpers offer two ways on: writeSwitch for a plain switch, and writeField for an entry that
 * belongs to a Group and is judged with it. The error flags come from isGroupValid or from finer
 * per-field checks, and they share one notify signal. Settings are reached through the held client
 * context, which comes from a constructor or from beginWithContext. Enum values here use the
 * page's numbering, and the static converters translate them to and from the stored numbers.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"
#include "qmlapp/settings/settingtext.h"

// Forward declarations are enough because this header only names these types in pointers and in
// QPointer. Code that calls into them needs their full headers.
class QTimer;
class SettingsSection;

namespace QmlApp {

/// How an incoming call is shown while another call is active.
namespace IncomingCallsDuringActiveCallType {
// Gives the namespace a meta-object, without which Q_ENUM_NS has nowhere to register the enum and
// QML could not resolve its names.
Q_NAMESPACE
enum Value : int { Show = 0, Drop = 1, Hide = 2 };
// Has to follow the enum it registers. QML can pass the values as plain integers, so a 1 reaching
// setIncomingCallsDuringActiveCallTypeIndex means Drop; renumbering would change the meaning of
// pages that use the numbers.
Q_ENUM_NS(Value)
} // namespace IncomingCallsDuringActiveCallType

/// The PBX's tones.
namespace AcousticSignalType {
// Each enum on this page is called Value and sits in a namespace of its own, which keeps the
// unscoped enumerators of one from clashing with those of another. The properties spell the type
// with its full QmlApp qualification because the meta-object system matches types by name.
Q_NAMESPACE
enum Value : int { Ru = 0, Uk = 1, Us = 2 };
Q_ENUM_NS(Value)
} // namespace AcousticSignalType

namespace DtmfType {
// These are the page's numbers, not the stored ones: a value goes through toStoredDtmf before it
// is written and through fromStoredDtmf after it is read.
Q_NAMESPACE
enum Value : int { RFC2833 = 0, Inband = 1, Info = 2 };
Q_ENUM_NS(Value)
} // namespace DtmfType

namespace JitterBufferType {
// A new enumerator here also needs a case in toStoredJitter and fromStoredJitter, or it has no
// stored counterpart.
Q_NAMESPACE
enum Value : int { Adaptive = 0, Fixed = 1 };
Q_ENUM_NS(Value)
} // namespace JitterBufferType

/// The Calls page: call-behaviour switches, saved at once, and the workstation's SIP
/// parameters, kept pending while their group is invalid and saved group by group when it is
/// valid. A saved SIP group announces, two seconds later, that it applies at the next start.
class CallsPageHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool activateCall READ activateCall WRITE setActivateCall NOTIFY activateCallChanged)
    Q_PROPERTY(bool saveFloatingWidgetPosition READ saveFloatingWidgetPosition WRITE
            setSaveFloatingWidgetPosition NOTIFY saveFloatingWidgetPositionChanged)
    Q_PROPERTY(bool parseNumber READ parseNumber WRITE setParseNumber NOTIFY parseNumberChanged)
    Q_PROPERTY(bool autoAnswer READ autoAnswer WRITE setAutoAnswer NOTIFY autoAnswerChanged)
    Q_PROPERTY(bool autoAnswerForCrm READ autoAnswerForCrm WRITE setAutoAnswerForCrm NOTIFY
            autoAnswerForCrmChanged)
    Q_PROPERTY(bool useOuterNumber READ useOuterNumber WRITE setUseOuterNumber NOTIFY
            useOuterNumberChanged)
    Q_PROPERTY(QString outerNumber READ outerNumber WRITE setOuterNumber NOTIFY outerNumberChanged)
    Q_PROPERTY(bool participateInRateSoundQuality READ participateInRateSoundQuality WRITE
            setParticipateInRateSoundQuality NOTIFY participateInRateSoundQualityChanged)
    Q_PROPERTY(bool useAutoProvision READ useAutoProvision WRITE setUseAutoProvision NOTIFY
            useAutoProvisionChanged)
    /// The provisioning server when the client refuses to fetch from it; empty otherwise.
    Q_PROPERTY(QString refusedProvisioningServer READ refusedProvisioningServer NOTIFY
            useAutoProvisionChanged)
    Q_PROPERTY(
        QmlApp::IncomingCallsDuringActiveCallType::Value incomingCallsDuringActiveCallTypeIndex READ
            incomingCallsDuringActiveCallTypeIndex WRITE setIncomingCallsDuringActiveCallTypeIndex
                NOTIFY incomingCallsDuringActiveCallTypeIndexChanged)
    Q_PROPERTY(
        QmlApp::AcousticSignalType::Value acousticSignalTypeIndex READ acousticSignalTypeIndex WRITE
            setAcousticSignalTypeIndex NOTIFY acousticSignalTypeIndexChanged)
    Q_PROPERTY(bool useOutbound READ useOutbound WRITE setUseOutbound NOTIFY useOutboundChanged)
    Q_PROPERTY(
        QString outboundHost READ outboundHost WRITE setOutboundHost NOTIFY outboundHostChanged)
    Q_PROPERTY(
        QString outboundPort READ outboundPort WRITE setOutboundPort NOTIFY outboundPortChanged)
    Q_PROPERTY(bool useStun READ useStun WRITE setUseStun NOTIFY useStunChanged)
    Q_PROPERTY(QString stunHost READ stunHost WRITE setStunHost NOTIFY stunHostChanged)
    Q_PROPERTY(QString stunPort READ stunPort WRITE setStunPort NOTIFY stunPortChanged)
    Q_PROPERTY(bool staticPortType READ staticPortType WRITE setStaticPortType NOTIFY
            staticPortTypeChanged)
    Q_PROPERTY(QString staticPort READ staticPort WRITE setStaticPort NOTIFY staticPortChanged)
    Q_PROPERTY(QString dynamicPortFirst READ dynamicPortFirst WRITE setDynamicPortFirst NOTIFY
            dynamicPortFirstChanged)
    Q_PROPERTY(QString dynamicPortSecond READ dynamicPortSecond WRITE setDynamicPortSecond NOTIFY
            dynamicPortSecondChanged)
    Q_PROPERTY(bool useUdpKeepAlive READ useUdpKeepAlive WRITE setUseUdpKeepAlive NOTIFY
            useUdpKeepAliveChanged)
    Q_PROPERTY(QString udpKeepAliveInterval READ udpKeepAliveInterval WRITE setUdpKeepAliveInterval
            NOTIFY udpKeepAliveIntervalChanged)
    Q_PROPERTY(QString registrationExpires READ registrationExpires WRITE setRegistrationExpires
            NOTIFY registrationExpiresChanged)
    Q_PROPERTY(
        QmlApp::DtmfType::Value dtmfType READ dtmfType WRITE setDtmfType NOTIFY dtmfTypeChanged)
    Q_PROPERTY(QString payload READ payload WRITE setPayload NOTIFY payloadChanged)
    Q_PROPERTY(
        QString rtpPortFirst READ rtpPortFirst WRITE setRtpPortFirst NOTIFY rtpPortFirstChanged)
    Q_PROPERTY(
        QString rtpPortSecond READ rtpPortSecond WRITE setRtpPortSecond NOTIFY rtpPortSecondChanged)
    Q_PROPERTY(QmlApp::JitterBufferType::Value jitterBufferType READ jitterBufferType WRITE
            setJitterBufferType NOTIFY jitterBufferTypeChanged)
    Q_PROPERTY(QString jitterBufferFixedSize READ jitterBufferFixedSize WRITE
            setJitterBufferFixedSize NOTIFY jitterBufferFixedSizeChanged)
    Q_PROPERTY(bool useCti READ useCti WRITE setUseCti NOTIFY useCtiChanged)

    Q_PROPERTY(bool hasErrors READ hasErrors NOTIFY errorsChanged)
    Q_PROPERTY(bool outerNumberError READ outerNumberError NOTIFY errorsChanged)
    Q_PROPERTY(bool outboundHostError READ outboundHostError NOTIFY errorsChanged)
    Q_PROPERTY(bool outboundPortError READ outboundPortError NOTIFY errorsChanged)
    Q_PROPERTY(bool stunHostError READ stunHostError NOTIFY errorsChanged)
    Q_PROPERTY(bool stunPortError READ stunPortError NOTIFY errorsChanged)
    Q_PROPERTY(bool staticPortError READ staticPortError NOTIFY errorsChanged)
    Q_PROPERTY(bool dynamicPortFirstError READ dynamicPortFirstError NOTIFY errorsChanged)
    Q_PROPERTY(bool dynamicPortSecondError READ dynamicPortSecondError NOTIFY errorsChanged)
    Q_PROPERTY(bool udpKeepAliveError READ udpKeepAliveError NOTIFY errorsChanged)
    Q_PROPERTY(bool registrationExpiresError READ registrationExpiresError NOTIFY errorsChanged)
    Q_PROPERTY(bool payloadError READ payloadError NOTIFY errorsChanged)
    Q_PROPERTY(bool rtpPortFirstError READ rtpPortFirstError NOTIFY errorsChanged)
    Q_PROPERTY(bool rtpPortSecondError READ rtpPortSecondError NOTIFY errorsChanged)
    Q_PROPERTY(bool jitterBufferError READ jitterBufferError NOTIFY errorsChanged)

    Q_PROPERTY(QString outerNumberPlaceholder READ outerNumberPlaceholder CONSTANT)
    Q_PROPERTY(QString hostPlaceholder READ hostPlaceholder CONSTANT)

public:
    /// The groups of SIP keys that are validated and saved together.
    enum class Group {
        // The outer number has a single error flag, which is simply the negation of this group's
        // verdict.
        OuterNumber,
        // Host and port are saved together but flagged separately, so the page can mark the one
        // field that is wrong while the group as a whole is held back.
        Outbound,
        Stun,
        // Covers both the static port and the two ends of the dynamic range, with one error flag
        // for each of the three fields.
        LocalPort,
        KeepAlive,
        Registration,
        Dtmf,
        // Both ends of the port range share one verdict, since a range only makes sense as a pair.
        Rtp,
        Jitter,
    };

    // Leaves the object without a context, as QML needs a constructor callable with no arguments.
    // The context follows through beginWithContext, so settings must not be read before that.
    explicit CallsPageHandler(QObject *parent = nullptr);
    // Takes the context directly, for use from C++ without a QML engine. The pointer is const, so
    // the handler cannot replace or alter the context through it.
    explicit CallsPageHandler(const ClientContext *context, QObject *parent = nullptr);

    bool activateCall() const;
    void setActivateCall(bool on);
    bool saveFloatingWidgetPosition() const;
    void setSaveFloatingWidgetPosition(bool on);
    bool parseNumber() const;
    void setParseNumber(bool on);
    bool autoAnswer() const;
    void setAutoAnswer(bool on);
    bool autoAnswerForCrm() const;
    void setAutoAnswerForCrm(bool on);
    bool participateInRateSoundQuality() const;
    void setParticipateInRateSoundQuality(bool on);
    bool useCti() const;
    void setUseCti(bool on);
    IncomingCallsDuringActiveCallType::Value incomingCallsDuringActiveCallTypeIndex() const;
    void setIncomingCallsDuringActiveCallTypeIndex(IncomingCallsDuringActiveCallType::Value type);
    AcousticSignalType::Value acousticSignalTypeIndex() const;
    void setAcousticSignalTypeIndex(AcousticSignalType::Value type);

    bool useOuterNumber() const;
    void setUseOuterNumber(bool on);
    QString outerNumber() const;
    void setOuterNumber(const QString &number);
    bool useAutoProvision() const;
    // Computed afresh on every read instead of being cached. It shares its notify signal with
    // useAutoProvision, so QML reads it again only when useAutoProvisionChanged is emitted.
    QString refusedProvisioningServer() const
    {
        // The QmlApp qualifier is required: inside the class the bare name finds this member,
        // which takes no argument, and the call would not compile. The context is dereferenced
        // here, so it must already be set.
        return QmlApp::refusedProvisioningServer(m_context->appSettings());
    }
    // The signal announcing this change also refreshes refusedProvisioningServer in QML, so it
    // must be emitted whenever the refused server may have changed.
    void setUseAutoProvision(bool on);

    // Ports, intervals and sizes travel as text in the accessors that follow. An entry such as
    // "50a" can then reach validation and stay visible as typed, where an int property would have
    // lost it.
    bool useOutbound() const;
    void setUseOutbound(bool on);
    QString outboundHost() const;
    void setOutboundHost(const QString &host);
    QString outboundPort() const;
    void setOutboundPort(const QString &port);
    bool useStun() const;
    void setUseStun(bool on);
    QString stunHost() const;
    void setStunHost(const QString &host);
    QString stunPort() const;
    void setStunPort(const QString &port);
    bool staticPortType() const;
    void setStaticPortType(bool on);
    QString staticPort() const;
    void setStaticPort(const QString &port);
    QString dynamicPortFirst() const;
    void setDynamicPortFirst(const QString &port);
    QString dynamicPortSecond() const;
    void setDynamicPortSecond(const QString &port);
    bool useUdpKeepAlive() const;
    void setUseUdpKeepAlive(bool on);
    QString udpKeepAliveInterval() const;
    void setUdpKeepAliveInterval(const QString &seconds);
    QString registrationExpires() const;
    void setRegistrationExpires(const QString &seconds);
    DtmfType::Value dtmfType() const;
    void setDtmfType(DtmfType::Value type);
    QString payload() const;
    void setPayload(const QString &payload);
    QString rtpPortFirst() const;
    void setRtpPortFirst(const QString &port);
    QString rtpPortSecond() const;
    void setRtpPortSecond(const QString &port);
    JitterBufferType::Value jitterBufferType() const;
    void setJitterBufferType(JitterBufferType::Value type);
    QString jitterBufferFixedSize() const;
    void setJitterBufferFixedSize(const QString &milliseconds);

    /// Whether the group's keys, read with their pending values, may be saved.
    bool isGroupValid(Group group) const;
    // Has no signal of its own: it is read again on errorsChanged, together with the individual
    // flags.
    bool hasErrors() const;
    bool outerNumberError() const { return !isGroupValid(Group::OuterNumber); }
    // Declared apart from the one-line flags because the group's verdict alone cannot tell whether
    // the host or the port is at fault.
    bool outboundHostError() const;
    bool outboundPortError() const;
    bool stunHostError() const;
    bool stunPortError() const;
    // The three local port flags pair up with staticPortRule, dynamicFirstRule and
    // dynamicSecondRule below.
    bool staticPortError() const;
    bool dynamicPortFirstError() const;
    bool dynamicPortSecondError() const;
    bool udpKeepAliveError() const { return !isGroupValid(Group::KeepAlive); }
    bool registrationExpiresError() const { return !isGroupValid(Group::Registration); }
    bool payloadError() const { return !isGroupValid(Group::Dtmf); }
    // Both RTP flags ask the same question, so they rise and fall together. If
    // isGroupValid(Group::Rtp) returns false because of the second port alone, the first port is
    // flagged as well.
    bool rtpPortFirstError() const { return !isGroupValid(Group::Rtp); }
    bool rtpPortSecondError() const { return !isGroupValid(Group::Rtp); }
    bool jitterBufferError() const { return !isGroupValid(Group::Jitter); }

    // The placeholder properties are CONSTANT, so QML does not expect them to change and has no
    // signal to listen to. Their text must stay the same for the life of the object.
    QString outerNumberPlaceholder() const;
    QString hostPlaceholder() const;

    /// Drops the pending values of both settings files and re-announces what they changed.
    Q_INVOKABLE void cancelChanges();
    Q_INVOKABLE void refreshData();

    /// The stored enumerations' numbers for the page's values, and back.
    static int toStoredDtmf(DtmfType::Value type);
    // Takes a plain int, which may be a number the page has no value for; the result still has to
    // be one of the enumerators. The same holds for the other fromStored functions.
    static DtmfType::Value fromStoredDtmf(int stored);
    static int toStoredJitter(JitterBufferType::Value type);
    static JitterBufferType::Value fromStoredJitter(int stored);
    static int toStoredTone(AcousticSignalType::Value type);
    static AcousticSignalType::Value fromStoredTone(int stored);
    static int toStoredIncoming(IncomingCallsDuringActiveCallType::Value type);
    static IncomingCallsDuringActiveCallType::Value fromStoredIncoming(int stored);

signals:
    // The change signals take no arguments, which lets the write helpers accept any of them as a
    // Signal member pointer and emit the one that belongs to the changed key.
    void activateCallChanged();
    void saveFloatingWidgetPositionChanged();
    void parseNumberChanged();
    void autoAnswerChanged();
    void autoAnswerForCrmChanged();
    void participateInRateSoundQualityChanged();
    void useAutoProvisionChanged();
    void incomingCallsDuringActiveCallTypeIndexChanged();
    void acousticSignalTypeIndexChanged();
    void useOuterNumberChanged();
    void outerNumberChanged();
    // One signal serves hasErrors and all the field flags, because a single edit can alter several
    // at once, as with the two RTP ports. Emitting it makes QML read every bound flag again.
    void errorsChanged();
    void useOutboundChanged();
    void outboundHostChanged();
    void outboundPortChanged();
    void useStunChanged();
    void stunHostChanged();
    void stunPortChanged();
    void staticPortTypeChanged();
    void staticPortChanged();
    void dynamicPortFirstChanged();
    void dynamicPortSecondChanged();
    void useUdpKeepAliveChanged();
    void udpKeepAliveIntervalChanged();
    void registrationExpiresChanged();
    void dtmfTypeChanged();
    void payloadChanged();
    void rtpPortFirstChanged();
    void rtpPortSecondChanged();
    void jitterBufferTypeChanged();
    void jitterBufferFixedSizeChanged();
    void useCtiChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;

private:
    using Signal = void (CallsPageHandler::*)();

    // These lookups are const for the handler only: the section they return is mutable, so getters
    // and write helpers can share them.
    SettingsSection *profileRoot() const;
    SettingsSection *profileSip() const;
    SettingsSection *globalSip() const;
    SettingsSection *globalAutoprovision() const;
    /// The settings file a group lives in; null when it is missing.
    SettingsSection *groupFile(Group group) const;

    // The section is passed in, so the same reader serves profile and global settings. An
    // enumeration read with readInt is a stored number and needs its fromStored function before it
    // is handed to the page.
    bool readBool(SettingsSection *section, const QString &key) const;
    int readInt(SettingsSection *section, const QString &key) const;
    /// A call-behaviour switch: stored and the whole profile file committed at once.
    void writeSwitch(const QString &key, const QVariant &value, Signal changed);
    /// A validated field: pending until its group holds, then its group is committed.
    void writeField(SettingsSection *section, const QString &key, const QVariant &value,
        Group group, Signal changed);
    // Receives only the group, so the file to save has to be found from it; groupFile does that
    // mapping, and its null result must be handled.
    void commitGroup(Group group);
    void showNotice();

    // Judges only the text it is given, whereas the three rules below take no argument and work
    // from the handler's own current values.
    bool portText(const QString &text) const;
    bool staticPortRule() const;
    bool dynamicFirstRule() const;
    bool dynamicSecondRule() const;

    HeldContext m_context;
    // QPointer turns null by itself when the timer is destroyed, so it must be tested before use.
    // It does not own the timer, whose deletion is left to a QObject parent or an explicit delete.
    QPointer<QTimer> m_noticeTimer;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
