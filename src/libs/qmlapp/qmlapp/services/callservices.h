#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

#include "libks/app/servicesfwd.h"
#include "models/calls/floatingcallcontroller.h"

class InteractionIncubator;
class VideoCallManager;
class QMediaPlayer;

namespace Glue {
class CallGlue;
class UiGlue;
} // namespace Glue

namespace QmlApp {

/// What the call pages' objects (the interaction gateway, the call handler, the balance)
/// are given of the running client. Every member may be empty: the objects then skip what
/// needs it. The getters are asked at each use, since the hub makes its controllers late.
/// QML pages make those objects themselves; they take this object from the client context
/// (ClientContext).
class CallServices : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        std::function<ks::phone::IPhone *()> phone;
        std::function<ks::gui::callcard::CallCardManager *()> callCards;
        std::function<ks::gui::addressbook::ContactCardManager *()> contactCards;
        std::function<ks::addressbook::AddressBookManager *()> addressBook;
        std::function<ks::gui::calllog::CallLogWidgetManager *()> callLog;
        /// The chat tab's conversation controller (chats, SMS, faxes, forwards).
        std::function<ks::gui::history::BaseConversationsManager *()> conversations;
        /// The customer-inquiries tab's conversation controller (take-over, selection).
        std::function<ks::gui::history::BaseConversationsManager *()> treatments;
        std::function<ks::login::Login *()> login;
        /// The chat session where there is no login object to ask (the demo's own); the
        /// login's session comes first.
        std::function<QSharedPointer<ks::chat::ISession>()> chatSession;
        /// An analytics event (category, action, label).
        std::function<void(const QString &, const QString &, const QString &)> sendEvent;
        /// An in-app error notice.
        std::function<void(const QString &text)> showError;
        /// Opens a web page in the system's browser.
        std::function<void(const QUrl &url)> openUrl;
        /// Starts a program detached with an argument list (no shell); false when it did not
        /// start.
        std::function<bool(const QString &program, const QStringList &arguments)> startDetached;
        /// Finds a program on PATH; empty when there is none.
        std::function<QString(const QString &program)> findProgram;
        /// The chosen microphone's level meter; null without a microphone.
        std::function<QSharedPointer<ks::phone::IPeekMeter>()> microphoneMeter;
        /// A microphone is chosen and it is a real device.
        std::function<bool()> hasMicrophone;
        /// Makes the personal-account link resolver over a virtual-PBX session.
        std::function<QSharedPointer<ks::vpbx::IPersonalAccountUrlResolver>(
            const QSharedPointer<ks::vpbx::IVPBX> &session)>
            makeResolver;
        /// The devices in use and the list of devices; made at sign-in.
        std::function<ks::settings::MediaSettings *()> media;
        std::function<ks::settings::CDeviceManager *()> devices;
        /// The signed-in profile's settings (the floating windows' place, "ActivateCall").
        std::function<ProfileSettings *()> profile;
        /// The video-call manager; null without one.
        std::function<VideoCallManager *()> videoCalls;
        /// The link preview service; null without one (no previews).
        std::function<ks::webpreview::WebPagePreviewManager *()> webPreviews;
        /// Shows a file in the system's file manager; false when that could not start.
        std::function<bool(const QString &path)> showFile;
        /// The client's one media player; made by this object on first use when not given.
        std::function<QMediaPlayer *()> mediaPlayer;
        /// An in-app warning notice, and an information notice with a title.
        std::function<void(const QString &text)> showWarning;
        std::function<void(const QString &title, const QString &text)> showMessage;
        /// Where the chat keeps voice messages; the signed-in chat session's when not given.
        std::function<QString()> voiceMessagesFolder;
        Glue::CallGlue *callGlue = nullptr;
        /// The main window's state (active, page shown); none outside the client's window.
        Glue::UiGlue *uiGlue = nullptr;
        /// Where interactors run; the process's incubator when null.
        InteractionIncubator *incubator = nullptr;
    };

    explicit CallServices(Parts parts, QObject *parent = nullptr);
    ~CallServices() override;

    /// The parts of a running client over its hub: each getter reads the hub afresh. Links
    /// open in the system's browser; programs start through QProcess.
    static Parts HubParts(ks::Services *hub);

    const Parts &parts() const { return m_parts; }

    ks::phone::IPhone *phone() const;
    ks::gui::callcard::CallCardManager *callCards() const;
    ks::gui::addressbook::ContactCardManager *contactCards() const;
    ks::addressbook::AddressBookManager *addressBook() const;
    ks::gui::calllog::CallLogWidgetManager *callLog() const;
    ks::gui::history::BaseConversationsManager *conversations() const;
    ks::gui::history::BaseConversationsManager *treatments() const;
    ks::login::Login *login() const;
    /// The signed-in chat session; null without one.
    QSharedPointer<ks::chat::ISession> chatSession() const;
    void sendEvent(const QString &category, const QString &action, const QString &label = {}) const;
    void showError(const QString &text) const;
    /// Opens the link when it is an https one; anything else is refused with a log line.
    void openUrl(const QUrl &url) const;
    VideoCallManager *videoCalls() const;
    ks::webpreview::WebPagePreviewManager *webPreviews() const;
    ks::settings::MediaSettings *media() const;
    ProfileSettings *profileSettings() const { return Profile(); }
    bool showFile(const QString &path) const;
    void showWarning(const QString &text) const;
    void showMessage(const QString &title, const QString &text) const;
    /// Empty without a chat session.
    QString voiceMessagesFolder() const;
    /// The media player every audio player of the client drives, so that one sound stops
    /// another; with an output on the system's default device.
    QMediaPlayer *mediaPlayer();
    /// The placement of the floating call windows, shared by every call list of the client
    /// so that the windows stack and remember their place together.
    Models::FloatingCallController::Placement floatingPlacement();

signals:
    /// The microphone choice or the list of devices changed.
    void microphoneChanged();

private:
    ProfileSettings *Profile() const;

    Parts m_parts;
    std::unique_ptr<ks::gui::callcard::FloatingWidgetDisposer> m_firstPlacement;
    std::unique_ptr<ks::gui::callcard::FloatingWidgetDisposer> m_secondPlacement;
    QMediaPlayer *m_mediaPlayer = nullptr;
};

} // namespace QmlApp
