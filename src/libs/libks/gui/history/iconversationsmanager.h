#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

#include "kschat/types.h"
#include "libks/addressbook/icontact.h"
#include "libks/libks_export.h"

namespace ks::gui::history {

/// What the contact pages ask of the conversations manager: open a chat, an SMS or a fax
/// with someone, mute a conversation, open a number's history, remove a contact's history
/// and ask a conversation for its video-meeting link.
class LIBKS_EXPORT IConversationsManager
{
public:
    virtual ~IConversationsManager() = default;

    /// Opens the chat with the account.
    virtual void SendChatMessage(const QString &account) = 0;
    virtual void SendSms(const QString &number, const QString &account) = 0;
    virtual void SendFax(const QString &number, const QString &account) = 0;
    virtual void SetMute(const ks::chat::IConversationPtr &conversation, bool mute) = 0;
    /// Opens the history of the number.
    virtual void Activate(const ks::addressbook::IContactNumberPtr &number) = 0;
    virtual void RemoveHistory(const ks::addressbook::IContactPtr &contact) = 0;
    /// The contact's numbers that have a history.
    virtual ks::addressbook::IContactNumberList GetHistoryNumbers(
        const ks::addressbook::IContactPtr &contact) const = 0;
    /// The answer comes as the conversation's vcsLinkCreated or vcsLinkCreationFailed.
    virtual void CreateVcsLinkForConversation(const ks::chat::IConversationPtr &conversation) = 0;
};

using IConversationsManagerPtr = std::shared_ptr<IConversationsManager>;

/// Reaches the conversations manager that the function gives at each call (the chat tab's,
/// which may come later or go first); does nothing while there is none.
class LIBKS_EXPORT ConversationsManagerLink : public IConversationsManager
{
public:
    explicit ConversationsManagerLink(std::function<IConversationsManager *()> manager);

    void SendChatMessage(const QString &account) override;
    void SendSms(const QString &number, const QString &account) override;
    void SendFax(const QString &number, const QString &account) override;
    void SetMute(const ks::chat::IConversationPtr &conversation, bool mute) override;
    void Activate(const ks::addressbook::IContactNumberPtr &number) override;
    void RemoveHistory(const ks::addressbook::IContactPtr &contact) override;
    ks::addressbook::IContactNumberList GetHistoryNumbers(
        const ks::addressbook::IContactPtr &contact) const override;
    void CreateVcsLinkForConversation(const ks::chat::IConversationPtr &conversation) override;

private:
    std::function<IConversationsManager *()> m_manager;
};

} // namespace ks::gui::history
