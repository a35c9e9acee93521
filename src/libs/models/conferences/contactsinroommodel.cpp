/*
 * Turns a list of contact ids into rows placed by title. setContacts compares the new ids with the
 * previous ones, looks up only those that came or went and inserts or removes just their rows, so
 * the others keep their signal connections. Contacts come from a resolver that has to be set
 * before the ids are, since an id that resolves to nothing gets no row.
 */
#include "models/conferences/contactsinroommodel.h"

#include <QtCore/QUuid>

#include <algorithm>

#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/iaddressbookcontactcontext.h"

namespace Models {

using ks::addressbook::IContact;
using ks::addressbook::IContactPtr;

namespace {

// Id128 gives 32 hexadecimal digits without braces or dashes, and no slash that could clash with
// the separator used in AvatarIdRole.
QString newVersion()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

ContactsInRoomModel::ContactsInRoomModel(QObject *parent)
    : AbstractDataModel(parent)
{
}

int ContactsInRoomModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ContactsInRoomModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const IContactPtr &contact = m_rows.at(index.row());
    if (!contact)
        return {};
    switch (role) {
    case NameRole:
        return contact->GetTitle();
    case ContactIdRole:
        return contact->GetId();
    case AvatarIdRole: {
        const QString id =
            ks::addressbook::GetAvatarImageId(contact->GetAvatarPath(), contact->GetType());
        return id.isEmpty() ? QString()
                            : id + QLatin1Char('/') + m_avatarVersions.value(contact->GetId());
    }
    case InitialsRole:
        return ks::addressbook::GetInitials(contact->GetName());
    default:
        return {};
    }
}

QHash<int, QByteArray> ContactsInRoomModel::roleNames() const
{
    return { { NameRole, "name" }, { ContactIdRole, "contactId" }, { AvatarIdRole, "avatarId" },
        { InitialsRole, "initials" } };
}

IContactPtr ContactsInRoomModel::resolve(const QString &id) const
{
    return m_resolve ? m_resolve(id) : IContactPtr();
}

int ContactsInRoomModel::rowOf(const QString &id) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row) && m_rows.at(row)->GetId() == id)
            return row;
    }
    return -1;
}

void ContactsInRoomModel::setContacts(const QVariant &contacts)
{
    const QStringList ids = contacts.toStringList();
    if (ids == m_ids)
        return;
    // From a, b to b, c the added list is c and the removed list is a, while the row of b is not
    // touched. The same ids in another order change only m_ids.
    QStringList added;
    for (const QString &id : ids) {
        if (!m_ids.contains(id))
            added.append(id);
    }
    QStringList removed;
    for (const QString &id : std::as_const(m_ids)) {
        if (!ids.contains(id))
            removed.append(id);
    }
    m_ids = ids;

    for (const QString &id : std::as_const(added)) {
        const IContactPtr contact = resolve(id);
        // An id listed twice is in the added list twice; the second time its row exists and it is
        // skipped.
        if (!contact || rowOf(contact->GetId()) >= 0)
            continue;
        // The handlers capture a bare pointer, because a shared one would be held by the contact's
        // own connection and keep the contact alive.
        IContact *raw = contact.data();
        connect(raw, &IContact::contactAvatarUpdated, this, [this, raw] {
            const int row = rowOf(raw->GetId());
            if (row < 0)
                return;
            m_avatarVersions.insert(m_rows.at(row)->GetId(), newVersion());
            emit dataChanged(index(row), index(row), { AvatarIdRole });
        });
        connect(raw, &IContact::contactDataUpdated, this, [this, raw] {
            const int row = rowOf(raw->GetId());
            if (row >= 0)
                emit dataChanged(index(row), index(row), { NameRole, InitialsRole });
        });
        const QString title = contact->GetTitle();
        // upper_bound needs the rows sorted by title and places a new row behind equal titles:
        // "Boris" into "Anna", "Boris", "Clara" gives row 2.
        const auto at = std::upper_bound(m_rows.cbegin(), m_rows.cend(), title,
            [](const QString &wanted, const IContactPtr &row) { return wanted < row->GetTitle(); });
        const int row = int(at - m_rows.cbegin());
        beginInsertRows({}, row, row);
        m_rows.insert(row, contact);
        // Set before endInsertRows, so a view that reads the new row at once finds its version.
        m_avatarVersions.insert(contact->GetId(), newVersion());
        endInsertRows();
    }
    for (const QString &id : std::as_const(removed)) {
        const IContactPtr contact = resolve(id);
        if (!contact)
            continue;
        const int row = rowOf(contact->GetId());
        if (row < 0)
            continue;
        // A contact that comes back later is connected afresh, so a connection left here would run
        // each handler twice.
        disconnect(m_rows.at(row).data(), nullptr, this, nullptr);
        beginRemoveRows({}, row, row);
        m_avatarVersions.remove(m_rows.at(row)->GetId());
        m_rows.removeAt(row);
        endRemoveRows();
    }
}

void ContactsInRoomModel::clear()
{
    for (const IContactPtr &contact : std::as_const(m_rows)) {
        if (contact)
            disconnect(contact.data(), nullptr, this, nullptr);
    }
    // Emptying the ids too makes the next setContacts treat every id as added, even if the list is
    // the same as before.
    m_ids.clear();
    m_rows.clear();
    m_avatarVersions.clear();
}

void ContactsInRoomModel::attachContext(ModelContext *context)
{
    const QPointer<ModelContext> held(context);
    setResolver([held](const QString &id) -> ks::addressbook::IContactPtr {
        ks::addressbook::AddressBookManager *book = held ? held->addressBook() : nullptr;
        const auto found = book ? book->FindContact(id) : nullptr;
        return found ? found->GetContact() : nullptr;
    });
}

} // namespace Models
