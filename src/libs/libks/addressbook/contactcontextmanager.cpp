#include "libks/addressbook/contactcontextmanager.h"

#include "libks/addressbook/numbermatching.h"

namespace ks::addressbook::contact {

ContactContextManager::ContactContextManager(QObject *parent)
    : QObject(parent)
{
}

ContactContextManager::~ContactContextManager() = default;

void ContactContextManager::SetAddressBook(IAddressBook *book)
{
    if (m_book)
        m_book->disconnect(this);
    m_book = book;
    if (m_book) {
        const auto update = [this] { UpdateContacts(); };
        connect(m_book, &IAddressBook::contactAdded, this, update);
        connect(m_book, &IAddressBook::contactUpdated, this, update);
        connect(m_book, &IAddressBook::contactRemoved, this, update);
        connect(m_book, &IAddressBook::contactsRemoved, this, update);
        connect(m_book, &IAddressBook::contactsAdded, this, update);
        connect(m_book, &IAddressBook::contactsUpdated, this, update);
    }
    UpdateContacts();
}

QSharedPointer<ContactContext> ContactContextManager::CreateContext(
    const QSharedPointer<common::contact::IContactContext> &plain, const QString &callId)
{
    if (!plain)
        return {};
    const auto context = QSharedPointer<ContactContext>::create(plain, callId);
    m_contexts.append(context);
    // The call went on with another party (a transfer): the contact is looked up again.
    connect(plain.data(), &common::contact::IContactContext::changed, this,
        &ContactContextManager::UpdateContacts);
    UpdateContacts();
    return context;
}

void ContactContextManager::AddContext(const IAddressBookContactContextPtr &context)
{
    const auto concrete = context.objectCast<ContactContext>();
    if (!concrete)
        return;
    m_contexts.append(concrete);
    UpdateContacts();
}

void ContactContextManager::RemoveContext(const IAddressBookContactContextPtr &context)
{
    for (qsizetype i = 0; i < m_contexts.size(); ++i) {
        if (m_contexts.at(i).data() == context.data()) {
            m_contexts.removeAt(i);
            return;
        }
    }
}

int ContactContextManager::GetContextCount() const
{
    return int(m_contexts.size());
}

IContactList ContactContextManager::GetContacts() const
{
    return m_book ? m_book->GetContacts() : IContactList();
}

void ContactContextManager::UpdateContacts()
{
    SetContacts(GetContacts());
}

void ContactContextManager::SetContacts(const IContactList &contacts)
{
    if (m_contexts.isEmpty())
        return;
    // Copies: setting contacts runs the contexts' receivers, which may add or remove contexts.
    const QList<QSharedPointer<ContactContext>> held = m_contexts;
    ContextList contexts;
    for (const auto &context : held)
        contexts.append(context);
    const auto matches = MatchContextsAll(contexts, contacts);
    for (const auto &context : held) {
        const auto found = matches.constFind(context);
        if (found != matches.cend()) {
            context->SetContacts(*found);
            continue;
        }
        // Answers of a look-up arrive later as the book's signals and start a new pass.
        if (m_book)
            m_book->RequestContacts(context->DisplayString(), context->GetCallId());
        context->SetContacts({});
    }
}

} // namespace ks::addressbook::contact
