#include "models/contacts/numbersearchmodel.h"

#include "models/contacts/addressbookmodel.h"

#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/utils/searchmatching.h"

namespace Models {

using ks::addressbook::IContactList;
using ks::addressbook::IContactPtr;

NumberSearchModel::NumberSearchModel(Sources sources, QObject *parent)
    : DirectoryContactsModel(true, parent)
    , m_sources(std::move(sources))
{
}

int NumberSearchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : listedCount();
}

QHash<int, QByteArray> NumberSearchModel::roleNames() const
{
    return { { IdentifierRole, "identifier" }, { NameRole, "name" }, { StatusRole, "status" },
        { StatusDescriptionRole, "statusDescription" }, { AvatarIdRole, "avatarId" },
        { InitialsRole, "initials" }, { DescriptionFilterRole, "descriptionFilter" },
        { ContactRole, "contact" }, { TypeRole, "type" } };
}

QVariant NumberSearchModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const IContactPtr contact = contactAt(index.row());
    if (!contact)
        return {};
    switch (role) {
    case IdentifierRole:
        return contact->GetId();
    case NameRole:
        return contact->GetTitle();
    case StatusDescriptionRole:
        return matchOf(contact).second;
    case AvatarIdRole:
        return ks::addressbook::GetAvatarImageId(contact->GetAvatarPath(), contact->GetType());
    case InitialsRole:
        return ks::addressbook::GetInitials(contact->GetTitle());
    case DescriptionFilterRole:
        return matchOf(contact).first;
    case ContactRole:
        return QVariant::fromValue(contact.data());
    case TypeRole:
        return AddressBookModel::typeSection(contact->GetType());
    default:
        return {};
    }
}

QPair<QString, QString> NumberSearchModel::matchOf(const IContactPtr &contact) const
{
    if (contact != m_matchContact || filter() != m_matchFilter) {
        m_matchContact = contact;
        m_matchFilter = filter();
        m_match = ks::gui::history::MatchesSearchWords(contact, m_matchFilter, true);
    }
    return m_match;
}

IContactPtr NumberSearchModel::contactAt(int row) const
{
    return listedContactAt(row);
}

int NumberSearchModel::rowOfContact(const IContactPtr &contact) const
{
    return listedRowOf(contact);
}

bool NumberSearchModel::directorySearchable() const
{
    return externalAddressBook() && m_sources.directoryAllowed && m_sources.directoryAllowed();
}

void NumberSearchModel::bookContactUpdated(int row)
{
    // Its numbers may have changed.
    m_matchContact.reset();
    DirectoryContactsModel::bookContactUpdated(row);
}

void NumberSearchModel::setFilter(const QString &text, bool force)
{
    if (!takeFilter(text, force))
        return;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0),
            { StatusDescriptionRole, DescriptionFilterRole });
    searchDirectory();
}

} // namespace Models
