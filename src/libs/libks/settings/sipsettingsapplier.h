#pragma once

#include <functional>

#include <QtCore/QObject>
#include <QtCore/QString>

#include "ksidentity/identity.h"
#include "libks/libks_export.h"

class AppSettings;
class ProfileSettings;

namespace ks::settings {

class DeviceManagerHolder;

/// Carries the SIP, sound and click-to-call settings into the running system: each value
/// is brought into a safe range and handed to the phone core, the SIP account, the tone
/// generator or the codecs; the click-to-call URL schemes follow the settings. Reads every
/// setting when it applies it and keeps no state; engine failures are logged, not retried.
class LIBKS_EXPORT SipSettingsApplier : public QObject
{
    Q_OBJECT

public:
    /// What the user agent text and the click-to-call registration are made of.
    struct Identity
    {
        QString version;
        QString productType;
        std::function<QString()> macAddress;
        QString applicationName = QStringLiteral(KS_PRODUCT_NAME);
        QString companyName = QStringLiteral(KS_COMPANY_NAME);
    };
    /// The running build, this system and the workstation address.
    static Identity DefaultIdentity();

    /// The settings and `devices` outlive this object.
    SipSettingsApplier(AppSettings *global, ProfileSettings *profile, DeviceManagerHolder *devices,
        Identity identity, QObject *parent = nullptr);
    ~SipSettingsApplier() override;

    void applyGlobalSettings();
    void applyProfileSettings();
    /// Follows (true) or stops following (false) the profile's Sip and Sound groups.
    void connectProfileSettings(bool connect);

signals:
    /// The profile's ringtone file; contacts without their own ring with it.
    void ringtoneChanged(const QString &path);

public slots:
    void applyStun();
    void applyDialTone();
    void applyDtmfPayload();
    void applyJitterBuffer();
    void applyRegistrationExpires();
    void applyKeepAliveInterval();
    void applyUserAgent();
    void applyAGC();
    void applyCNG();
    void applyVAD();
    void applyAntiEcho();
    void applyOtherAppVolumeOnCall();
    void applyTones();
    void applyToneLocale();
    void applyAudioCodecPriorities();
    void applyRingtone();
    void applyCallToSettings();

private:
    AppSettings *m_global;
    ProfileSettings *m_profile;
    DeviceManagerHolder *m_devices;
    Identity m_identity;
};

} // namespace ks::settings
