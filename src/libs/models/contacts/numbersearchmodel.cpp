#include "models/contacts/numbersearchmodel.h"

#include "models/contacts/addressbookmodel.h"

#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/utils/searchmatching.h"

namespace Models {

using ks::addressbook::IContactList;
using ks::addressbook::IContactPtr;

NumberSearchModel::NumberSearchModel(Sources sources, QObject *parent)
    : AbstractDataModel(parent)
    , m_sources(std::move(sources))
{
    m_busyTimer.setSingleShot(true);
    m_busyTimer.setInterval(kBusyTimeoutMs);
    connect(&m_busyTimer, &QTimer::timeout, this, [this] {
        // The directory never answered: the request counts as lost.
        m_requestPending = false;
        setBusy(false);
    });
    connect(this, &AbstractDataModel::busyChanged, this, &NumberSearchModel::onBusyChanged);
}

int NumberSearchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_contacts.size() + m_externalContacts.size());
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
        return ks::gui::history::MatchesSearchWords(contact, m_filter, true).second;
    case AvatarIdRole:
        return ks::addressbook::GetAvatarImageId(contact->GetAvatarPath(), contact->GetType());
    case InitialsRole:
        return ks::addressbook::GetInitials(contact->GetTitle());
    case DescriptionFilterRole:
        return ks::gui::history::MatchesSearchWords(contact, m_filter, true).first;
    case ContactRole:
        return QVariant::fromValue(contact.data());
    case TypeRole:
        return AddressBookModel::typeSection(contact->GetType());
    default:
        return {};
    }
}

IContactPtr NumberSearchModel::contactAt(int row) const
{
    if (row < 0)
        return {};
    if (row < m_contacts.size())
        return m_contacts.at(row);
    row -= int(m_contacts.size());
    return row < m_externalContacts.size() ? m_externalContacts.at(row) : IContactPtr();
}

int NumberSearchModel::rowOfContact(const IContactPtr &contact) const
{
    if (!contact)
        return -1;
    const QString id = contact->GetId();
    if (contact->GetType() == ks::addressbook::External) {
        for (int i = 0; i < m_externalContacts.size(); ++i) {
            if (m_externalContacts.at(i) && m_externalContacts.at(i)->GetId() == id)
                return int(m_contacts.size()) + i;
        }
        return -1;
    }
    return m_contacts.rowOf(id);
}

bool NumberSearchModel::directorySearchable() const
{
    return m_externalAddressBook && m_sources.directoryAllowed && m_sources.directoryAllowed();
}

bool NumberSearchModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && directorySearchable() && !m_requestPending &&
        !m_externalAddressBook->IsAllContactsLoaded() && !busy();
}

void NumberSearchModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    m_requestPending = true;
    m_requestedSearch = m_filter;
    if (!m_externalContacts.isEmpty())
        m_externalAddressBook->LoadNextPage();
    else
        m_externalAddressBook->ReloadContacts();
    setBusy(true);
}

void NumberSearchModel::setAddressBooks(const ks::addressbook::IAddressBookPtr &book,
    const ks::addressbook::IExternalAddressBookPtr &externalBook, bool force)
{
    if (!force && book == m_addressBook && externalBook == m_externalAddressBook)
        return;
    if (m_addressBook)
        disconnect(m_addressBook.data(), nullptr, this, nullptr);
    if (m_externalAddressBook)
        disconnect(m_externalAddressBook.data(), nullptr, this, nullptr);
    m_searchPending = false;
    m_requestPending = false;
    m_addressBook = book;
    m_externalAddressBook = externalBook;

    beginResetModel();
    m_contacts.clear();
    if (book) {
        using Book = ks::addressbook::IAddressBook;
        connect(book.data(), &Book::contactAdded, this, &NumberSearchModel::onContactAdded);
        connect(book.data(), &Book::contactRemoved, this, &NumberSearchModel::onContactRemoved);
        connect(book.data(), &Book::contactUpdated, this, &NumberSearchModel::onContactUpdated);
        connect(book.data(), &Book::contactsAdded, this, &NumberSearchModel::onContactsAdded);
        connect(book.data(), &Book::contactsRemoved, this, &NumberSearchModel::onContactsRemoved);
        m_contacts.assign(book->GetContacts());
    }
    m_externalContacts.clear();
    if (externalBook) {
        using External = ks::addressbook::IExternalAddressBook;
        connect(externalBook.data(), &External::contactsChanged, this,
            &NumberSearchModel::onExternalContactsChanged);
        connect(externalBook.data(), &External::contactsRequestError, this,
            &NumberSearchModel::onExternalRequestFailed);
        m_externalContacts = externalBook->GetContacts();
    }
    endResetModel();
}

void NumberSearchModel::clear()
{
    m_contacts.clear();
    m_externalContacts.clear();
}

void NumberSearchModel::setFilter(const QString &text, bool force)
{
    if (!force && text == m_filter)
        return;
    m_filter = text;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0),
            { StatusDescriptionRole, DescriptionFilterRole });
    if (!directorySearchable())
        return;
    m_searchPending = true;
    if (!busy() && !m_requestPending)
        issueSearch();
}

void NumberSearchModel::issueSearch()
{
    m_searchPending = false;
    m_requestPending = true;
    m_requestedSearch = m_filter;
    m_externalAddressBook->SearchContacts(m_filter);
    setBusy(true);
}

void NumberSearchModel::onBusyChanged(bool busy)
{
    if (busy) {
        m_busyTimer.start();
        return;
    }
    m_busyTimer.stop();
    // A search typed while a request was under way goes out now.
    if (m_searchPending && !m_requestPending && directorySearchable())
        issueSearch();
}

void NumberSearchModel::onExternalRequestFailed()
{
    // The newest text still waits in m_searchPending and goes out once free.
    m_requestPending = false;
    if (busy())
        setBusy(false);
    else if (m_searchPending && directorySearchable())
        issueSearch();
}

void NumberSearchModel::onExternalContactsChanged()
{
    if (!m_externalAddressBook)
        return;
    const bool stale = m_requestPending && m_requestedSearch != m_filter;
    m_requestPending = false;
    if (stale) {
        // Typed over: the reply is for an older text; ask again with the newest.
        m_searchPending = true;
        if (busy())
            setBusy(false);
        else
            onBusyChanged(false);
        return;
    }

    const int own = int(m_contacts.size());
    const IContactList fresh = m_externalAddressBook->GetContacts();
    const int known = int(m_externalContacts.size());
    bool appended = false;
    if (busy() && known > 0 && fresh.size() > known) {
        // A further page: the earlier rows stay where they are, the new ones follow.
        appended = std::equal(m_externalContacts.cbegin(), m_externalContacts.cend(),
            fresh.cbegin(), [](const IContactPtr &a, const IContactPtr &b) {
                return a && b && a->GetId() == b->GetId();
            });
    }
    if (appended) {
        beginInsertRows({}, own + known, own + int(fresh.size()) - 1);
        m_externalContacts = fresh;
        endInsertRows();
    } else {
        if (known > 0) {
            beginRemoveRows({}, own, own + known - 1);
            m_externalContacts.clear();
            endRemoveRows();
        }
        if (!fresh.isEmpty()) {
            beginInsertRows({}, own, own + int(fresh.size()) - 1);
            m_externalContacts = fresh;
            endInsertRows();
        }
    }
    setBusy(false);
}

void NumberSearchModel::onContactAdded(const IContactPtr &contact)
{
    if (!contact || m_contacts.contains(contact->GetId()))
        return;
    const int row = m_contacts.size();
    beginInsertRows({}, row, row);
    m_contacts.append(contact);
    endInsertRows();
}

void NumberSearchModel::onContactsAdded(const IContactList &contacts)
{
    for (const IContactPtr &contact : contacts)
        onContactAdded(contact);
}

void NumberSearchModel::onContactRemoved(const IContactPtr &contact)
{
    const int row = rowOfContact(contact);
    if (row < 0 || row >= m_contacts.size())
        return;
    beginRemoveRows({}, row, row);
    m_contacts.takeAt(row);
    endRemoveRows();
}

void NumberSearchModel::onContactUpdated(const IContactPtr &contact)
{
    const int row = rowOfContact(contact);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, 0));
}

void NumberSearchModel::onContactsRemoved(const IContactList &)
{
    setAddressBooks(m_addressBook, m_externalAddressBook, true);
}

} // namespace Models
