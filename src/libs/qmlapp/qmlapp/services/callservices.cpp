/*
 * Creates the helpers for calls on first use and keeps them for later requests: the pair that
 * places floating call windows, and a media player. Profile settings are looked up each time they
 * are needed, so a changed or missing profile is taken into account.
 */
#include "qmlapp/services/callservices.h"

#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>

#include <tuple>

#include "libks/call/floatingwidgetdisposer.h"
#include "qmlapp/clientcontext.h"
#include "settings/profilesettings/profilesettings.h"

namespace QmlApp {

CallServices::CallServices(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

CallServices::~CallServices() = default;

ProfileSettings *CallServices::Profile() const
{
    return m_context->profile();
}

Models::FloatingCallController::Placement CallServices::floatingPlacement()
{
    if (!m_firstPlacement) {
        // The callbacks capture this, so the pair must not be used after this object is gone.
        ks::gui::callcard::FloatingPositionStore store;
        store.saveEnabled = [this] {
            const ProfileSettings *profile = Profile();
            return profile && profile->saveFloatingWidgetPosition();
        };
        store.stored = [this] {
            const ProfileSettings *profile = Profile();
            // Without a profile the position is (-1, -1).
            return profile ? profile->floatingWidgetPosition() : QPoint(-1, -1);
        };
        store.store = [this](QPoint place) {
            if (ProfileSettings *profile = Profile())
                profile->setFloatingWidgetPosition(place);
        };
        std::tie(m_firstPlacement, m_secondPlacement) =
            ks::gui::callcard::FloatingWidgetDisposer::CreatePair(std::move(store));
    }
    // The pointers are borrowed; the members keep ownership, so a placement must not outlive this
    // object.
    Models::FloatingCallController::Placement placement;
    placement.first = m_firstPlacement.get();
    placement.second = m_secondPlacement.get();
    placement.activateCall = [this] {
        const ProfileSettings *profile = Profile();
        return profile && profile->activateCall();
    };
    return placement;
}

QMediaPlayer *CallServices::mediaPlayer()
{
    if (!m_mediaPlayer) {
        m_mediaPlayer = new QMediaPlayer(this);
        // The player does not take ownership of its output, so the output is made its child and is
        // deleted with it.
        m_mediaPlayer->setAudioOutput(new QAudioOutput(m_mediaPlayer));
    }
    return m_mediaPlayer;
}

} // namespace QmlApp
