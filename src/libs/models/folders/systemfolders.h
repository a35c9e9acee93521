#pragma once

#include <memory>

#include "models/folders/folder.h"

namespace ks {

/// Chats with unread messages, and the open chat until another one is opened.
class UnreadChatsFolder : public SystemFolder
{
public:
    using SystemFolder::SystemFolder;
    void setCurrentConversation(const QString &account) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString currentConversation;
};

class PinnedChatsFolder : public SystemFolder
{
public:
    using SystemFolder::SystemFolder;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

/// One-to-one chats: neither system chats, groups nor channels.
class PrivateChatsFolder : public SystemFolder
{
public:
    using SystemFolder::SystemFolder;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

class GroupChatsFolder : public SystemFolder
{
public:
    using SystemFolder::SystemFolder;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

class ChannelChatsFolder : public SystemFolder
{
public:
    using SystemFolder::SystemFolder;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
};

/// The folder object for a service record: one of the built-in folders for their fixed ids,
/// a user folder otherwise. No source model is set.
std::unique_ptr<Folder> CreateFolderModel(const chat::api::FolderInfo &record);

/// The built-in folders' fixed ids.
bool IsBuiltInFolderId(const QString &id);

} // namespace ks
