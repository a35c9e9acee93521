#pragma once

#include <QtCore/QHash>
#include <QtCore/QJsonObject>

#include "libks/addressbook/addressbookbase.h"

namespace ks::chat {
class IYellowPages;
}

namespace ks::addressbook {

/// Asks the online directory who owns a phone number no other book knows, and keeps each
/// answer (also "unknown") per number for the rest of the run.
class LIBKS_EXPORT YellowPagesAddressBook : public AddressBookBase
{
    Q_OBJECT

public:
    YellowPagesAddressBook();
    ~YellowPagesAddressBook() override;

    static IAddressBookPtr Create();

    IContactList GetContacts() const override;
    /// The answer kept for exactly this number text; null when unknown or not answered yet.
    IContactPtr GetContact(const QString &number) const override;
    /// The kept answer for a phone number; without one a look-up starts and the answer comes
    /// later as contactAdded.
    IContactList RequestContacts(const QString &number, const QString &callId) override;
    int GetType() const override;

public slots:
    void SetYellowPages(const QSharedPointer<ks::chat::IYellowPages> &yellowPages);

private:
    void OnContactFound(const QString &number, const QJsonObject &info);
    void OnContactNotFound(const QString &number);
    void OnContactAdded(const IContactPtr &contact, const QString &number);
    void OnContactRemoved(const IContactPtr &contact, const QString &number);

    IContactList m_contacts;
    QHash<QString, IContactPtr> m_cache;
    QSharedPointer<chat::IYellowPages> m_yellowPages;
};

} // namespace ks::addressbook
