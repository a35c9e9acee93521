#include "qmlapp/clientcontext.h"

#include <QtCore/QAbstractItemModel>
#include <QtQml/QQmlEngine>

#include "models/glue/facade.h"
#include "models/glue/uiglue.h"
#include "qmlapp/services/audioplayer.h"
#include "qmlapp/services/callservices.h"
#include "qmlapp/services/qmlutils.h"
#include "qmlapp/singletoninstance.h"
#include "solvek/client/videocallmanager.h"
#include "solvek/ui/messagelinkpreviewprovider.h"
#include "solvek/ui/messagepreviewprovider.h"
#include "textinput/textinputhandler.h"
#include "webapi/apiclient/apienvironment.h"

namespace QmlApp {

namespace {

/// The meeting links of the models open through the hub's video-call manager.
class ClientVideoLinks final : public Models::VideoLinks
{
public:
    explicit ClientVideoLinks(const ClientContext *context)
        : m_context(context)
    {
    }

    void openVideoLink(const QString &link) override
    {
        CallServices *calls = m_context->calls();
        if (VideoCallManager *videoCalls = calls ? calls->videoCalls() : nullptr)
            videoCalls->openVideoLink(link);
    }

    void openChatVideoLink(const QString &link, const QString &account, bool initiator) override
    {
        CallServices *calls = m_context->calls();
        if (VideoCallManager *videoCalls = calls ? calls->videoCalls() : nullptr)
            videoCalls->openChatVideoLink(link, account, initiator);
    }

    QString joinHost() const override
    {
        CallServices *calls = m_context->calls();
        const VideoCallManager *videoCalls = calls ? calls->videoCalls() : nullptr;
        return videoCalls ? videoCalls->joinHost() : QString();
    }

    QString webSite() const override
    {
        CallServices *calls = m_context->calls();
        const VideoCallManager *videoCalls = calls ? calls->videoCalls() : nullptr;
        return videoCalls ? videoCalls->ksWebUrl() : QString();
    }

private:
    const ClientContext *m_context;
};

/// The models' sounds on the client's shared media player.
class ClientSoundPlayer final : public Models::SoundPlayer
{
public:
    ClientSoundPlayer(CallServices *services, QObject *owner)
        : Models::SoundPlayer(owner)
        , m_player(services, this)
    {
        connect(&m_player, &AudioPlayer::stoppedChanged, this, [this](bool stopped) {
            if (stopped)
                emit this->stopped();
        });
    }

    void play(const QString &path) override { m_player.play(path); }
    void stop() override { m_player.stop(); }

private:
    AudioPlayer m_player;
};

} // namespace

ClientContext::ClientContext(Parts parts, QObject *parent)
    : Models::ModelContext(parent)
    , m_settings(std::move(parts.settings))
    , m_ui(parts.ui)
    , m_facade(parts.facade)
    , m_videoLinks(std::make_unique<ClientVideoLinks>(this))
{
}

ClientContext::~ClientContext() = default;

CallServices *ClientContext::calls() const
{
    return m_settings.calls;
}

Glue::UiGlue *ClientContext::ui() const
{
    return m_ui;
}

Glue::Facade *ClientContext::facade() const
{
    return m_facade;
}

ks::phone::IPhone *ClientContext::phone() const
{
    CallServices *services = calls();
    return services ? services->phone() : nullptr;
}

ks::login::Login *ClientContext::login() const
{
    CallServices *services = calls();
    return services ? services->login() : nullptr;
}

QSharedPointer<ks::chat::ISession> ClientContext::chatSession() const
{
    CallServices *services = calls();
    return services ? services->chatSession() : nullptr;
}

QString ClientContext::voiceMessagesFolder() const
{
    CallServices *services = calls();
    return services ? services->voiceMessagesFolder() : QString();
}

Glue::CallGlue *ClientContext::callGlue() const
{
    CallServices *services = calls();
    return services ? services->parts().callGlue : nullptr;
}

ks::addressbook::AddressBookManager *ClientContext::addressBook() const
{
    CallServices *services = calls();
    return services ? services->addressBook() : nullptr;
}

ks::gui::callcard::CallCardManager *ClientContext::callCards() const
{
    CallServices *services = calls();
    return services ? services->callCards() : nullptr;
}

ks::gui::addressbook::ContactCardManager *ClientContext::contactCards() const
{
    CallServices *services = calls();
    return services ? services->contactCards() : nullptr;
}

ks::gui::calllog::CallLogWidgetManager *ClientContext::callLog() const
{
    CallServices *services = calls();
    return services ? services->callLog() : nullptr;
}

ks::gui::history::BaseConversationsManager *ClientContext::conversations() const
{
    CallServices *services = calls();
    return services ? services->conversations() : nullptr;
}

ks::gui::history::BaseConversationsManager *ClientContext::treatments() const
{
    CallServices *services = calls();
    return services ? services->treatments() : nullptr;
}

ChatApi::ApiEnvironment *ClientContext::apiEnvironment() const
{
    return SingletonInstance<ChatApi::ApiEnvironment>::get();
}

ks::settings::MediaSettings *ClientContext::media() const
{
    CallServices *services = calls();
    return services ? services->media() : nullptr;
}

ks::settings::CDeviceManager *ClientContext::devices() const
{
    CallServices *services = calls();
    return services && services->parts().devices ? services->parts().devices() : nullptr;
}

ProfileSettings *ClientContext::profile() const
{
    CallServices *services = calls();
    return services ? services->profileSettings() : nullptr;
}

Models::VideoLinks *ClientContext::videoLinks() const
{
    return m_videoLinks.get();
}

ks::webpreview::WebPagePreviewManager *ClientContext::linkPreviews() const
{
    CallServices *services = calls();
    return services ? services->webPreviews() : nullptr;
}

bool ClientContext::isCatalogueEmoji(const QString &text) const
{
    return !CatalogueEmojiIndex()->EmojiFromText(text).isNull();
}

Models::SoundPlayer *ClientContext::newSoundPlayer(QObject *owner) const
{
    return new ClientSoundPlayer(calls(), owner);
}

QLocale ClientContext::locale() const
{
    return Utils::appLocale();
}

Models::FloatingCallController::Placement ClientContext::floatingPlacement()
{
    CallServices *services = calls();
    return services ? services->floatingPlacement() : Models::FloatingCallController::Placement();
}

void ClientContext::showError(const QString &text) const
{
    if (CallServices *services = calls())
        services->showError(text);
}

void ClientContext::notify(Notice kind, const QString &title, const QString &text) const
{
    if (kind == Notice::Message) {
        if (CallServices *services = calls())
            services->showMessage(title, text);
        return;
    }
    Utils::showNotification(kind == Notice::Error ? Utils::Error : Utils::Info, text, title, {});
}

void ClientContext::sendEvent(const QString &category, const QString &action) const
{
    if (CallServices *services = calls())
        services->sendEvent(category, action);
}

bool ClientContext::showFile(const QString &path) const
{
    CallServices *services = calls();
    return services && services->showFile(path);
}

void ClientContext::addPreviewSource(QAbstractItemModel *model) const
{
    QQmlEngine *engine = model ? qmlEngine(model) : nullptr;
    if (!engine)
        return;
    if (auto *provider = dynamic_cast<ks::gui::MessagePreviewProvider *>(
            engine->imageProvider(QStringLiteral("preview"))))
        provider->RegisterModel(model);
    // The same model answers for the pictures of its link previews.
    if (auto *provider = dynamic_cast<ks::gui::MessageLinkPreviewProvider *>(
            engine->imageProvider(QStringLiteral("linkPreview"))))
        provider->RegisterModel(model);
}

ClientContext *ClientContext::create(QQmlEngine *, QJSEngine *js)
{
    return SingletonInstance<ClientContext>::create(js, "ClientContext");
}

void ClientContext::provideToQml(ClientContext *context)
{
    SingletonInstance<ClientContext>::set(context);
    Models::ModelContext::provide(context);
}

ClientContext *ClientContext::of(const QObject *object)
{
    if (!object || !qmlEngine(object))
        return nullptr;
    auto *context = qobject_cast<ClientContext *>(Models::ModelContext::of(object));
    if (!context)
        create(nullptr, nullptr); // says that none was given
    return context;
}

void ContextAttached::classBegin()
{
    m_context = ClientContext::of(dynamic_cast<const QObject *>(this));
    beginWithContext(m_context);
}

void ContextAttached::componentComplete()
{
    attachContext(m_context);
}

CallServices *ContextAttached::callsOf(const ClientContext *context)
{
    return context ? context->calls() : nullptr;
}

SettingsContext ContextAttached::settingsOf(const ClientContext *context)
{
    return context ? context->settings() : SettingsContext();
}

} // namespace QmlApp
