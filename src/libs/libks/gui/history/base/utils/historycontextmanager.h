#pragma once

#include <functional>

// The chat's contact contexts: one per conversation, message author and number, bound to
// address-book contacts by the history context manager of the address book.

#include <QtCore/QSharedPointer>

#include <memory>

#include "kschat/types.h"
#include "libks/addressbook/avatarwrapperbase.h"
#include "libks/addressbook/historycontactcontextmanager.h"
#include "libks/libks_export.h"

namespace ks::gui::history {

/// A bare number or chat account; "conf:" in front marks a conference room's number.
class LIBKS_EXPORT NumberContactContext : public ks::addressbook::contact::HistoryContactContext
{
    Q_OBJECT

public:
    NumberContactContext(QSharedPointer<common::contact::IContactContext> plain, bool room);
    ~NumberContactContext() override;

    /// "Контакт удален", "Комната удалена" or "Номер не определен" where nothing else names it.
    QString DisplayName() const override;
    bool IsRoom() const { return m_room; }

private:
    bool m_room = false;
};

/// A conversation's own picture: the uploaded one, else a group's picture; empty for a
/// channel or a one-to-one chat without one (their contexts choose).
class LIBKS_EXPORT ConversationAvatarWrapper : public ks::addressbook::AvatarWrapperBase
{
    Q_OBJECT

public:
    ConversationAvatarWrapper();
    ~ConversationAvatarWrapper() override;

    void SetConversation(const ks::chat::IConversationPtr &conversation);
    QImage &GetAvatar(QImage &image) override;
    bool IsEmpty() const override;

public slots:
    /// Uploads or removes the group's or channel's picture (owners and admins).
    bool SetAvatar(const QString &path) override;
    bool RemoveAvatar() override;
    bool CancelAvatar() override;

protected:
    QString Name() const override;
    QSharedPointer<ks::chat::IAvatar> ChatAvatar() const override;

private:
    ks::chat::IConversationPtr m_conversation;
};

/// A whole conversation: a group or channel by its topic, the system and favourites
/// conversations by fixed names, a customer inquiry by its guest, a one-to-one chat by its
/// partner's contact.
class LIBKS_EXPORT ConversationContactContext : public NumberContactContext
{
    Q_OBJECT

public:
    explicit ConversationContactContext(QSharedPointer<common::contact::IContactContext> plain);
    ~ConversationContactContext() override;

    bool HasContact() const override;
    QString DisplayName() const override;
    /// Fixed pictures of the system and favourites conversations, a channel's or group's own
    /// picture, else the bound contact's, else the conversation's fallback picture.
    QImage &Avatar(QImage &image) const override;
    /// A customer inquiry keeps its guest: other contacts are not bound to it.
    void SetContact(const ks::addressbook::IContactPtr &contact) override;

    ks::chat::IConversationPtr GetConversation() const { return m_conversation; }
    void SetConversation(const ks::chat::IConversationPtr &conversation);
    ConversationAvatarWrapper *GetAvatarWrapper() const { return m_avatar.get(); }

protected slots:
    /// Binds the guest of a customer inquiry as an anonymous contact.
    void UpdateAnonymousContact();

private:
    ks::chat::IConversationPtr m_conversation;
    std::unique_ptr<ConversationAvatarWrapper> m_avatar;
};

using NumberContactContextPtr = QSharedPointer<NumberContactContext>;
using ConversationContactContextPtr = QSharedPointer<ConversationContactContext>;

/// The context of a number; "conf:" (every occurrence removed) marks a room.
LIBKS_EXPORT NumberContactContextPtr CreateNumberContactContext(const QString &number);
LIBKS_EXPORT ConversationContactContextPtr CreateConversationContactContext(
    const ks::chat::IConversationPtr &conversation);
/// The same under another number: a one-to-one chat is known by its partner's account.
LIBKS_EXPORT ConversationContactContextPtr CreateConversationContactContext(
    const ks::chat::IConversationPtr &conversation, const QString &number);

/// Hands out one context per conversation, message author and number, reusing a registered
/// one and rebinding it to a newer object of the same conversation.
class LIBKS_EXPORT HistoryContextManager
    : public ks::addressbook::contact::HistoryContactContextManager
{
    Q_OBJECT

public:
    using HistoryContactContextManager::HistoryContactContextManager;
    ~HistoryContextManager() override;

    /// The author's context; conversation may be null (then the message's own is looked up
    /// in session, which may be null too).
    virtual ks::addressbook::contact::HistoryContactContextPtr GetMessageContext(
        const ks::chat::IMessagePtr &message, ks::chat::IConversationPtr conversation,
        const ks::chat::ISessionPtr &session);
    virtual ConversationContactContextPtr GetConversationContext(
        const ks::chat::IConversationPtr &conversation);
    virtual ks::addressbook::contact::HistoryContactContextPtr GetNumberContext(
        const QString &number);

    /// The user's own chat account, which tells a one-to-one chat's partner from the user.
    void SetOwnAccount(std::function<QString()> ownAccount)
    {
        m_ownAccount = std::move(ownAccount);
    }

private:
    /// The other member of a one-to-one chat; empty for other chats or while unknown.
    QString PartnerAccount(const ks::chat::IConversationPtr &conversation) const;

    std::function<QString()> m_ownAccount;
};

} // namespace ks::gui::history
