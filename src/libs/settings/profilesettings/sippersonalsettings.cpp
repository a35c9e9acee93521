/*
 * Keeps the profile's SIP options as integers, flags and one text, each under its own key, and
 * leaves storage to the base section. Getters convert the stored value and supply a default for a
 * missing key; setters pass the new value to setValue as given, without checking its range. No
 * option depends on another here: setting a STUN server, for instance, does not switch STUN on.
 */
#include "settings/profilesettings/sippersonalsettings.h"

namespace {

const QString kDTMF = QStringLiteral("DTMF");
const QString kJitterBufferFixedSize = QStringLiteral("JitterBufferFixedSize");
const QString kJitterBufferType = QStringLiteral("JitterBufferType");
const QString kPayload = QStringLiteral("Payload");
const QString kRegistrationExpires = QStringLiteral("RegistrationExpires");
const QString kSTUN = QStringLiteral("STUN");
const QString kSTUNPort = QStringLiteral("STUNPort");
const QString kSTUNServer = QStringLiteral("STUNServer");
const QString kUDPKeepAliveInterval = QStringLiteral("UDPKeepAliveInterval");
const QString kUseUDPKeepAlive = QStringLiteral("UseUDPKeepAlive");

} // namespace

SipPersonalSettings::SipPersonalSettings(QObject *parent)
    : SettingsSection(parent)
{
    // Makes both enumerations known to Qt's meta-type system, since they appear as property types
    // and signal arguments.
    qRegisterMetaType<settings::DTMFType>();
    qRegisterMetaType<settings::JitterBufferType>();
}

settings::DTMFType SipPersonalSettings::dtmf() const
{
    // The default is turned into an integer first, so a stored value and the default take the same
    // path through toInt and the cast.
    return settings::DTMFType(value(kDTMF, int(settings::DTMFType::RFC2833)).toInt());
}

int SipPersonalSettings::jitterBufferFixedSize() const
{
    return value(kJitterBufferFixedSize, 200).toInt();
}

settings::JitterBufferType SipPersonalSettings::jitterBufferType() const
{
    return settings::JitterBufferType(
        value(kJitterBufferType, int(settings::JitterBufferType::Adaptive)).toInt());
}

int SipPersonalSettings::payload() const
{
    return value(kPayload, 96).toInt();
}

int SipPersonalSettings::registrationExpires() const
{
    return value(kRegistrationExpires, 180).toInt();
}

bool SipPersonalSettings::stun() const
{
    return value(kSTUN, false).toBool();
}

int SipPersonalSettings::stunPort() const
{
    // -1 is no valid port number, so a caller can tell that no port has been stored.
    return value(kSTUNPort, -1).toInt();
}

QString SipPersonalSettings::stunServer() const
{
    return value(kSTUNServer, QString()).toString();
}

int SipPersonalSettings::udpKeepAliveInterval() const
{
    // Returned even while useUdpKeepAlive() is false; callers check that flag separately.
    return value(kUDPKeepAliveInterval, 20).toInt();
}

bool SipPersonalSettings::useUdpKeepAlive() const
{
    return value(kUseUDPKeepAlive, true).toBool();
}

void SipPersonalSettings::setDTMF(settings::DTMFType type)
{
    // Enumerations are written as integers to match the toInt in their getters, so renumbering an
    // enumerator would change the meaning of values already stored.
    setValue(kDTMF, int(type));
}

void SipPersonalSettings::setJitterBufferFixedSize(int size)
{
    setValue(kJitterBufferFixedSize, size);
}

void SipPersonalSettings::setJitterBufferType(settings::JitterBufferType type)
{
    setValue(kJitterBufferType, int(type));
}

void SipPersonalSettings::setPayload(int payload)
{
    setValue(kPayload, payload);
}

void SipPersonalSettings::setRegistrationExpires(int expires)
{
    setValue(kRegistrationExpires, expires);
}

void SipPersonalSettings::setSTUN(bool on)
{
    setValue(kSTUN, on);
}

void SipPersonalSettings::setSTUNPort(int port)
{
    setValue(kSTUNPort, port);
}

void SipPersonalSettings::setSTUNServer(const QString &server)
{
    setValue(kSTUNServer, server);
}

void SipPersonalSettings::setUDPKeepAliveInterval(int interval)
{
    setValue(kUDPKeepAliveInterval, interval);
}

void SipPersonalSettings::setUseUDPKeepAlive(bool on)
{
    setValue(kUseUDPKeepAlive, on);
}
