/*
 * Numbers are queued as they are registered, resolved together in one pass over the book, and
 * afterwards read from a hash. A number has its contact only if MapNow ran between Register and
 * Contact.
 */
#include "libks/call/callnumbercontacts.h"

#include "libks/addressbook/contactcontext.h"
#include "libks/addressbook/iaddressbook.h"
#include "libks/addressbook/numbermatching.h"

namespace ks::gui::calllog {

CallNumberContacts::CallNumberContacts(ks::addressbook::IAddressBook *book)
    : m_book(book)
{
}

void CallNumberContacts::Register(const QString &number)
{
    if (number.isEmpty() || m_contacts.contains(number))
        return;
    m_contacts.insert(number, {});
    m_pending.append(number);
}

void CallNumberContacts::MapNow()
{
    if (m_pending.isEmpty())
        return;
    // The queue is emptied before the book is checked. Without a book these numbers keep their
    // null contact, and Register skips them from then on.
    const QStringList numbers = std::exchange(m_pending, {});
    if (!m_book)
        return;
    ks::addressbook::ContextList contexts;
    contexts.reserve(numbers.size());
    for (const QString &number : numbers)
        contexts.append(ks::addressbook::contact::ContactContext::Create(number));
    const auto matches = ks::addressbook::MatchContexts(contexts, m_book->GetContacts());
    for (int i = 0; i < numbers.size(); ++i)
        m_contacts.insert(numbers.at(i), matches.value(contexts.at(i)));
}

ks::addressbook::IContactPtr CallNumberContacts::Contact(const QString &number) const
{
    return m_contacts.value(number);
}

} // namespace ks::gui::calllog
