#pragma once

#include "libks/addressbook/personalcontact.h"

namespace ks::chat {
class IGuest;
class IPresence;
} // namespace ks::chat

namespace ks::addressbook {

/// The visitor of a customer-inquiry conversation as a contact: name and numbers from the
/// visitor's chat contact, presence, and the channel the visitor came through.
class LIBKS_EXPORT AnonymousContact : public PersonalContact
{
    Q_OBJECT

public:
    explicit AnonymousContact(
        const QSharedPointer<ks::chat::IGuest> &client, QObject *parent = nullptr);
    ~AnonymousContact() override;

    static IContactPtr Create(const QSharedPointer<ks::chat::IGuest> &client);

    QSharedPointer<ks::chat::IGuest> GetClient() const;
    QSharedPointer<ks::chat::IPresence> GetPresence() const;
    QSharedPointer<ks::chat::IContact> GetClientChatContact() const;
    /// The channel's code ("chat", "tg", ...), empty when unknown.
    QString GetSource() const;

    int GetType() const override;
    bool IsChatAvailable() const override;
    QString GetTitle() const override;
    QImage GetAvatar(bool decorated) const override;
    QString GetNote() const override;
    QColor GetAvatarColor() const override;
    int GetStatus() const override;
    QDateTime GetLastSeen() const override;
    IContactNumberPtr CreateAccountNumber() const override;
    IContactNumberPtr GetAccountContactNumber() const override;

private:
    QSharedPointer<ks::chat::IGuest> m_client;
    mutable IContactNumberPtr m_accountNumber;
    mutable QColor m_avatarColor;
};

} // namespace ks::addressbook
