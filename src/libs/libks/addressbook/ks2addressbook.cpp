#include "libks/addressbook/ks2addressbook.h"

#include <QtCore/QDir>
#include <QtCore/QSignalBlocker>

#include "common/logger/logger.h"
#include "libks/addressbook/ks2personalcontact.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

KS2AddressBook::KS2AddressBook(const QString &storePath, const QString &contactsFolder)
    : m_storePath(storePath)
    , m_contactsFolder(contactsFolder)
{
}

KS2AddressBook::~KS2AddressBook() = default;

QString KS2AddressBook::StorePath() const
{
    return m_storePath;
}

QString KS2AddressBook::ContactsFolder() const
{
    return m_contactsFolder;
}

IContactPtr KS2AddressBook::CreateContact()
{
    return IContactPtr(new KS2PersonalContact);
}

IContactList KS2AddressBook::GetContacts() const
{
    return m_contacts;
}

IContactList KS2AddressBook::GetFavoriteContacts() const
{
    return m_favoriteContacts;
}

IContactPtr KS2AddressBook::GetContact(const QString &id) const
{
    return m_contactsById.value(id);
}

int KS2AddressBook::GetType() const
{
    return KS2Book;
}

bool KS2AddressBook::AddContact(const IContactPtr &contact)
{
    if (!contact) {
        LOG_WARN() << Q_FUNC_INFO << " Cannot add null contact to addressbook";
        return false;
    }
    if (contact->GetType() != KS2Personal) {
        LOG_WARN() << Q_FUNC_INFO << " Cannot add this type of contact to addressbook";
        return false;
    }
    // The avatar is the file the earlier client kept beside the store, whatever the
    // contact's own entry says. The id comes from the file: one that is not a plain file name
    // would point outside the folder, and the import later deletes the avatar files.
    const QString id = contact->GetId();
    const bool plainName = !id.isEmpty() && id != QLatin1String(".") && id != QLatin1String("..") &&
        !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\'));
    contact->SetAvatarPath(plainName ? m_contactsFolder + QDir::separator() + id : QString());
    m_contacts.append(contact);
    if (contact->IsFavorite())
        m_favoriteContacts.append(contact);
    m_contactsById.insert(contact->GetId(), contact);
    emit contactAdded(contact);
    return true;
}

bool KS2AddressBook::AddContacts(const IContactList &contacts, IContactList &addedOut)
{
    IContactList added;
    {
        const QSignalBlocker blocker(this);
        for (const auto &contact : contacts) {
            if (contact && m_contactsById.contains(contact->GetId()))
                continue;
            if (AddContact(contact))
                added.append(contact);
        }
    }
    addedOut = added;
    emit contactsAdded(added);
    return true;
}

bool KS2AddressBook::RemoveContact(const IContactPtr &)
{
    LOG_WARN() << Q_FUNC_INFO << " Unsupported";
    return false;
}

bool KS2AddressBook::RemoveContacts(const IContactList &, IContactList &)
{
    LOG_WARN() << Q_FUNC_INFO << " Unsupported";
    return false;
}

bool KS2AddressBook::SetFavoriteContacts(const IContactList &favorite)
{
    m_favoriteContacts = favorite;
    emit favoriteChanged(favorite);
    return true;
}

} // namespace ks::addressbook
