#pragma once

#include "libks/addressbook/contactcontext.h"

namespace ks::addressbook::contact {

/// The party of a history row or conversation: one number and name bound to at most one
/// contact, re-bound by its manager whenever the book changes.
class LIBKS_EXPORT HistoryContactContext : public ContactContext
{
    Q_OBJECT

public:
    explicit HistoryContactContext(QSharedPointer<common::contact::IContactContext> plain);
    ~HistoryContactContext() override;

    static QSharedPointer<HistoryContactContext> Create(const QString &number, const QString &name);

    QImage &Avatar(QImage &image) const override;
    /// The contact's avatar, else a blank disc in the colour the number always gets.
    QImage &GetAvatar(QImage &image, bool decorated) const;
    bool HasContact() const override;
    QString DisplayName() const override;
    IContactPtr GetContact() const override;
    IContactList GetContacts() const override;
    int GetContactsCount() const override;

    /// Binds the contact (null: none matches). Staying unmatched is announced once.
    virtual void SetContact(const IContactPtr &contact);

protected:
    /// The context was told that nothing matches and announced it.
    bool IsResolvedEmpty() const;

private:
    IContactPtr m_contact;
    bool m_resolvedEmpty = false;
};

using HistoryContactContextPtr = QSharedPointer<HistoryContactContext>;

} // namespace ks::addressbook::contact
