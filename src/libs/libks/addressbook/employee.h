#pragma once

#include "libks/addressbook/servercontact.h"

namespace ks::addressbook {

/// A user of the subscriber's company, as the chat service knows the user.
class LIBKS_EXPORT Employee : public ServerContact
{
    Q_OBJECT

public:
    explicit Employee(const QSharedPointer<chat::IUser> &user, QObject *parent = nullptr);
    ~Employee() override;

    static IContactPtr Create(const QSharedPointer<chat::IUser> &user);

    int GetType() const override;
    bool IsChatAvailable() const override;
    bool IsFavorite() const override;
    /// Sends the mark to the service; false when there is no user or the mark cannot be sent.
    bool SetFavorite(bool favorite) override;
    bool IsDeleted() const override;
    /// The internal number first, then the card's numbers.
    IContactNumberList GetPhoneNumbers() const override;
    QSharedPointer<chat::IUser> GetChatUser() const override;
    QSharedPointer<chat::IPresence> GetPresence() const override;

private:
    QSharedPointer<chat::IUser> m_user;
};

} // namespace ks::addressbook
