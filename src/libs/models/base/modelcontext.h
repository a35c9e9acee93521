#pragma once

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtQml/QQmlParserStatus>

#include <functional>

#include "libks/app/servicesfwd.h"
#include "models/calls/floatingcallcontroller.h"

class QAbstractItemModel;
class QThread;

namespace Glue {
class CallGlue;
class Facade;
class UiGlue;
} // namespace Glue

namespace Models {

class ConversationListSortFilterProxyModel;

/// The video meetings as the models see them: links open in the meeting window.
class VideoLinks
{
public:
    virtual ~VideoLinks() = default;
    virtual void openVideoLink(const QString &link) = 0;
    /// Opens a chat's meeting with the chat's parameters, as its initiator or not.
    virtual void openChatVideoLink(const QString &link, const QString &account, bool initiator) = 0;
    /// The meeting service's join address; empty when unknown.
    virtual QString joinHost() const = 0;
    /// The company's web site; empty when unknown.
    virtual QString webSite() const = 0;
};

/// Sound files on the client's one shared player: starting one stops what played before.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void play(const QString &path) = 0;
    virtual void stop() = 0;

signals:
    /// The shared player stopped, whoever started or stopped it.
    void stopped();
};

/// The running client as the models that pages make see it. The client's context implements
/// it over its service hub; each model takes what it needs from it in its own source. The
/// getters are asked at each use, since the hub makes its controllers late; each one that
/// returns a pointer may be null.
class ModelContext : public QObject
{
    Q_OBJECT

public:
    /// Message: a plain notice with the text cut to its notice's length.
    enum class Notice { Info, Error, Message };

    using QObject::QObject;
    ~ModelContext() override;

    virtual ks::phone::IPhone *phone() const = 0;
    virtual ks::login::Login *login() const = 0;
    /// The signed-in chat session: the login's, else one given without a login (the demo).
    virtual QSharedPointer<ks::chat::ISession> chatSession() const = 0;
    /// Where the chat keeps voice messages; empty without a chat session.
    virtual QString voiceMessagesFolder() const = 0;
    /// The main window's state; none outside the client's window.
    virtual Glue::UiGlue *ui() const = 0;
    virtual Glue::CallGlue *callGlue() const = 0;
    virtual ks::addressbook::AddressBookManager *addressBook() const = 0;
    virtual ks::gui::callcard::CallCardManager *callCards() const = 0;
    virtual ks::gui::addressbook::ContactCardManager *contactCards() const = 0;
    virtual ks::gui::calllog::CallLogWidgetManager *callLog() const = 0;
    /// The chat tab's conversation controller.
    virtual ks::gui::history::BaseConversationsManager *conversations() const = 0;
    /// The customer-inquiries tab's conversation controller.
    virtual ks::gui::history::BaseConversationsManager *treatments() const = 0;
    /// What the web API clients of the chat search follow.
    virtual ChatApi::ApiEnvironment *apiEnvironment() const = 0;
    /// The devices in use and the list of devices; made at sign-in.
    virtual ks::settings::MediaSettings *media() const = 0;
    virtual ks::settings::CDeviceManager *devices() const = 0;
    /// The signed-in profile's settings.
    virtual ProfileSettings *profile() const = 0;
    /// The meeting links; always there, unlike the services above.
    virtual VideoLinks &videoLinks() const = 0;
    /// The client's link preview service.
    virtual ks::webpreview::WebPagePreviewManager *linkPreviews() const = 0;
    /// The text is exactly one emoji of the client's catalogue.
    virtual bool isCatalogueEmoji(const QString &text) const = 0;
    /// A new player of sound files, owned by `owner`.
    virtual SoundPlayer *newSoundPlayer(QObject *owner) const = 0;
    /// The application's locale, that dates are shown in.
    virtual QLocale locale() const = 0;
    /// The placement shared by every floating call window of the client.
    virtual FloatingCallController::Placement floatingPlacement() = 0;
    /// An in-app error notice.
    virtual void showError(const QString &text) const = 0;
    /// An in-app notice with a title.
    virtual void notify(Notice kind, const QString &title, const QString &text) const = 0;
    /// An analytics event (category, action).
    virtual void sendEvent(const QString &category, const QString &action) const = 0;
    /// Shows a file or folder in the file manager; false when that could not start.
    virtual bool showFile(const QString &path) const = 0;
    /// The picture and link preview pictures of the engine that made `model` also look for
    /// messages in it (a ks::chat::IPreviewMessageModel); entries go with the model.
    virtual void addPreviewSource(QAbstractItemModel *model) const = 0;

    // What the glue facade reads; a context without a sign-in keeps these defaults (nothing
    // to follow, no session, nothing shown).
    /// Connects the sign-in's signals to `facade`; called once, by its constructor.
    virtual void followSignIn(Glue::Facade &facade) const;
    /// The signed-in virtual-PBX client; null while there is none.
    virtual QSharedPointer<ks::vpbx::IVPBX> vpbx() const;
    virtual bool isChatRegistered() const;
    /// The SIP, chat and virtual-PBX sign-ins are all registered.
    virtual bool isLoggedIn() const;
    /// An in-app error notice with a title.
    virtual void showTitledError(const QString &title, const QString &text) const;
    /// An in-app information notice; `onClicked` runs when the user clicks it.
    virtual void showInfo(
        const QString &title, const QString &text, std::function<void()> onClicked) const;
    /// Hands the chat library's storage thread to the client's SQL storage.
    virtual void startStorage(QThread *thread) const;
    /// A new main chat list (it follows the chat sign-in itself) owned by `parent`; null
    /// while the client cannot make one.
    virtual ConversationListSortFilterProxyModel *newMainChatList(QObject *parent) const;

    /// The context the objects of every QML engine work on; null clears it, and so does its
    /// deletion. GUI thread only, like the engines.
    static void provide(ModelContext *context);
    /// The context of the engine `object` was made by; null outside QML or without one.
    static ModelContext *of(const QObject *object);

private:
    static QPointer<ModelContext> &provided();
};

/// A model that pages make: the one place it reaches its engine's context. The context is
/// looked up when QML begins the object and handed to attachContext once QML has set it up
/// (null outside a client's engine). Models made in C++ are given their sources instead.
class ContextAttached : public QQmlParserStatus
{
public:
    void classBegin() final;
    void componentComplete() final;

protected:
    virtual void attachContext(ModelContext *context) = 0;

private:
    QPointer<ModelContext> m_context;
};

} // namespace Models
