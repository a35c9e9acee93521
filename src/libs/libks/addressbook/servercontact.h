#pragma once

#include <optional>

#include "libks/addressbook/contactbase.h"

namespace ks::chat {
class IAvatar;
class IPresence;
class IUser;
class IVCard;
class IPBXInfo;
} // namespace ks::chat

namespace ks::addressbook {

/// A contact whose data the service owns: read-only over a chat user's card and presence.
/// Derived values are cached and dropped when the source announces a change, before the
/// contact does; the account number stays.
class LIBKS_EXPORT ServerContact : public ContactBase
{
    Q_OBJECT

public:
    explicit ServerContact(QObject *parent = nullptr);
    ~ServerContact() override;

    virtual IContactNumberPtr CreateNumber(
        const QString &number, NumberType type, bool extra) const;
    virtual QSharedPointer<chat::IUser> GetChatUser() const = 0;
    virtual QSharedPointer<chat::IVCard> GetVCard() const;
    QSharedPointer<chat::IPBXInfo> GetPbxInfo() const;
    virtual QSharedPointer<chat::IPresence> GetPresence() const = 0;
    /// Rebinds the avatar picture to the current chat user; it is fetched when first asked for.
    virtual void ResetAvatar();
    virtual void ClearCache();

    IContactPtr Clone() const override;
    int GetType() const override = 0;
    bool IsValid() const override;
    bool IsValid(const IContactPtr &contact) const override;
    QString GetId() const override;
    QString GetTitle() const override;
    QString GetName() const override;
    QString GetAvatarPath() const override;
    QImage GetAvatar(bool decorated) const override;
    bool IsAvatarEmpty() const override;
    QString GetJobTitle() const override;
    int GetFavoriteValue() const override;
    QColor GetAvatarColor() const override;
    QString GetDepartment() const override;
    IContactNumberPtr GetInternalContactNumber() const override;
    QString GetOutgoingNumber() const override;
    int GetStatus() const override;
    QDateTime GetLastSeen() const override;
    IContactNumberPtr CreateAccountNumber() const override;
    IContactNumberPtr GetAccountContactNumber() const override;
    /// The user's account, without making the number until someone asks for it.
    QString GetAccount() const override;
    IContactNumberList GetPhoneNumbers() const override;
    IContactNumberPtr CreateSipId() const override;
    IContactNumberList GetSipIds() const override;
    /// The card's lines ("tel", "fmc", "sip"), in order of their keys, marked extra.
    IContactNumberList GetExtraNumbers() const override;
    IContactNumberPtr CreateEMail() const override;
    IContactNumberList GetEMails() const override;
    bool operator==(const IContact &other) const override;
    IContact &operator=(const IContact &other) override;

    /// The card's further text.
    QString GetExtraText() const;

protected slots:
    /// The chat side's picture changed: rebinds it and announces the change.
    void OnAvatarChanged();

protected:
    /// Passes the changes a chat user or profile announces on as the contact's signals, with
    /// one connection per signal of the source (a book holds thousands of contacts). The
    /// caches go before anybody hears of a change.
    template<typename Source>
    void RelayChanges(Source *source)
    {
        connect(source, &Source::avatarChanged, this, &ServerContact::OnAvatarChanged);
        connect(source, &Source::changed, this, [this] {
            ClearCache();
            emit contactDataUpdated();
            emit contactUpdated();
        });
        connect(source, &Source::statusChanged, this, [this] {
            emit contactStatusUpdated();
            emit contactUpdated();
        });
    }

    /// The picture object the avatar is read from; the user's by default.
    virtual QSharedPointer<chat::IAvatar> GetAvatarObject() const;

private:
    QSharedPointer<chat::IAvatar> m_avatar;
    mutable bool m_avatarAsked = false;
    mutable IContactNumberPtr m_accountNumber;
    // Read once until the source changes, also when empty: a sort asks per comparison.
    mutable std::optional<IContactNumberPtr> m_internalNumber;
    mutable std::optional<IContactNumberList> m_extraNumbers;
    mutable std::optional<IContactNumberList> m_sipIds;
    mutable std::optional<IContactNumberList> m_emails;
    mutable std::optional<IContactNumberList> m_phoneNumbers;
    mutable std::optional<QString> m_title;
};

} // namespace ks::addressbook
