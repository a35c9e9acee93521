#pragma once

#include <QtCore/QObject>

#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"
#include "qmlapp/settings/settingtext.h"

namespace QmlApp {

/// The Sound page's switches (the calls' audio processing and whether auto-provisioning may
/// overwrite the codecs), each saved in the profile's Sound group at once, and the link to
/// the system's sound settings, shown only when that program is installed.
class SoundPageHandler : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool AGC READ agc WRITE setAgc NOTIFY AgcChanged)
    Q_PROPERTY(bool autoConnectDevice READ autoConnectDevice WRITE setAutoConnectDevice NOTIFY
            AutoConnectDeviceChanged)
    Q_PROPERTY(bool antiEcho READ antiEcho WRITE setAntiEcho NOTIFY AntiEchoChanged)
    Q_PROPERTY(bool CNG READ cng WRITE setCng NOTIFY CngChanged)
    Q_PROPERTY(bool VAD READ vad WRITE setVad NOTIFY VadChanged)
    Q_PROPERTY(bool useAutoprovisionForCodecs READ useAutoprovisionForCodecs WRITE
            setUseAutoprovisionForCodecs NOTIFY UseAutoProvisionForCodecsChanged)
    /// The provisioning server when the client refuses to fetch from it; empty otherwise.
    Q_PROPERTY(QString refusedProvisioningServer READ refusedProvisioningServer NOTIFY
            UseAutoProvisionForCodecsChanged)
    Q_PROPERTY(bool systemSettingsVisible READ systemSettingsVisible CONSTANT)
    // The media settings, for the system levels: null before sign-in.
    Q_PROPERTY(QObject *media READ media NOTIFY mediaChanged)

public:
    /// The system's sound settings on the desktop.
    static constexpr const char *kSystemSoundSettings = "pavucontrol";

    explicit SoundPageHandler(QObject *parent = nullptr);
    explicit SoundPageHandler(const ClientContext *context, QObject *parent = nullptr);

    bool agc() const { return read(QStringLiteral("AGC")); }
    void setAgc(bool on) { write(QStringLiteral("AGC"), on, &SoundPageHandler::AgcChanged); }
    bool autoConnectDevice() const { return read(QStringLiteral("AutoConnectDevice")); }
    void setAutoConnectDevice(bool on)
    {
        write(QStringLiteral("AutoConnectDevice"), on, &SoundPageHandler::AutoConnectDeviceChanged);
    }
    bool antiEcho() const { return read(QStringLiteral("AntiEcho")); }
    void setAntiEcho(bool on)
    {
        write(QStringLiteral("AntiEcho"), on, &SoundPageHandler::AntiEchoChanged);
    }
    bool cng() const { return read(QStringLiteral("CNG")); }
    void setCng(bool on) { write(QStringLiteral("CNG"), on, &SoundPageHandler::CngChanged); }
    bool vad() const { return read(QStringLiteral("VAD")); }
    void setVad(bool on) { write(QStringLiteral("VAD"), on, &SoundPageHandler::VadChanged); }
    bool useAutoprovisionForCodecs() const
    {
        return read(QStringLiteral("AutoprovisionForCodecs"));
    }
    void setUseAutoprovisionForCodecs(bool on);
    QString refusedProvisioningServer() const
    {
        return QmlApp::refusedProvisioningServer(m_context->appSettings());
    }
    bool systemSettingsVisible() const { return m_systemSettingsVisible; }
    QObject *media() const;

    Q_INVOKABLE void openSystemSettings();
    Q_INVOKABLE void refreshData();

signals:
    void AgcChanged();
    void AutoConnectDeviceChanged();
    void AntiEchoChanged();
    void CngChanged();
    void VadChanged();
    void UseAutoProvisionForCodecsChanged();
    void mediaChanged();

protected:
    /// Made by a page: the context is the client context of its engine.
    void beginWithContext(const ClientContext *context) override;

private:
    bool read(const QString &key) const;
    /// False when the value was already stored.
    bool write(const QString &key, bool on, void (SoundPageHandler::*changed)());

    HeldContext m_context;
    bool m_systemSettingsVisible = false;

    // What the constructors set up over the context.
    void attach();
};

} // namespace QmlApp
