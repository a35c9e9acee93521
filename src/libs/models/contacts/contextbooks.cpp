/*
 * Reaches the address book manager, the login and the chat session through a context that may be
 * absent or already gone; the getters then answer null or false. followBook() builds on books() to
 * keep a list bound to the book it picks.
 */
#include "models/contacts/contextbooks.h"

#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/login/login.h"

namespace Models {

ks::addressbook::AddressBookManager *ContextBooks::books() const
{
    return context ? context->addressBook() : nullptr;
}

bool ContextBooks::hasRight(int right) const
{
    ks::login::Login *login = context ? context->login() : nullptr;
    return login && login->HasAccessRight(ks::login::AccessRight(right));
}

ks::chat::IProfilePtr ContextBooks::profile() const
{
    ks::login::Login *login = context ? context->login() : nullptr;
    const ks::chat::ISessionPtr session = login ? login->GetChatSession() : nullptr;
    return session ? session->GetProfile() : nullptr;
}

ks::addressbook::IContactPtr ContextBooks::ownContact() const
{
    ks::addressbook::AddressBookManager *manager = books();
    return manager ? manager->GetProfileContact() : nullptr;
}

void ContextBooks::followBook(QObject *owner, const BookOf &pick, const Bind &bind)
{
    ks::addressbook::AddressBookManager *manager = books();
    // Signals are connected once for the followed manager, so a repeated call with the same one
    // only binds the book again. The connections end with owner, which bind may therefore use.
    if (manager && manager != m_followed) {
        m_followed = manager;
        QObject::connect(manager, &ks::addressbook::AddressBookManager::initialized, owner,
            [manager, pick, bind] { bind(pick(manager)); });
        QObject::connect(
            manager, &ks::addressbook::AddressBookManager::cleared, owner, [bind] { bind({}); });
    }
    if (manager)
        bind(pick(manager));
}

} // namespace Models
