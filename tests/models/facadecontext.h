#pragma once

// The running client as the glue facade reads it: the test sets what it hands out and reads
// back the notices and storage starts it was asked for. Every other service is absent.

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

#include <functional>

#include "kschat/isession.h"
#include "models/base/modelcontext.h"
#include "vpbx/ivpbx.h"

namespace modeltest {

/// Meeting links that open nothing.
class NoVideoLinks final : public Models::VideoLinks
{
public:
    void openVideoLink(const QString &) override { }
    void openChatVideoLink(const QString &, const QString &, bool) override { }
    QString joinHost() const override { return {}; }
    QString webSite() const override { return {}; }
};

class FacadeContext : public Models::ModelContext
{
public:
    /// Connects the test's sign-in (any object with the sign-in's signals) to the facade.
    std::function<void(Glue::Facade &facade)> follow;
    ks::chat::ISessionPtr session;
    QSharedPointer<ks::vpbx::IVPBX> vpbxClient;
    bool loggedIn = false;
    bool chatRegistered = false;
    /// The error notices shown, title and text at the same index.
    mutable QStringList errorTitles;
    mutable QStringList errorTexts;
    /// The storage threads handed to the client's SQL storage.
    mutable QList<QThread *> storageStarts;

    void followSignIn(Glue::Facade &facade) const override
    {
        if (follow)
            follow(facade);
    }
    QSharedPointer<ks::chat::ISession> chatSession() const override { return session; }
    QSharedPointer<ks::vpbx::IVPBX> vpbx() const override { return vpbxClient; }
    bool isChatRegistered() const override { return chatRegistered; }
    bool isLoggedIn() const override { return loggedIn; }
    void showTitledError(const QString &title, const QString &text) const override
    {
        errorTitles << title;
        errorTexts << text;
    }
    void startStorage(QThread *thread) const override { storageStarts << thread; }

    ks::phone::IPhone *phone() const override { return nullptr; }
    ks::login::Login *login() const override { return nullptr; }
    QString voiceMessagesFolder() const override { return {}; }
    Glue::UiGlue *ui() const override { return nullptr; }
    Glue::CallGlue *callGlue() const override { return nullptr; }
    ks::addressbook::AddressBookManager *addressBook() const override { return nullptr; }
    ks::gui::callcard::CallCardManager *callCards() const override { return nullptr; }
    ks::gui::addressbook::ContactCardManager *contactCards() const override { return nullptr; }
    ks::gui::calllog::CallLogWidgetManager *callLog() const override { return nullptr; }
    ks::gui::history::BaseConversationsManager *conversations() const override { return nullptr; }
    ks::gui::history::BaseConversationsManager *treatments() const override { return nullptr; }
    ChatApi::ApiEnvironment *apiEnvironment() const override { return nullptr; }
    ks::settings::MediaSettings *media() const override { return nullptr; }
    ks::settings::CDeviceManager *devices() const override { return nullptr; }
    ProfileSettings *profile() const override { return nullptr; }
    Models::VideoLinks &videoLinks() const override { return m_links; }
    ks::webpreview::WebPagePreviewManager *linkPreviews() const override { return nullptr; }
    bool isCatalogueEmoji(const QString &) const override { return false; }
    Models::SoundPlayer *newSoundPlayer(QObject *) const override { return nullptr; }
    QLocale locale() const override { return QLocale::c(); }
    Models::FloatingCallController::Placement floatingPlacement() override { return {}; }
    void showError(const QString &) const override { }
    void notify(Notice, const QString &, const QString &) const override { }
    void sendEvent(const QString &, const QString &) const override { }
    bool showFile(const QString &) const override { return false; }
    void addPreviewSource(QAbstractItemModel *) const override { }

private:
    mutable NoVideoLinks m_links;
};

} // namespace modeltest
