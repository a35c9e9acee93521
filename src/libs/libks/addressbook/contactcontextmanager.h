#pragma once

#include <QtCore/QPointer>

#include "libks/addressbook/contactcontext.h"
#include "libks/addressbook/iaddressbook.h"

namespace ks::addressbook::contact {

/// Keeps the contexts of running calls matched against one book: every change of the book
/// matches them all again.
class LIBKS_EXPORT ContactContextManager : public QObject
{
    Q_OBJECT

public:
    explicit ContactContextManager(QObject *parent = nullptr);
    ~ContactContextManager() override;

    /// Null is accepted: the contexts then end up without contacts.
    void SetAddressBook(IAddressBook *book);
    /// A context over the call's plain context, matched at once; null for a null one.
    QSharedPointer<ContactContext> CreateContext(
        const QSharedPointer<common::contact::IContactContext> &plain, const QString &callId);
    void RemoveContext(const IAddressBookContactContextPtr &context);
    int GetContextCount() const;

public slots:
    void AddContext(const ks::addressbook::contact::IAddressBookContactContextPtr &context);
    void UpdateContacts();
    ks::addressbook::IContactList GetContacts() const;
    void SetContacts(const ks::addressbook::IContactList &contacts);

private:
    QPointer<IAddressBook> m_book;
    QList<QSharedPointer<ContactContext>> m_contexts;
};

} // namespace ks::addressbook::contact
