#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <memory>

#include "kschat/types.h"

namespace Models {
class ConversationListSortFilterProxyModel;
}

namespace ks {
class ChatsFoldersVM;
class Folder;
class FoldersSettingsVM;
class ReactiveListViewModel;
class UserFolders;
} // namespace ks

namespace standins {

class DemoChatProfile;

/// Dana's chat folders on the simulated chat service, for the folder pages' scenes and tests:
/// her chats and her folder "Работа", the main chat list over her session, her folders as the
/// service keeps them, and the folder requests the pages sent. Dana is a person of her own, so
/// alice's chats and their pictures stay as they are.
class DemoFolders : public QObject
{
    Q_OBJECT

public:
    explicit DemoFolders(DemoChatProfile *profile, QObject *parent = nullptr);
    ~DemoFolders() override;

    /// Signs Dana in once and follows her folders; true once they are all in her list.
    Q_INVOKABLE bool start();
    /// The settings' view model over her folders, owned here; the one made before goes.
    Q_INVOKABLE ks::FoldersSettingsVM *makeSettings();
    /// Her folder of that name; null without one.
    Q_INVOKABLE ks::Folder *folder(const QString &name) const;
    /// Makes a folder of hers on the service; true once it is in her list.
    Q_INVOKABLE bool addFolder(const QString &name);
    /// The folder requests sent since the last call, as "<request> <name or count>".
    Q_INVOKABLE QStringList takeRequests();
    /// Her folder tabs as the chats tab shows them: "Все" first, then her folders.
    Q_INVOKABLE ks::ReactiveListViewModel *tabs();
    /// A message of `sender` in each chat of `chats` she has read; true once they are all
    /// unread and her folders count them.
    Q_INVOKABLE bool receive(const QStringList &chats, const QString &sender);

private:
    class Client;

    bool signIn();

    DemoChatProfile *m_profile;
    QTemporaryDir m_cache;
    ks::chat::ISessionPtr m_session;
    std::unique_ptr<Models::ConversationListSortFilterProxyModel> m_list;
    std::unique_ptr<Client> m_client;
    std::unique_ptr<ks::UserFolders> m_folders;
    QPointer<ks::FoldersSettingsVM> m_settings;
    std::unique_ptr<ks::ChatsFoldersVM> m_tabs;
};

} // namespace standins
