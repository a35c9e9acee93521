/*
 * Passes one sound setting between a slider and the profile without keeping a copy: reads and
 * writes both ask the attached function for the profile again. attachContext builds that function
 * from the page's context, and the first function attached stays.
 */
#include "models/onboarding/otherappvolumeoncallhandler.h"

#include "settings/profilesettings/profilesettings.h"
#include "settings/profilesettings/soundsettings.h"

namespace Models {

OtherAppVolumeOnCallHandler::OtherAppVolumeOnCallHandler(QObject *parent)
    : QObject(parent)
{
}

void OtherAppVolumeOnCallHandler::attach(std::function<ProfileSettings *()> profile)
{
    if (m_profile)
        return;
    m_profile = std::move(profile);
    // Bindings read the level before QML hands the profile over.
    emit volumeChanged();
}

double OtherAppVolumeOnCallHandler::volume() const
{
    ProfileSettings *settings = m_profile ? m_profile() : nullptr;
    return settings ? settings->sound()->otherAppVolumeOnCall() : 0;
}

void OtherAppVolumeOnCallHandler::setVolume(double volume)
{
    ProfileSettings *settings = m_profile ? m_profile() : nullptr;
    if (!settings || volume == double(settings->sound()->otherAppVolumeOnCall()))
        return;
    // The fraction is cut off, so 40.7 is handed on as 40.
    settings->sound()->setOtherAppVolumeOnCall(int(volume));
    settings->commitSection(ProfileSettings::Sound);
    emit volumeChanged();
}

void OtherAppVolumeOnCallHandler::attachContext(ModelContext *context)
{
    if (!context)
        return;
    // The stored function may outlive the context; the QPointer then turns null and the volume
    // reads 0.
    const QPointer<ModelContext> held(context);
    attach([held] { return held ? held->profile() : nullptr; });
}

} // namespace Models
