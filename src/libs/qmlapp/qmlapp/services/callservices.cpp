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
    const QPointer<const ClientContext> guarded(context);
    m_forwards.openUrl = [guarded](const QUrl &url) {
        if (guarded)
            guarded->openLink(url);
    };
    m_forwards.findProgram = [guarded](const QString &program) {
        return guarded ? guarded->findProgram(program) : QString();
    };
    m_forwards.startDetached = [guarded](const QString &program, const QStringList &arguments) {
        return guarded && guarded->startDetached(program, arguments);
    };
    m_forwards.showError = [guarded](const QString &text) {
        if (guarded)
            guarded->showError(text);
    };
}

CallServices::~CallServices() = default;

ProfileSettings *CallServices::Profile() const
{
    return m_context ? m_context->profile() : nullptr;
}

Models::FloatingCallController::Placement CallServices::floatingPlacement()
{
    if (!m_firstPlacement) {
        ks::gui::callcard::FloatingPositionStore store;
        store.saveEnabled = [this] {
            const ProfileSettings *profile = Profile();
            return profile && profile->saveFloatingWidgetPosition();
        };
        store.stored = [this] {
            const ProfileSettings *profile = Profile();
            return profile ? profile->floatingWidgetPosition() : QPoint(-1, -1);
        };
        store.store = [this](QPoint place) {
            if (ProfileSettings *profile = Profile())
                profile->setFloatingWidgetPosition(place);
        };
        std::tie(m_firstPlacement, m_secondPlacement) =
            ks::gui::callcard::FloatingWidgetDisposer::CreatePair(std::move(store));
    }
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
        m_mediaPlayer->setAudioOutput(new QAudioOutput(m_mediaPlayer));
    }
    return m_mediaPlayer;
}

ks::login::Login *CallServices::login() const
{
    return m_context ? m_context->login() : nullptr;
}

ks::gui::callcard::CallCardManager *CallServices::callCards() const
{
    return m_context ? m_context->callCards() : nullptr;
}

ks::gui::calllog::CallLogWidgetManager *CallServices::callLog() const
{
    return m_context ? m_context->callLog() : nullptr;
}

ks::addressbook::AddressBookManager *CallServices::addressBook() const
{
    return m_context ? m_context->addressBook() : nullptr;
}

ks::settings::MediaSettings *CallServices::media() const
{
    return m_context ? m_context->media() : nullptr;
}

ProfileSettings *CallServices::profileSettings() const
{
    return Profile();
}

void CallServices::sendEvent(
    const QString &category, const QString &action, const QString &label) const
{
    if (m_context)
        m_context->trackEvent(category, action, label);
}

void CallServices::showMessage(const QString &title, const QString &text) const
{
    if (m_context)
        m_context->notify(Models::ModelContext::Notice::Message, title, text);
}

void CallServices::openUrl(const QUrl &url) const
{
    if (m_context)
        m_context->openUrl(url);
}

} // namespace QmlApp
