/*
 * Backs the Sound page: each switch reads and writes one key of the profile's Sound section
 * through read() and write(), and the link to the system's sound settings depends on a program
 * lookup made once in attach(). The profile is fetched at each access, so no switch value is
 * cached here.
 */
#include "qmlapp/settings/soundpagehandler.h"

#include "common/logger/logger.h"
#include "libks/settings/mediasettings.h"
#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

KS_LOG_CATEGORY("qmlapp.settings");

namespace QmlApp {

SoundPageHandler::SoundPageHandler(QObject *parent)
    : QObject(parent)
{
}

void SoundPageHandler::beginWithContext(const ClientContext *context)
{
    m_context = context;
    attach();
}

SoundPageHandler::SoundPageHandler(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
    attach();
}

void SoundPageHandler::attach()
{
    m_systemSettingsVisible =
        !m_context->findProgram(QLatin1String(kSystemSoundSettings)).isEmpty();
}

bool SoundPageHandler::read(const QString &key) const
{
    ProfileSettings *profile = m_context->profile();
    // Without a profile every switch reads as off.
    return profile && profile->sound()->propertyValue(key).toBool();
}

bool SoundPageHandler::write(const QString &key, bool on, void (SoundPageHandler::*changed)())
{
    ProfileSettings *profile = m_context->profile();
    // An unchanged value is neither committed nor signalled.
    if (!profile || read(key) == on)
        return false;
    profile->sound()->setValue(key, on);
    // Committed before the signal, so that bindings read the saved value.
    profile->commitSection(ProfileSettings::Sound);
    emit(this->*changed)();
    return true;
}

void SoundPageHandler::setUseAutoprovisionForCodecs(bool on)
{
    // Only a real change reaches analytics; setting the same value again sends nothing.
    if (!write(QStringLiteral("AutoprovisionForCodecs"), on,
            &SoundPageHandler::UseAutoProvisionForCodecsChanged))
        return;
    m_context->sendEvent(QStringLiteral("autoprovision"),
        on ? QStringLiteral("Autoprovison_enable_audio")
           : QStringLiteral("Autoprovison_disable_audio"));
}

void SoundPageHandler::openSystemSettings()
{
    if (!m_systemSettingsVisible ||
        !m_context->startDetached(QLatin1String(kSystemSoundSettings), {}))
        LOG_WARN() << "The system's sound settings did not start";
}

QObject *SoundPageHandler::media() const
{
    return m_context->media();
}

void SoundPageHandler::refreshData()
{
    // Announces every changeable property, as values may differ under another profile without
    // passing through write().
    emit mediaChanged();
    emit AgcChanged();
    emit AutoConnectDeviceChanged();
    emit AntiEchoChanged();
    emit CngChanged();
    emit VadChanged();
    emit UseAutoProvisionForCodecsChanged();
}

} // namespace QmlApp
