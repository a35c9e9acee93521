#include "settings/appsettings/sipglobalsettings.h"
#include "ksidentity/identity.h"

namespace {

const QString kActionUrlDnsFailed = QStringLiteral("ActionUrlDnsFailed");
const QString kActionUrlRegisterFailed = QStringLiteral("ActionUrlRegisterFailed");
const QString kDynamicPortRangeB = QStringLiteral("DynamicPortRangeB");
const QString kDynamicPortRangeE = QStringLiteral("DynamicPortRangeE");
const QString kLocalPortType = QStringLiteral("LocalPortType");
const QString kOutboundProxyHost = QStringLiteral("OutboundProxyHost");
const QString kOutboundProxyPort = QStringLiteral("OutboundProxyPort");
const QString kRTPPortRangeB = QStringLiteral("RTPPortRangeB");
const QString kRTPPortRangeE = QStringLiteral("RTPPortRangeE");
const QString kStaticPort = QStringLiteral("StaticPort");
const QString kUseOutboundProxy = QStringLiteral("UseOutboundProxy");
const QString kUserAgent = QStringLiteral("UserAgent");
const QString kSRTP = QStringLiteral("SRTP");

} // namespace

SipGlobalSettings::SipGlobalSettings(QObject *parent)
    : SettingsSection(parent)
{
    qRegisterMetaType<settings::LocalPortType>();
}

QString SipGlobalSettings::actionUrlDnsFailed() const
{
    return value(kActionUrlDnsFailed, QString()).toString();
}

QString SipGlobalSettings::actionUrlRegisterFailed() const
{
    return value(kActionUrlRegisterFailed, QString()).toString();
}

int SipGlobalSettings::dynamicPortRangeBegin() const
{
    return value(kDynamicPortRangeB, 5080).toInt();
}

int SipGlobalSettings::dynamicPortRangeEnd() const
{
    return value(kDynamicPortRangeE, 65535).toInt();
}

settings::LocalPortType SipGlobalSettings::localPortType() const
{
    return settings::LocalPortType(
        value(kLocalPortType, int(settings::LocalPortType::Dynamic)).toInt());
}

QString SipGlobalSettings::outboundProxyHost() const
{
    return value(kOutboundProxyHost, QString()).toString();
}

int SipGlobalSettings::outboundProxyPort() const
{
    return value(kOutboundProxyPort, -1).toInt();
}

int SipGlobalSettings::rtpPortRangeBegin() const
{
    return value(kRTPPortRangeB, 10000).toInt();
}

int SipGlobalSettings::rtpPortRangeEnd() const
{
    return value(kRTPPortRangeE, 65535).toInt();
}

int SipGlobalSettings::staticPort() const
{
    return value(kStaticPort, 5080).toInt();
}

bool SipGlobalSettings::useOutboundProxy() const
{
    return value(kUseOutboundProxy, false).toBool();
}

QString SipGlobalSettings::userAgent() const
{
    return value(kUserAgent, QStringLiteral(KS_PRODUCT_NAME " {ver}")).toString();
}

bool SipGlobalSettings::srtp() const
{
    return value(kSRTP, false).toBool();
}

void SipGlobalSettings::setActionUrlDnsFailed(const QString &url)
{
    setValue(kActionUrlDnsFailed, url);
}

void SipGlobalSettings::setActionUrlRegisterFailed(const QString &url)
{
    setValue(kActionUrlRegisterFailed, url);
}

void SipGlobalSettings::setDynamicPortRangeBegin(int port)
{
    setValue(kDynamicPortRangeB, port);
}

void SipGlobalSettings::setDynamicPortRangeEnd(int port)
{
    setValue(kDynamicPortRangeE, port);
}

void SipGlobalSettings::setDynamicPortRange(int portBegin, int portEnd)
{
    setDynamicPortRangeBegin(portBegin);
    setDynamicPortRangeEnd(portEnd);
}

void SipGlobalSettings::setLocalPortType(settings::LocalPortType type)
{
    setValue(kLocalPortType, int(type));
}

void SipGlobalSettings::setOutboundProxyHost(const QString &host)
{
    setValue(kOutboundProxyHost, host);
}

void SipGlobalSettings::setOutboundProxyPort(int port)
{
    setValue(kOutboundProxyPort, port);
}

void SipGlobalSettings::setRtpPortRangeBegin(int port)
{
    setValue(kRTPPortRangeB, port);
}

void SipGlobalSettings::setRtpPortRangeEnd(int port)
{
    setValue(kRTPPortRangeE, port);
}

void SipGlobalSettings::setRtpPortRange(int portBegin, int portEnd)
{
    setRtpPortRangeBegin(portBegin);
    setRtpPortRangeEnd(portEnd);
}

void SipGlobalSettings::setStaticPort(int port)
{
    setValue(kStaticPort, port);
}

void SipGlobalSettings::setUseOutboundProxy(bool use)
{
    setValue(kUseOutboundProxy, use);
}

void SipGlobalSettings::setUserAgent(const QString &userAgent)
{
    setValue(kUserAgent, userAgent);
}

void SipGlobalSettings::setSrtp(bool on)
{
    setValue(kSRTP, on);
}
