#pragma once

#include <functional>

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QString>

#include "libks/libks_export.h"

class AppSettings;
class ProfileSettings;

namespace ks::settings {

/// One auto-provisioning file as a record: first filled from the settings in force, so that
/// keys the file leaves out change nothing, then read from the file's JSON object, checked,
/// compared with the settings in force and written into them.
class LIBKS_EXPORT ProvisorSettings
{
public:
    /// Where the settings in force live; `loginDone` tells whether the profile's settings
    /// belong to a signed-in user (profile values are compared only then).
    struct Sources
    {
        AppSettings *global = nullptr;
        ProfileSettings *profile = nullptr;
        std::function<bool()> loginDone;
    };

    /// The empty record: every number 0, every text empty, inactive.
    ProvisorSettings() = default;
    /// With `loadCurrentSettings`, the record of the settings in force.
    ProvisorSettings(const Sources &sources, bool loadCurrentSettings);

    void loadCurrent();
    /// Reads the file's keys over the record; anything but a JSON object changes nothing.
    void parse(const QByteArray &data);
    /// Corrects invalid fields from the settings in force; false when one was invalid, or
    /// when provisioning is off (then nothing is checked).
    bool validate();
    void applyToSettings() const;

    bool codecsMatchCurrent() const;
    bool sipMatchesCurrent() const;
    bool globalSipMatchesCurrent() const;
    bool matchesCurrent() const;
    /// Both active or both inactive, with the same interval and server.
    bool sameMonitoring(const ProvisorSettings &other) const;

    /// Provisioning runs for this record.
    bool isActive() const { return codecsProvisioned || autoProvisionPowerOn != 0; }

    int outboundProxyEnable = 0;
    QString outboundProxy;
    int outboundPort = 0;
    int stunEnable = 0;
    QString stunServer;
    int stunPort = 0;
    int sipServerExpires = 0;
    int codecPcmaEnable = 0;
    int codec729Enable = 0;
    int codecPcmaPriority = 0;
    int codec729Priority = 0;
    int codecOpusEnable = 0;
    int codecOpusPriority = 0;
    int natUdpUpdateEnable = 0;
    int natUdpUpdateTime = 0;
    int sipLocalPortMethod = 0;
    int staticSipLocalPort = 0;
    QString rangeSipLocalPort;
    int regFailRetryInterval = 0;
    int autoProvisionPowerOn = 0;
    int autoProvisionRepeatMinutes = 0;
    QString autoprovisionServerUrl;
    QString sipUserAgent;
    QString actionUrlDnsFailed;
    QString actionUrlRegisterFailed;
    bool codecsProvisioned = false;

private:
    bool powerOnInForce() const;
    bool loginDone() const;
    bool checkCodecsPriorities() const;

    Sources m_sources;
};

} // namespace ks::settings

Q_DECLARE_METATYPE(ks::settings::ProvisorSettings)
