#pragma once

#include <QtCore/QString>

#include "settings/enums/settingsenums.h"
#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Sip" group of the global settings: SIP and media ports, the outbound proxy, SRTP,
/// the user-agent text and the provisioning addresses used after registration failures.
/// Values are stored as given; nothing is range-checked.
class KSSETTINGS_EXPORT SipGlobalSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(QString ActionUrlDnsFailed READ actionUrlDnsFailed NOTIFY actionUrlDnsFailedChanged)
    Q_PROPERTY(QString ActionUrlRegisterFailed READ actionUrlRegisterFailed NOTIFY
            actionUrlRegisterFailedChanged)
    Q_PROPERTY(int DynamicPortRangeB READ dynamicPortRangeBegin NOTIFY dynamicPortRangeBeginChanged)
    Q_PROPERTY(int DynamicPortRangeE READ dynamicPortRangeEnd NOTIFY dynamicPortRangeEndChanged)
    Q_PROPERTY(settings::LocalPortType LocalPortType READ localPortType NOTIFY localPortTypeChanged)
    Q_PROPERTY(QString OutboundProxyHost READ outboundProxyHost NOTIFY outboundProxyHostChanged)
    Q_PROPERTY(int OutboundProxyPort READ outboundProxyPort NOTIFY outboundProxyPortChanged)
    Q_PROPERTY(int RTPPortRangeB READ rtpPortRangeBegin NOTIFY rtpPortRangeBeginChanged)
    Q_PROPERTY(int RTPPortRangeE READ rtpPortRangeEnd NOTIFY rtpPortRangeEndChanged)
    Q_PROPERTY(int StaticPort READ staticPort NOTIFY staticPortChanged)
    Q_PROPERTY(bool UseOutboundProxy READ useOutboundProxy NOTIFY useOutboundProxyChanged)
    Q_PROPERTY(QString UserAgent READ userAgent NOTIFY userAgentChanged)
    Q_PROPERTY(bool SRTP READ srtp WRITE setSrtp NOTIFY srtpChanged)

public:
    explicit SipGlobalSettings(QObject *parent = nullptr);

    QString actionUrlDnsFailed() const;
    QString actionUrlRegisterFailed() const;
    int dynamicPortRangeBegin() const;
    int dynamicPortRangeEnd() const;
    settings::LocalPortType localPortType() const;
    QString outboundProxyHost() const;
    int outboundProxyPort() const;
    int rtpPortRangeBegin() const;
    int rtpPortRangeEnd() const;
    int staticPort() const;
    bool useOutboundProxy() const;
    QString userAgent() const;
    bool srtp() const;

    Q_INVOKABLE void setActionUrlDnsFailed(const QString &url);
    Q_INVOKABLE void setActionUrlRegisterFailed(const QString &url);
    Q_INVOKABLE void setDynamicPortRangeBegin(int port);
    Q_INVOKABLE void setDynamicPortRangeEnd(int port);
    Q_INVOKABLE void setDynamicPortRange(int portBegin, int portEnd);
    Q_INVOKABLE void setLocalPortType(settings::LocalPortType type);
    Q_INVOKABLE void setOutboundProxyHost(const QString &host);
    Q_INVOKABLE void setOutboundProxyPort(int port);
    Q_INVOKABLE void setRtpPortRangeBegin(int port);
    Q_INVOKABLE void setRtpPortRangeEnd(int port);
    Q_INVOKABLE void setRtpPortRange(int portBegin, int portEnd);
    Q_INVOKABLE void setStaticPort(int port);
    Q_INVOKABLE void setUseOutboundProxy(bool use);
    Q_INVOKABLE void setUserAgent(const QString &userAgent);
    Q_INVOKABLE void setSrtp(bool on);

signals:
    void actionUrlDnsFailedChanged(const QString &ActionUrlDnsFailed);
    void actionUrlRegisterFailedChanged(const QString &ActionUrlRegisterFailed);
    void dynamicPortRangeBeginChanged(int DynamicPortRangeB);
    void dynamicPortRangeEndChanged(int DynamicPortRangeE);
    void localPortTypeChanged(settings::LocalPortType localPortType);
    void outboundProxyHostChanged(const QString &OutboundProxyHost);
    void outboundProxyPortChanged(int OutboundProxyPort);
    void rtpPortRangeBeginChanged(int RTPPortRangeB);
    void rtpPortRangeEndChanged(int RTPPortRangeE);
    void staticPortChanged(int StaticPort);
    void useOutboundProxyChanged(bool UseOutboundProxy);
    void userAgentChanged(const QString &UserAgent);
    void srtpChanged(bool SRTP);
};
