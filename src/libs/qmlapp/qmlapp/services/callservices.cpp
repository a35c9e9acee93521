#include "qmlapp/services/callservices.h"

#include "common/tools/externallink.h"
#include "libks/gui/history/base/controllers/treatmentcontrollers.h"
#include "libks/gui/history/historywidgetmanager.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtMultimedia/QAudioOutput>
#include <QtMultimedia/QMediaPlayer>

#include <tuple>

#include "common/logger/logger.h"
#include "common/shell/shell.h"
#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/app/noticemanager.h"
#include "libks/app/services.h"
#include "libks/call/floatingwidgetdisposer.h"
#include "libks/login/login.h"
#include "libks/settings/devicemanager.h"
#include "libks/settings/devicemanagerholder.h"
#include "libks/settings/mediasettings.h"
#include "libks/settings/settingsmanager.h"
#include "libks/tracker/itrackerservice.h"
#include "phone/core/iaudiodevice.h"
#include "phone/core/ipeekmeter.h"
#include "phone/iphone.h"
#include "settings/profilesettings/profilesettings.h"
#include "solvek/client/videocallmanager.h"
#include "vpbx/ipersonalaccounturlresolver.h"

KS_LOG_CATEGORY("qmlapp.calls");

namespace QmlApp {

namespace {

QSharedPointer<ks::phone::IAudioDevice> ChosenMicrophone(ks::Services *hub)
{
    ks::settings::SettingsManager *settings = hub->GetClientSettings();
    ks::settings::MediaSettings *media = settings ? settings->GetMediaSettings() : nullptr;
    return media ? media->audioDevice(::settings::AudioDeviceType::Microphone) : nullptr;
}

} // namespace

CallServices::CallServices(Parts parts, QObject *parent)
    : QObject(parent)
    , m_parts(std::move(parts))
{
}

CallServices::~CallServices() = default;

ProfileSettings *CallServices::Profile() const
{
    return m_parts.profile ? m_parts.profile() : nullptr;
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

CallServices::Parts CallServices::HubParts(ks::Services *hub)
{
    Parts parts;
    const QPointer<ks::Services> guarded(hub);
    parts.phone = [guarded] { return guarded ? guarded->GetPhone().data() : nullptr; };
    parts.callCards = [guarded] { return guarded ? guarded->GetCallCardManager() : nullptr; };
    parts.contactCards = [guarded] { return guarded ? guarded->GetContactCardManager() : nullptr; };
    parts.addressBook = [guarded] {
        return guarded ? guarded->GetAddressBookManager().data() : nullptr;
    };
    parts.callLog = [guarded] { return guarded ? guarded->GetCallLogManager() : nullptr; };
    parts.conversations = [guarded]() -> ks::gui::history::BaseConversationsManager * {
        return guarded ? guarded->GetHistoryManager() : nullptr;
    };
    parts.treatments = [guarded]() -> ks::gui::history::BaseConversationsManager * {
        return guarded ? guarded->GetTreatmentManager() : nullptr;
    };
    parts.login = [guarded] { return guarded ? guarded->GetSignIn() : nullptr; };
    parts.sendEvent = [guarded](
                          const QString &category, const QString &action, const QString &label) {
        if (guarded && guarded->GetTrackerService())
            guarded->GetTrackerService()->SendEvent(category, action, label);
    };
    parts.showError = [guarded](const QString &text) {
        if (guarded && guarded->GetNoticeManager())
            guarded->GetNoticeManager()->ShowError(text);
        else
            LOG_ERROR() << text;
    };
    parts.openUrl = [](const QUrl &url) { tools::url::OpenExternalLink(url); };
    parts.startDetached = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    parts.findProgram = [](const QString &program) {
        return QStandardPaths::findExecutable(program);
    };
    parts.microphoneMeter = [guarded]() -> QSharedPointer<ks::phone::IPeekMeter> {
        const auto microphone = guarded ? ChosenMicrophone(guarded) : nullptr;
        ks::settings::SettingsManager *settings = guarded ? guarded->GetClientSettings() : nullptr;
        ks::settings::DeviceManagerHolder *holder =
            settings ? settings->GetDeviceManagerHolder() : nullptr;
        ks::settings::CDeviceManager *devices = holder ? holder->Current() : nullptr;
        if (!microphone || !devices)
            return {};
        return devices->GetAudioDevicePeekMeter(microphone);
    };
    parts.hasMicrophone = [guarded] {
        const auto microphone = guarded ? ChosenMicrophone(guarded) : nullptr;
        return microphone && !ks::settings::IsNullDevice(microphone);
    };
    parts.media = [guarded]() -> ks::settings::MediaSettings * {
        ks::settings::SettingsManager *settings = guarded ? guarded->GetClientSettings() : nullptr;
        return settings ? settings->GetMediaSettings() : nullptr;
    };
    parts.devices = [guarded]() -> ks::settings::CDeviceManager * {
        ks::settings::SettingsManager *settings = guarded ? guarded->GetClientSettings() : nullptr;
        ks::settings::MediaSettings *media = settings ? settings->GetMediaSettings() : nullptr;
        return media ? media->deviceManager() : nullptr;
    };
    parts.profile = [guarded]() -> ProfileSettings * {
        ks::settings::SettingsManager *settings = guarded ? guarded->GetClientSettings() : nullptr;
        return settings ? settings->GetProfileSettings() : nullptr;
    };
    parts.videoCalls = [guarded] {
        return guarded ? qobject_cast<VideoCallManager *>(guarded->GetVideoCallManager()) : nullptr;
    };
    parts.webPreviews = [guarded] {
        return guarded ? guarded->GetWebPagePreviewManager() : nullptr;
    };
    parts.showFile = [](const QString &path) { return common::Shell::ShowFile(path); };
    parts.showWarning = [guarded](const QString &text) {
        if (guarded && guarded->GetNoticeManager())
            guarded->GetNoticeManager()->ShowWarning(text);
    };
    parts.showMessage = [guarded](const QString &title, const QString &text) {
        if (guarded && guarded->GetNoticeManager())
            guarded->GetNoticeManager()->ShowMessage(title, text);
    };
    parts.makeResolver = [](const QSharedPointer<ks::vpbx::IVPBX> &session) {
        return ks::vpbx::IPersonalAccountUrlResolver::CreateInstance(session);
    };
    return parts;
}

template<class T>
static T *Ask(const std::function<T *()> &getter)
{
    return getter ? getter() : nullptr;
}

ks::phone::IPhone *CallServices::phone() const
{
    return Ask(m_parts.phone);
}

ks::gui::callcard::CallCardManager *CallServices::callCards() const
{
    return Ask(m_parts.callCards);
}

ks::gui::addressbook::ContactCardManager *CallServices::contactCards() const
{
    return Ask(m_parts.contactCards);
}

ks::addressbook::AddressBookManager *CallServices::addressBook() const
{
    return Ask(m_parts.addressBook);
}

ks::gui::calllog::CallLogWidgetManager *CallServices::callLog() const
{
    return Ask(m_parts.callLog);
}

ks::gui::history::BaseConversationsManager *CallServices::conversations() const
{
    return Ask(m_parts.conversations);
}

ks::gui::history::BaseConversationsManager *CallServices::treatments() const
{
    return Ask(m_parts.treatments);
}

ks::login::Login *CallServices::login() const
{
    return Ask(m_parts.login);
}

QSharedPointer<ks::chat::ISession> CallServices::chatSession() const
{
    if (const ks::login::Login *signIn = login())
        return signIn->GetChatSession();
    return m_parts.chatSession ? m_parts.chatSession() : nullptr;
}

void CallServices::sendEvent(
    const QString &category, const QString &action, const QString &label) const
{
    if (m_parts.sendEvent)
        m_parts.sendEvent(category, action, label);
}

void CallServices::showError(const QString &text) const
{
    LOG_DEBUG() << text;
    if (m_parts.showError)
        m_parts.showError(text);
}

void CallServices::openUrl(const QUrl &url) const
{
    // Links come from the service too: only web pages over TLS are opened.
    if (!url.isValid() || url.scheme() != QLatin1String("https")) {
        LOG_WARN() << "Refused to open a link that is not https:" << url.scheme();
        return;
    }
    if (m_parts.openUrl)
        m_parts.openUrl(url);
}

VideoCallManager *CallServices::videoCalls() const
{
    return Ask(m_parts.videoCalls);
}

ks::webpreview::WebPagePreviewManager *CallServices::webPreviews() const
{
    return Ask(m_parts.webPreviews);
}

ks::settings::MediaSettings *CallServices::media() const
{
    return Ask(m_parts.media);
}

bool CallServices::showFile(const QString &path) const
{
    return m_parts.showFile && m_parts.showFile(path);
}

void CallServices::showWarning(const QString &text) const
{
    LOG_DEBUG() << text;
    if (m_parts.showWarning)
        m_parts.showWarning(text);
}

void CallServices::showMessage(const QString &title, const QString &text) const
{
    if (m_parts.showMessage)
        m_parts.showMessage(title, text);
}

QString CallServices::voiceMessagesFolder() const
{
    if (m_parts.voiceMessagesFolder)
        return m_parts.voiceMessagesFolder();
    const ks::login::Login *signIn = login();
    const auto session = signIn ? signIn->GetChatSession() : nullptr;
    return session ? session->GetVoiceMessagesFolder() : QString();
}

QMediaPlayer *CallServices::mediaPlayer()
{
    if (m_parts.mediaPlayer)
        return m_parts.mediaPlayer();
    if (!m_mediaPlayer) {
        m_mediaPlayer = new QMediaPlayer(this);
        m_mediaPlayer->setAudioOutput(new QAudioOutput(m_mediaPlayer));
    }
    return m_mediaPlayer;
}

} // namespace QmlApp
