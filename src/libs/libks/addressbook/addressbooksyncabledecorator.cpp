#include "libks/addressbook/addressbooksyncabledecorator.h"

#include <QtCore/QTimer>

namespace ks::addressbook {

namespace {

constexpr int kBookSyncDelayMs = 300;

} // namespace

AddressBookSyncableDecorator::AddressBookSyncableDecorator(const IAddressBookPtr &book)
    : m_book(book)
    , m_syncTimer(new QTimer(this))
{
    m_syncTimer->setSingleShot(true);
    m_syncTimer->setInterval(kBookSyncDelayMs);
    connect(m_syncTimer, &QTimer::timeout, this, &AddressBookSyncableDecorator::Sync);
    if (!m_book)
        return;
    const IAddressBook *inner = m_book.data();
    connect(inner, &IAddressBook::contactsRemoved, this,
        &AddressBookSyncableDecorator::OnContactsRemoved);
    connect(
        inner, &IAddressBook::contactsAdded, this, &AddressBookSyncableDecorator::OnContactsAdded);
    connect(inner, &IAddressBook::contactsUpdated, this,
        &AddressBookSyncableDecorator::OnContactsUpdated);
    connect(inner, &IAddressBook::contactAdded, this,
        [this](const IContactPtr &contact) { OnContactsAdded({ contact }); });
    connect(inner, &IAddressBook::contactRemoved, this,
        [this](const IContactPtr &contact) { OnContactsRemoved({ contact }); });
    connect(inner, &IAddressBook::contactUpdated, this,
        [this](const IContactPtr &contact) { OnContactsUpdated({ contact }); });
    connect(inner, &IAddressBook::favoriteChanged, this, [this] {
        m_favoritesChanged = true;
        RestartSyncTimer();
    });
    // Failures and the end of an edit are passed on at once, outside the batches.
    connect(inner, &IAddressBook::contactAddFailed, this, &IAddressBook::contactAddFailed);
    connect(inner, &IAddressBook::contactRemoveFailed, this, &IAddressBook::contactRemoveFailed);
    connect(inner, &IAddressBook::contactUpdateFailed, this, &IAddressBook::contactUpdateFailed);
    connect(inner, &IAddressBook::stopEditContact, this, &IAddressBook::stopEditContact);
    connect(inner, &IAddressBook::stopCreateContact, this, &IAddressBook::stopCreateContact);
}

AddressBookSyncableDecorator::~AddressBookSyncableDecorator()
{
    m_syncTimer->stop();
}

IContactPtr AddressBookSyncableDecorator::CreateContact()
{
    return m_book ? m_book->CreateContact() : IContactPtr();
}

IContactList AddressBookSyncableDecorator::GetContacts() const
{
    return m_book ? m_book->GetContacts() : IContactList();
}

int AddressBookSyncableDecorator::GetContactsCount() const
{
    return m_book ? m_book->GetContactsCount() : 0;
}

IContactList AddressBookSyncableDecorator::GetFavoriteContacts() const
{
    return m_book ? m_book->GetFavoriteContacts() : IContactList();
}

int AddressBookSyncableDecorator::GetFavoriteContactsCount() const
{
    return m_book ? m_book->GetFavoriteContactsCount() : 0;
}

IContactPtr AddressBookSyncableDecorator::GetContact(const QString &id) const
{
    return m_book ? m_book->GetContact(id) : IContactPtr();
}

IContactList AddressBookSyncableDecorator::RequestContacts(
    const QString &number, const QString &callId)
{
    return m_book ? m_book->RequestContacts(number, callId) : IContactList();
}

IContactList AddressBookSyncableDecorator::RequestContactsForNumbers(const QStringList &numbers)
{
    return m_book ? m_book->RequestContactsForNumbers(numbers) : IContactList();
}

int AddressBookSyncableDecorator::GetType() const
{
    return ComposedBook;
}

bool AddressBookSyncableDecorator::AddContact(const IContactPtr &contact)
{
    return m_book && m_book->AddContact(contact);
}

bool AddressBookSyncableDecorator::AddContacts(
    const IContactList &contacts, IContactList &contactsAdded)
{
    return m_book && m_book->AddContacts(contacts, contactsAdded);
}

bool AddressBookSyncableDecorator::RemoveContact(const IContactPtr &contact)
{
    return m_book && m_book->RemoveContact(contact);
}

bool AddressBookSyncableDecorator::RemoveContacts(
    const IContactList &contacts, IContactList &contactsRemoved)
{
    return m_book && m_book->RemoveContacts(contacts, contactsRemoved);
}

bool AddressBookSyncableDecorator::RemoveContacts()
{
    return m_book && m_book->RemoveContacts();
}

bool AddressBookSyncableDecorator::SetFavoriteContacts(const IContactList &favorite)
{
    return m_book && m_book->SetFavoriteContacts(favorite);
}

void AddressBookSyncableDecorator::OnContactsAdded(const IContactList &contacts)
{
    for (const auto &contact : contacts)
        m_added.Append(contact);
    RestartSyncTimer();
}

void AddressBookSyncableDecorator::OnContactsRemoved(const IContactList &contacts)
{
    for (const auto &contact : contacts) {
        // Added and removed within one batch: nothing to announce.
        if (m_added.Remove(contact))
            continue;
        m_updated.Remove(contact);
        m_removed.Append(contact);
    }
    RestartSyncTimer();
}

void AddressBookSyncableDecorator::OnContactsUpdated(const IContactList &contacts)
{
    for (const auto &contact : contacts) {
        if (!m_removed.Contains(contact) && !m_added.Contains(contact))
            m_updated.Append(contact);
    }
    RestartSyncTimer();
}

void AddressBookSyncableDecorator::RestartSyncTimer()
{
    m_syncTimer->start();
}

void AddressBookSyncableDecorator::Sync()
{
    m_syncTimer->stop();
    const IContactList removed = m_removed.List();
    const IContactList added = m_added.List();
    const IContactList updated = m_updated.List();
    const bool favorites = m_favoritesChanged;
    // Cleared before emitting: a receiver may change the book again.
    m_removed.Clear();
    m_added.Clear();
    m_updated.Clear();
    m_favoritesChanged = false;
    if (removed.size() == 1)
        emit contactRemoved(removed.constFirst());
    else if (!removed.isEmpty())
        emit contactsRemoved(removed);
    if (added.size() == 1)
        emit contactAdded(added.constFirst());
    else if (!added.isEmpty())
        emit contactsAdded(added);
    if (updated.size() == 1)
        emit contactUpdated(updated.constFirst());
    else if (!updated.isEmpty())
        emit contactsUpdated(updated);
    if (favorites)
        emit favoriteChanged(GetFavoriteContacts());
}

} // namespace ks::addressbook
