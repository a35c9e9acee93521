/*
 * Declares the typed view of a profile's SIP options for C++ and QML. Reading goes through
 * properties backed by const getters. Changing goes through the invokable setters, because the
 * properties have no WRITE accessor and QML cannot assign to them. The change signals are the
 * properties' NOTIFY signals and take the option's value as their argument.
 */
#pragma once

#include <QtCore/QString>

#include "settings/enums/settingsenums.h"
#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Sip" group of a profile: the user's media and signalling options. Stored
/// enumerations are read back as integers without a range check.
class KSSETTINGS_EXPORT SipPersonalSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(settings::DTMFType DTMF READ dtmf NOTIFY dtmfChanged)
    Q_PROPERTY(
        int JitterBufferFixedSize READ jitterBufferFixedSize NOTIFY jitterBufferFixedSizeChanged)
    Q_PROPERTY(settings::JitterBufferType JitterBufferType READ jitterBufferType NOTIFY
            jitterBufferTypeChanged)
    Q_PROPERTY(int Payload READ payload NOTIFY payloadChanged)
    Q_PROPERTY(int RegistrationExpires READ registrationExpires NOTIFY registrationExpiresChanged)
    Q_PROPERTY(bool STUN READ stun NOTIFY stunChanged)
    Q_PROPERTY(int STUNPort READ stunPort NOTIFY stunPortChanged)
    Q_PROPERTY(QString STUNServer READ stunServer NOTIFY stunServerChanged)
    Q_PROPERTY(
        int UDPKeepAliveInterval READ udpKeepAliveInterval NOTIFY udpKeepAliveIntervalChanged)
    Q_PROPERTY(bool UseUDPKeepAlive READ useUdpKeepAlive NOTIFY useUdpKeepAliveChanged)

public:
    // Also registers the two enumeration types used below; the parent, a ProfileSettings in this
    // library, owns the section.
    explicit SipPersonalSettings(QObject *parent = nullptr);

    settings::DTMFType dtmf() const;
    // Gives the stored size whichever buffer type is selected, so read it together with
    // jitterBufferType().
    int jitterBufferFixedSize() const;
    settings::JitterBufferType jitterBufferType() const;
    int payload() const;
    int registrationExpires() const;
    bool stun() const;
    // Returns -1 while no port is stored, so test for it before using the result as a port.
    int stunPort() const;
    QString stunServer() const;
    int udpKeepAliveInterval() const;
    bool useUdpKeepAlive() const;

    // The setters spell abbreviations as the property names do, while getters and signals use
    // forms such as dtmf and dtmfChanged; QML calls are case-sensitive and need the exact
    // spelling.
    Q_INVOKABLE void setDTMF(settings::DTMFType type);
    Q_INVOKABLE void setJitterBufferFixedSize(int size);
    Q_INVOKABLE void setJitterBufferType(settings::JitterBufferType type);
    Q_INVOKABLE void setPayload(int payload);
    Q_INVOKABLE void setRegistrationExpires(int expires);
    Q_INVOKABLE void setSTUN(bool on);
    Q_INVOKABLE void setSTUNPort(int port);
    Q_INVOKABLE void setSTUNServer(const QString &server);
    Q_INVOKABLE void setUDPKeepAliveInterval(int interval);
    Q_INVOKABLE void setUseUDPKeepAlive(bool on);

signals:
    void dtmfChanged(settings::DTMFType type);
    void jitterBufferFixedSizeChanged(int size);
    void jitterBufferTypeChanged(settings::JitterBufferType type);
    void payloadChanged(int payload);
    void registrationExpiresChanged(int expires);
    void stunChanged(bool on);
    void stunPortChanged(int port);
    void stunServerChanged(const QString &server);
    void udpKeepAliveIntervalChanged(int interval);
    void useUdpKeepAliveChanged(bool on);
};
