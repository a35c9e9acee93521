/*
 * Serves the contacts listed by the base class as rows, and keeps two caches beside them: the
 * number match of the last contact asked about, and one RowKey per row for the proxy's filtering
 * and sorting. The keys line up with the rows by index; a vector whose size differs from the row
 * count counts as stale and is rebuilt as a whole by rowKey. Signals sent before each structural
 * change keep the keys aligned or drop them, and a contact update marks a single key for remaking.
 */
#include "models/contacts/numbersearchmodel.h"

#include <iterator>

#include "models/contacts/addressbookmodel.h"
#include "models/contacts/addressbooksortfilterproxymodel.h"

#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/contactnameorder.h"
#include "libks/gui/history/utils/searchmatching.h"

namespace Models {

using ks::addressbook::IContactList;
using ks::addressbook::IContactPtr;

namespace {

// The kind a favourite sorts as.
constexpr int kNumberSearchModelFavoriteKind = 7;

} // namespace

NumberSearchModel::NumberSearchModel(Sources sources, QObject *parent)
    : DirectoryContactsModel(true, parent)
    , m_sources(std::move(sources))
{
    // Connected before any proxy's handlers, which filter and sort with the keys.
    const auto forgetAll = [this] { m_rowKeys.clear(); };
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, forgetAll);
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, forgetAll);
    connect(this, &QAbstractItemModel::rowsAboutToBeMoved, this, forgetAll);
    // The "about to" signals arrive while rowCount() still gives the old count, which
    // spliceRowKeys compares the keys with.
    connect(this, &QAbstractItemModel::rowsAboutToBeInserted, this,
        [this](const QModelIndex &, int first, int last) { spliceRowKeys(first, last, true); });
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex &, int first, int last) { spliceRowKeys(first, last, false); });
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
        // The variant carries the bare pointer and does not share ownership of the contact.
        return QVariant::fromValue(contact.data());
    case TypeRole:
        return AddressBookModel::typeSection(contact->GetType());
    default:
        return {};
    }
}

QPair<QString, QString> NumberSearchModel::matchOf(const IContactPtr &contact) const
{
    // Only the last contact and filter are remembered. A contact whose numbers changed is still
    // the same pointer, which is why bookContactUpdated has to reset m_matchContact.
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
    return externalAddressBook() && directoryAllowed();
}

bool NumberSearchModel::directoryAllowed() const
{
    return m_sources.directoryAllowed && m_sources.directoryAllowed();
}

void NumberSearchModel::spliceRowKeys(int first, int last, bool insert)
{
    const int rows = rowCount();
    const int count = last - first + 1;
    // An insertion may start at the row count, which appends; a removal must end below it. Keys
    // that were never made, or are already stale, fail the size test and are dropped until rowKey
    // rebuilds them.
    const bool fits = m_rowKeys.size() == size_t(rows) && first >= 0 && count > 0 &&
        (insert ? first <= rows : last < rows);
    if (!fits) {
        m_rowKeys.clear();
    } else if (insert) {
        // Unique pointers cannot be copied, so the empty ones are moved in from a temporary
        // vector. With 5 rows, inserting 2 to 3 puts two nulls at 2 and 3 and moves the old key 2
        // to 4.
        std::vector<std::unique_ptr<RowKey>> unmade(static_cast<size_t>(count));
        m_rowKeys.insert(m_rowKeys.begin() + first, std::make_move_iterator(unmade.begin()),
            std::make_move_iterator(unmade.end()));
    } else {
        m_rowKeys.erase(m_rowKeys.begin() + first, m_rowKeys.begin() + last + 1);
    }
}

// The reference points to an object on the heap, so asking for a second key, as the proxy's
// lessThan does, leaves the first one valid. The row must be in range; it is not checked here.
const NumberSearchModel::RowKey &NumberSearchModel::rowKey(int row) const
{
    const int rows = rowCount();
    if (m_rowKeys.size() != size_t(rows)) {
        // A new book or filter pass asks for every row: one look-up of the language's
        // letters for all of them.
        m_rowKeys.clear();
        m_rowKeys.resize(size_t(rows));
        const QSet<QChar> &alphabet = ks::addressbook::ContactNameOrder::Current().Alphabet();
        for (int at = 0; at < rows; ++at) {
            m_rowKeys[size_t(at)] = std::make_unique<RowKey>();
            makeRowKey(*m_rowKeys[size_t(at)], at, alphabet);
        }
    }
    std::unique_ptr<RowKey> &key = m_rowKeys[size_t(row)];
    // Null after an insertion, whereas a key that is present but not made belongs to an updated
    // contact and is refilled in place.
    if (!key)
        key = std::make_unique<RowKey>();
    if (!key->made)
        makeRowKey(*key, row, ks::addressbook::ContactNameOrder::Current().Alphabet());
    return *key;
}

void NumberSearchModel::makeRowKey(RowKey &key, int row, const QSet<QChar> &alphabet) const
{
    // Starts from a blank key, since the numbers are appended and those of the previous version
    // would remain.
    key = RowKey();
    // Set before the early return, so that a row without a contact is not read again at each
    // request.
    key.made = true;
    const IContactPtr contact = listedContactAt(row);
    if (!contact)
        return;
    key.hasContact = true;
    // Being a favourite replaces the contact's type here, so the rank no longer depends on that
    // type.
    const int kind = contact->IsFavorite() ? kNumberSearchModelFavoriteKind : contact->GetType();
    key.rank = AddressBookSortFilterProxyModel::kindRank(kind);
    // Either the name or the title is filled, never both. The proxy's lessThan reads the title of
    // two keys with equal rank once the first is not external, so kindRank must not give External
    // the rank of another kind.
    key.external = kind == ks::addressbook::External;
    if (key.external)
        key.name = contact->GetName();
    else
        key.title = ContactTitleKey::make(contact->GetTitle(), contact->GetId(), alphabet);
    const QString embedded = ks::addressbook::GetEmbeddedNumber(contact);
    if (!embedded.isEmpty()) {
        key.numbers.append(embedded.toLower());
        return;
    }
    // SIP ids are searched like phone numbers; null entries are skipped.
    for (const auto &list : { contact->GetPhoneNumbers(), contact->GetSipIds() }) {
        for (const auto &number : list) {
            if (number)
                key.numbers.append(number->GetNumber().toLower());
        }
    }
}

void NumberSearchModel::bookContactUpdated(int row)
{
    // Its numbers, name or kind may have changed.
    m_matchContact.reset();
    // Done before the base class handles the update, so that whatever it sets off reads a fresh
    // key. The vector may still be empty if no key has been asked for yet.
    if (row >= 0 && size_t(row) < m_rowKeys.size() && m_rowKeys[size_t(row)])
        m_rowKeys[size_t(row)]->made = false;
    DirectoryContactsModel::bookContactUpdated(row);
}

void NumberSearchModel::setFilter(const QString &text, bool force)
{
    // When takeFilter declines the text, no directory search is started. The match cache needs no
    // reset, as it compares the filter itself.
    if (!takeFilter(text, force))
        return;
    searchDirectory();
}

} // namespace Models
