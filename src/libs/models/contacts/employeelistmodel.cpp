/*
 * Lists the contacts of one address book as flat rows, found by contact id, and keeps them in step
 * with the book. setAddressBook() fills the rows in one reset; after that the onContact handlers
 * add, refresh or drop rows, looking a row up by id since positions shift. The filter hides
 * nothing: it only changes what the name and description roles say. Marks and the current item are
 * held beside the rows, and setShowProfileContact() adds or takes away the user's own row.
 */
#include "models/contacts/employeelistmodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>

#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/utils/searchmatching.h"

namespace Models {

using ks::addressbook::IContactList;
using ks::addressbook::IContactPtr;

void EmployeeListModel::attachContext(ModelContext *context)
{
    m_books = std::make_shared<ContextBooks>();
    m_books->context = context;
    // A source given to the constructor is kept; without one, the own contact is read through the
    // link.
    if (!m_sources.ownContact) {
        const ContextBooks *held = m_books.get();
        m_sources.ownContact = [held] { return held->ownContact(); };
    }
    m_books->followBook(
        this,
        [](ks::addressbook::AddressBookManager *manager) {
            return manager->GetEmployeeAddressBook();
        },
        [this](const ks::addressbook::IAddressBookPtr &book) { setAddressBook(book); });
}

EmployeeListModel::EmployeeListModel(Sources sources, QObject *parent)
    : AbstractDataModel(parent)
    , m_sources(std::move(sources))
{
    setCanFetchMore(false);
}

int EmployeeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QHash<int, QByteArray> EmployeeListModel::roleNames() const
{
    return { { IdentifierRole, "identifier" }, { NameRole, "name" }, { StatusRole, "status" },
        { AvatarIdRole, "avatarId" }, { InitialsRole, "initials" },
        { StatusDescriptionRole, "statusDescription" }, { SelectedRole, "selected" },
        { NameFilterRole, "nameFilter" }, { DescriptionFilterRole, "descriptionFilter" },
        { AccountRole, "account" } };
}

bool EmployeeListModel::titleMatches(const IContactPtr &contact) const
{
    // An empty filter counts as a match, so the description then shows the last-seen text and has
    // no highlight.
    return m_filter.isEmpty() ||
        ks::gui::history::GetSearchVariants(contact->GetTitle().toLower(), m_filter).second;
}

QVariant EmployeeListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const IContactPtr &contact = m_rows.at(index.row());
    if (!contact)
        return {};
    switch (role) {
    case IdentifierRole:
        return contact->GetId();
    case NameRole:
        // Only the shown name changes for the own contact; the initials and NameFilterRole still
        // use its real title.
        return isOwn(contact) ? QCoreApplication::translate("EmployeeListModel", "Вы")
                              : contact->GetTitle();
    case StatusRole: {
        const int status = contact->GetStatus();
        // 0, 1 and 2 pass as they are; anything else, such as 3 or -1, becomes 4.
        return status >= 0 && status <= 2 ? status : 4;
    }
    case StatusDescriptionRole:
        // When the title already matches, the line tells when the contact was last seen; otherwise
        // it comes from the word search over the contact. DescriptionFilterRole makes the same
        // choice, so text and highlight belong together.
        if (titleMatches(contact))
            return ks::addressbook::GetLastSeenText(
                contact->GetStatus(), contact->GetLastSeen(), true);
        return ks::gui::history::MatchesSearchWords(contact, m_filter, false).second;
    case AvatarIdRole:
        return ks::addressbook::GetAvatarImageId(contact->GetAvatarPath(), contact->GetType());
    case InitialsRole:
        return ks::addressbook::GetInitials(contact->GetTitle());
    case NameFilterRole:
        return ks::gui::history::GetSearchVariants(contact->GetTitle().toLower(), m_filter).first;
    case DescriptionFilterRole:
        if (titleMatches(contact))
            return QString();
        return ks::gui::history::MatchesSearchWords(contact, m_filter, false).first;
    case AccountRole:
        return contact->GetAccount();
    case SelectedRole:
        return isSelected(contact);
    case SectionRole:
        return QCoreApplication::translate("EmployeeListModel", "Сотрудники");
    default:
        return {};
    }
}

IContactPtr EmployeeListModel::contactAt(int row) const
{
    // A row of -1, as for an id that is not listed, gives a null contact; setCurrentItem() relies
    // on this.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : IContactPtr();
}

int EmployeeListModel::rowOfId(const QString &id) const
{
    return m_rows.rowOf(id);
}

bool EmployeeListModel::isOwn(const IContactPtr &contact) const
{
    const IContactPtr own = m_sources.ownContact ? m_sources.ownContact() : IContactPtr();
    return own && contact && own->GetId() == contact->GetId();
}

void EmployeeListModel::setAddressBook(const ks::addressbook::IAddressBookPtr &book)
{
    if (book == m_addressBook)
        return;
    // Without this the old book's signals would go on changing the rows of the new one.
    if (m_addressBook)
        disconnect(m_addressBook.data(), nullptr, this, nullptr);
    m_addressBook = book;
    beginResetModel();
    clear();
    // Marks name contacts of the book they were made in.
    m_selection.clear();
    if (book) {
        connectContactBook(book, this);
        m_rows.assign(book->GetContacts());
    }
    endResetModel();
}

void EmployeeListModel::clear()
{
    m_rows.clear();
}

void EmployeeListModel::onContactAdded(const IContactPtr &contact)
{
    if (!contact || m_rows.contains(contact->GetId()))
        return;
    const int row = m_rows.size();
    beginInsertRows({}, row, row);
    m_rows.append(contact);
    endInsertRows();
}

void EmployeeListModel::onContactsAdded(const IContactList &contacts)
{
    // One insertion for the batch: views and proxies then place its rows in one pass.
    IContactList fresh;
    fresh.reserve(contacts.size());
    QSet<QString> ids;
    for (const IContactPtr &contact : contacts) {
        if (!contact)
            continue;
        const QString id = contact->GetId();
        // m_rows knows the contacts already listed, ids those met earlier in this batch: with 5
        // rows, a batch of new contacts A, B, A gives two fresh ones, inserted as rows 5 to 6.
        if (m_rows.contains(id) || ids.contains(id))
            continue;
        ids.insert(id);
        fresh.append(contact);
    }
    if (fresh.isEmpty())
        return;
    const int first = m_rows.size();
    beginInsertRows({}, first, first + int(fresh.size()) - 1);
    for (const IContactPtr &contact : fresh)
        m_rows.append(contact);
    endInsertRows();
}

void EmployeeListModel::onContactRemoved(const IContactPtr &contact)
{
    const int row = contact ? rowOfId(contact->GetId()) : -1;
    if (row < 0)
        return;
    // The mark goes with the row, so a contact added again later starts unmarked.
    m_selection.remove(contact->GetId());
    removeRowAt(row);
}

void EmployeeListModel::removeRowAt(int row)
{
    beginRemoveRows({}, row, row);
    m_rows.takeAt(row);
    endRemoveRows();
}

void EmployeeListModel::onContactUpdated(const IContactPtr &contact)
{
    const int row = contact ? rowOfId(contact->GetId()) : -1;
    if (row < 0)
        return;
    if (!contact->IsChatAvailable())
        emit contactChatUnavailable(contact->GetId());
    emit dataChanged(index(row, 0), index(row, 0));
}

void EmployeeListModel::onContactsRemoved(const IContactList &contacts)
{
    // Rows are read again from the book instead of taken out one by one, so they show what it
    // holds at this moment. The marks are dropped by id from the given list, as the reset alone
    // leaves m_selection untouched.
    beginResetModel();
    for (const IContactPtr &contact : contacts) {
        if (contact)
            m_selection.remove(contact->GetId());
    }
    if (m_addressBook)
        m_rows.assign(m_addressBook->GetContacts());
    endResetModel();
}

void EmployeeListModel::setFilter(const QString &filter)
{
    m_filter = filter;
    // Without rows the last index would be -1, so nothing is announced; the filter itself is
    // stored either way.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0),
            { NameRole, NameFilterRole, StatusDescriptionRole, DescriptionFilterRole });
}

void EmployeeListModel::setSelected(const IContactPtr &contact, bool on)
{
    if (!contact)
        return;
    // The mark is kept by id even when the contact has no row; only the notice needs one.
    if (on)
        m_selection.insert(contact->GetId(), contact);
    else
        m_selection.remove(contact->GetId());
    const int row = rowOfId(contact->GetId());
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, 0), { SelectedRole });
}

bool EmployeeListModel::isSelected(const IContactPtr &contact) const
{
    return contact && m_selection.contains(contact->GetId());
}

void EmployeeListModel::clearSelection()
{
    if (m_selection.isEmpty())
        return;
    m_selection.clear();
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), { SelectedRole });
}

QVariant EmployeeListModel::currentItemId() const
{
    return m_currentItem ? QVariant(m_currentItem->GetId()) : QVariant(-1);
}

QString EmployeeListModel::currentItemText() const
{
    return m_currentItem ? m_currentItem->GetName() : QString();
}

void EmployeeListModel::setCurrentItem(const QVariant &contactId)
{
    if (m_currentItem && QVariant(m_currentItem->GetId()) == contactId)
        return;
    // An id that is not listed clears the current item: its id then reads -1 and its text is
    // empty. Both signals follow the assignment, so listeners read the new values.
    m_currentItem = contactAt(rowOfId(contactId.toString()));
    emit currentItemIdChanged();
    emit currentItemTextChanged();
}

void EmployeeListModel::setShowProfileContact(bool show)
{
    const IContactPtr own = m_sources.ownContact ? m_sources.ownContact() : IContactPtr();
    if (!own)
        return;
    const int row = rowOfId(own->GetId());
    if (!show && row >= 0) {
        // Must come before removeRowAt(), which takes the contact out of m_rows. It ends every
        // connection from this contact to the model.
        disconnect(m_rows.at(row).data(), nullptr, this, nullptr);
        removeRowAt(row);
    } else if (show && row < 0) {
        beginInsertRows({}, 0, 0);
        m_rows.prepend(own);
        // The row is put in here, not by the book's handlers, so its updates are connected by
        // hand; onContactUpdated() finds the row by id, wherever it has moved.
        connect(own.data(), &ks::addressbook::IContact::contactUpdated, this, [this] {
            onContactUpdated(m_sources.ownContact ? m_sources.ownContact() : IContactPtr());
        });
        endInsertRows();
    }
}

} // namespace Models
