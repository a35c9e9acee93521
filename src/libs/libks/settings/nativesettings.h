#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "libks/libks_export.h"

class LaunchSettings;

namespace ks::settings {

/// The client's entries in the user's registry: the autostart value (with, on this desktop,
/// the autostart desktop entry that makes the session start the client) and the browser
/// host registration that lets the browser extension start calls.
class LIBKS_EXPORT NativeSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool launchOnSystemStart READ launchOnSystemStart WRITE setLaunchOnSystemStart NOTIFY
            launchOnSystemStartChanged)

public:
    struct Locations
    {
        /// The client program.
        QString executable;
        /// The browser host's manifest.
        QString hostManifest;
        /// The desktop entry the session's autostart reads; empty: none is written.
        QString autostartEntry;
    };
    /// The running program, its manifest beside it and the user's autostart folder.
    static Locations DefaultLocations();

    /// `launch` outlives this object.
    NativeSettings(Locations locations, LaunchSettings *launch, QObject *parent = nullptr);
    ~NativeSettings() override;

    bool launchOnSystemStart() const { return m_launchOnSystemStart; }
    bool isModified() const { return m_modified; }
    /// The quoted program path, with " --autostart" while the client is to start minimised.
    QString launchString() const;

signals:
    void launchOnSystemStartChanged(bool launchOnSystemStart);

public slots:
    void setLaunchOnSystemStart(bool on);
    void commit();

private:
    void writeAutostartEntry(bool on) const;

    Locations m_locations;
    LaunchSettings *m_launch;
    bool m_launchOnSystemStart = false;
    bool m_modified = false;
};

namespace onboard {
/// Whether the onboarding pages are still to be shown to a SIP identity (true until set).
LIBKS_EXPORT bool GetOnboardShow(const QString &sipIdentity);
LIBKS_EXPORT void SetOnboardShow(const QString &sipIdentity, bool show);
} // namespace onboard

} // namespace ks::settings
