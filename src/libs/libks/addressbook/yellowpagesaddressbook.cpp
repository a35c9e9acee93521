/*
 * Tells who owns a phone number from answers cached by number text, and asks the directory only
 * for a number without one. RequestContacts returns what is kept or starts a look-up; the
 * directory's found and notFound signals later fill the cache and the contact list. A null entry
 * in the cache is an answer too: it stands for a number without a known owner and never reaches
 * the list.
 */
#include "libks/addressbook/yellowpagesaddressbook.h"

#include "kschat/iyellowpages.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/addressbook/yellowpagescontact.h"

namespace ks::addressbook {

YellowPagesAddressBook::YellowPagesAddressBook() = default;

YellowPagesAddressBook::~YellowPagesAddressBook() = default;

IAddressBookPtr YellowPagesAddressBook::Create()
{
    return IAddressBookPtr(new YellowPagesAddressBook);
}

IContactList YellowPagesAddressBook::GetContacts() const
{
    return m_contacts;
}

IContactPtr YellowPagesAddressBook::GetContact(const QString &number) const
{
    return m_cache.value(number);
}

IContactList YellowPagesAddressBook::RequestContacts(const QString &number, const QString &)
{
    if (!IsPhoneNumber(number))
        return {};
    // Uses constFind because GetContact() gives null both for "no owner" and for "not asked yet";
    // mixing the two would send a new look-up for an unknown number on each request.
    const auto cached = m_cache.constFind(number);
    if (cached != m_cache.cend())
        return cached.value() ? IContactList { cached.value() } : IContactList();
    // No record of pending look-ups: the directory answers each request.
    if (m_yellowPages)
        m_yellowPages->Find(number, true);
    return {};
}

int YellowPagesAddressBook::GetType() const
{
    return YellowPagesBook;
}

void YellowPagesAddressBook::SetYellowPages(const QSharedPointer<chat::IYellowPages> &yellowPages)
{
    // Drops the connections to the former source first, so its late answers no longer arrive, and
    // setting the same source twice does not deliver each answer twice.
    if (m_yellowPages)
        m_yellowPages->disconnect(this);
    m_yellowPages = yellowPages;
    if (!m_yellowPages)
        return;
    connect(m_yellowPages.data(), &chat::IYellowPages::found, this,
        &YellowPagesAddressBook::OnContactFound);
    connect(m_yellowPages.data(), &chat::IYellowPages::notFound, this,
        &YellowPagesAddressBook::OnContactNotFound);
}

void YellowPagesAddressBook::OnContactFound(const QString &number, const QJsonObject &info)
{
    // A repeated answer replaces the kept one: listeners get contactRemoved before contactAdded,
    // and the list keeps no outdated contact.
    if (const IContactPtr previous = GetContact(number))
        OnContactRemoved(previous, number);
    OnContactAdded(YellowPagesContact::Create(info), number);
}

void YellowPagesAddressBook::OnContactNotFound(const QString &number)
{
    if (const IContactPtr previous = GetContact(number))
        OnContactRemoved(previous, number);
    OnContactAdded({}, number);
}

void YellowPagesAddressBook::OnContactAdded(const IContactPtr &contact, const QString &number)
{
    m_cache.insert(number, contact);
    if (!contact)
        return;
    m_contacts.append(contact);
    emit contactAdded(contact);
}

void YellowPagesAddressBook::OnContactRemoved(const IContactPtr &contact, const QString &number)
{
    // Callers pass their own pointer to the contact; a reference into m_contacts or m_cache would
    // dangle after these two removals, before the signal is sent.
    m_contacts.removeOne(contact);
    m_cache.remove(number);
    if (contact)
        emit contactRemoved(contact);
}

} // namespace ks::addressbook
