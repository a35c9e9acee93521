/*
 * Flattens an address book into rows, one for each distinct number of a contact, with a contact's
 * rows lying together. The rows and the map from contact id to its block of rows must change
 * together, which appendContact(), removeRows() and clear() see to. Nothing is listed until a view
 * calls fetchMore(); from then on the book's signals keep the rows current. Marks are held apart
 * from the rows, keyed by contact object and number, so an update has to move them through
 * remarkContact(). Search and sort texts are shared by a contact's rows and made in bulk by
 * reload() or on demand by textsAt().
 */
#include "models/contacts/contactphonelistmodel.h"

#include <QtCore/QLocale>

#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/contactnameorder.h"
#include "libks/gui/history/utils/searchmatching.h"

namespace Models {

using ks::addressbook::IContactList;
using ks::addressbook::IContactPtr;

namespace {

// The numbers a contact is offered with: SIP ids, phone numbers, then further numbers, each
// text once; the first part of the pair are those the search may look at.
QPair<QStringList, QSet<QString>> contactPhoneNumbers(const IContactPtr &contact)
{
    QStringList numbers;
    QSet<QString> seen;
    QSet<QString> searchable;
    // The further numbers are offered but not searched.
    const ks::addressbook::IContactNumberList lists[] = { contact->GetSipIds(),
        contact->GetPhoneNumbers(), contact->GetExtraNumbers() };
    // The position in the array matters: the first two lists are searchable, the third is not.
    // With SIP id 101, phone numbers 101 and 555 and further number 777, the rows are 101, 555,
    // 777 and the searchable texts 101 and 555.
    for (int list = 0; list < 3; ++list) {
        for (const auto &number : lists[list]) {
            // A null entry counts as an empty text: it can take one row but is not made
            // searchable.
            const QString text = number ? number->GetNumber() : QString();
            if (number && list < 2)
                searchable.insert(text);
            if (!seen.contains(text)) {
                seen.insert(text);
                numbers.append(text);
            }
        }
    }
    return { numbers, searchable };
}

// `alphabet`: the interface language's letters, read once for a batch of contacts.
void fillContactPhoneTexts(ContactPhoneListModel::ContactTexts &texts, const IContactPtr &contact,
    const QSet<QChar> &alphabet)
{
    for (int row = 0; row < 6; ++row)
        texts.details.append(ks::addressbook::GetContactDetailText(contact, row).toLower());
    for (const auto &email : contact->GetEMails())
        texts.details.append(email ? email->GetNumber().toLower() : QString());
    // The closing line break keeps the last detail apart from the first number. If the details
    // join to "ann" and "sales" on two lines, the text with both breaks is 10 characters long and
    // numbersAt is 10.
    texts.joined = texts.details.join(QLatin1Char('\n')) + QLatin1Char('\n');
    texts.numbersAt = int(texts.joined.size());
    for (const auto &list : { contact->GetSipIds(), contact->GetPhoneNumbers() }) {
        for (const auto &number : list) {
            if (number)
                texts.joined += number->GetNumber().toLower() + QLatin1Char('\n');
        }
    }
    // Already present when onContactUpdated() carried the key over for an unchanged title.
    if (!texts.order)
        texts.order = ContactTitleKey::make(contact->GetTitle(), contact->GetId(), alphabet);
    // The details are appended, so filling the same texts twice would double them; callers check
    // this flag first.
    texts.made = true;
}

} // namespace

ContactPhoneListModel::ContactPhoneListModel(Sources sources, QObject *parent)
    : AbstractDataModel(parent)
    , m_sources(std::move(sources))
{
    // The base's flag is turned off because canFetchMore() is overridden here and decides by the
    // book and by whether rows were asked for.
    setCanFetchMore(false);
}

int ContactPhoneListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a row has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> ContactPhoneListModel::roleNames() const
{
    return { { IdentifierRole, "identifier" }, { NameRole, "name" }, { StatusRole, "status" },
        { AvatarIdRole, "avatarId" }, { InitialsRole, "initials" },
        { StatusDescriptionRole, "statusDescription" }, { SelectedRole, "selected" },
        { NameFilterRole, "nameFilter" }, { DescriptionFilterRole, "descriptionFilter" },
        { AccountRole, "account" }, { NumberRole, "number" } };
}

QVariant ContactPhoneListModel::data(const QModelIndex &index, int role) const
{
    // Turns away indexes that are invalid, out of range, nested or from another model before the
    // row is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    const IContactPtr &contact = row.contact;
    if (!contact)
        return {};
    switch (role) {
    case IdentifierRole:
        return contact->GetId();
    case NameRole:
        return contact->GetTitle();
    case StatusRole: {
        const int status = contact->GetStatus();
        // 0, 1 and 2 pass through; anything else, such as 3 or -1, is given as 4.
        return status >= 0 && status <= 2 ? status : 4;
    }
    case StatusDescriptionRole:
        return description(row, false);
    case AvatarIdRole:
        return ks::addressbook::GetAvatarImageId(contact->GetAvatarPath(), contact->GetType());
    case InitialsRole:
        return ks::addressbook::GetInitials(contact->GetTitle());
    case NameFilterRole:
        return ks::gui::history::GetSearchVariants(contact->GetTitle().toLower(), m_filter).first;
    case DescriptionFilterRole:
        return description(row, true);
    case AccountRole:
        return contact->GetAccount();
    case SelectedRole:
        // Marks are looked up by contact object, so the row must hold the same object as the mark.
        // onContactUpdated() moves both to the new object.
        return m_selection.contains({ contact, row.number });
    case NumberRole:
        return row.number;
    default:
        return {};
    }
}

// The row's contact must not be null; data() has checked that before calling.
QVariant ContactPhoneListModel::description(const Row &row, bool filterRole) const
{
    // A row found through its title or number shows the number; one found through another
    // detail shows that detail with the part that matched.
    if (m_filter.isEmpty() ||
        ks::gui::history::GetSearchVariants(row.contact->GetTitle().toLower(), m_filter).second)
        return filterRole ? QString() : row.number;
    // Both roles take their half of the same match, so the plain and the highlighted text belong
    // to the same detail.
    const auto match = ks::gui::history::MatchesSearchWords(row.contact, m_filter, false);
    return filterRole ? match.first : match.second;
}

IContactPtr ContactPhoneListModel::contactAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).contact : IContactPtr();
}

int ContactPhoneListModel::kindAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).kind : -1;
}

namespace {

// Lets the accessors below return a reference for a row out of range as well. A reference to a
// real row's text, in contrast, lasts only while that row stays unchanged.
const QString kContactPhoneNoText;

} // namespace

const QString &ContactPhoneListModel::idAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).id : kContactPhoneNoText;
}

const QString &ContactPhoneListModel::numberAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).number : kContactPhoneNoText;
}

const QString &ContactPhoneListModel::searchableNumberAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).searchableNumber : kContactPhoneNoText;
}

const ContactPhoneListModel::ContactTexts *ContactPhoneListModel::textsAt(int row) const
{
    if (row < 0 || row >= m_rows.size() || !m_rows.at(row).contact)
        return nullptr;
    const Row &at = m_rows.at(row);
    // New and updated rows arrive with unmade texts, which are filled on first use. The object is
    // shared, so asking through one row fills it for all rows of the contact. The returned pointer
    // does not keep the texts alive: an update or removal of the contact can free them.
    if (!at.texts->made)
        fillContactPhoneTexts(
            *at.texts, at.contact, ks::addressbook::ContactNameOrder::Current().Alphabet());
    return at.texts.data();
}

int ContactPhoneListModel::firstRowOf(const QString &contactId) const
{
    const auto span = m_spans.constFind(contactId);
    return span == m_spans.cend() ? -1 : span->first;
}

int ContactPhoneListModel::indexOfRow(const IContactPtr &contact, const QString &number) const
{
    if (!contact)
        return -1;
    // Looked up by id, so a different object for the same contact finds the rows too, and only
    // that contact's block is scanned.
    const auto span = m_spans.constFind(contact->GetId());
    if (span == m_spans.cend())
        return -1;
    for (int row = span->first; row < span->first + span->count; ++row) {
        if (m_rows.at(row).number == number)
            return row;
    }
    return -1;
}

bool ContactPhoneListModel::isOwn(const IContactPtr &contact) const
{
    // Compared by id rather than by object. Without a source, or while it gives null, no contact
    // counts as the user's own.
    const IContactPtr own = m_sources.ownContact ? m_sources.ownContact() : IContactPtr();
    return own && contact && own->GetId() == contact->GetId();
}

void ContactPhoneListModel::setAddressBook(const ks::addressbook::IAddressBookPtr &book)
{
    if (book == m_addressBook)
        return;
    // Signals of the former book must not change the rows of the new one.
    if (m_addressBook)
        disconnect(m_addressBook.data(), nullptr, this, nullptr);
    m_addressBook = book;
    // Noted before the marks go, and announced only after the reset has ended, so listeners see
    // the finished model.
    const bool hadSelection = !m_selection.isEmpty();
    beginResetModel();
    clear();
    // clear() leaves the marks alone, so they are dropped separately here.
    m_selection.clear();
    // If no view has asked for rows yet, the book is only remembered: it is neither connected nor
    // listed until fetchMore().
    m_following = book && m_wanted;
    if (m_following) {
        connectContactBook(book, this);
        reload();
    }
    endResetModel();
    if (hadSelection)
        emit selectedNumbersChanged();
}

bool ContactPhoneListModel::canFetchMore(const QModelIndex &parent) const
{
    // True only while a book is bound and no rows were ever asked for. The wish outlasts the book,
    // so a book bound later needs no fetch.
    return !parent.isValid() && m_addressBook && !m_wanted;
}

// Listed in a turn of its own: a view asks while it takes in a reset of this model.
void ContactPhoneListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // Set before the call is queued, so canFetchMore() turns false at once and repeated requests
    // queue no second listing.
    m_wanted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The book may have been unbound by now, or replaced through setAddressBook(), which
            // has then connected and listed the new one. Going on in that case would connect and
            // list it a second time.
            if (!m_addressBook || m_following)
                return;
            beginResetModel();
            clear();
            connectContactBook(m_addressBook, this);
            m_following = true;
            reload();
            endResetModel();
        },
        Qt::QueuedConnection);
}

void ContactPhoneListModel::clear()
{
    // Sends no model signals; the callers here wrap it in a model reset.
    m_rows.clear();
    m_spans.clear();
}

void ContactPhoneListModel::reload()
{
    // Needs a bound book and an open model reset, which is why rows are added without insert
    // notices.
    for (const IContactPtr &contact : m_addressBook->GetContacts())
        appendContact(contact, false);
    // The sort that follows asks for every contact's key: made in one pass, not one
    // look-up of the language's letters per contact.
    const QSet<QChar> &alphabet = ks::addressbook::ContactNameOrder::Current().Alphabet();
    for (const Row &row : std::as_const(m_rows)) {
        // Rows of one contact share their texts, so a contact with three numbers is filled at its
        // first row and skipped at the other two.
        if (!row.texts->made)
            fillContactPhoneTexts(*row.texts, row.contact, alphabet);
    }
}

void ContactPhoneListModel::appendContact(const IContactPtr &contact, bool notify)
{
    // A second contact with an id already listed is ignored, which keeps one block of rows per id.
    if (!contact || isOwn(contact) || m_spans.contains(contact->GetId()))
        return;
    const auto [numbers, searchable] = contactPhoneNumbers(contact);
    if (numbers.isEmpty())
        return; // not recorded: a later number brings it in
    const int first = int(m_rows.size());
    // The last row is inclusive: three numbers added to ten rows are announced as 10 to 12.
    if (notify)
        beginInsertRows({}, first, first + int(numbers.size()) - 1);
    // One object for all rows of the contact, left unfilled until it is needed.
    const auto texts = QSharedPointer<ContactTexts>::create();
    const QString id = contact->GetId();
    const int kind = contact->GetType();
    // A further number gets an empty searchable text, though it is shown like the others. Id and
    // kind are stored so that a filter pass need not ask the contact.
    for (const QString &number : numbers)
        m_rows.append({ contact, number, searchable.contains(number) ? number.toLower() : QString(),
            texts, id, kind });
    m_spans.insert(id, { first, int(numbers.size()) });
    if (notify)
        endInsertRows();
}

void ContactPhoneListModel::removeRows(const QString &id, bool notify)
{
    const auto found = m_spans.constFind(id);
    if (found == m_spans.cend())
        return;
    // A copy, because the entry is erased below while its numbers are still needed.
    const Span span = *found;
    if (notify)
        beginRemoveRows({}, span.first, span.first + span.count - 1);
    m_rows.remove(span.first, span.count);
    m_spans.remove(id);
    // Blocks behind the removed one move up. With blocks starting at 0, 2 and 5, removing the
    // middle one of three rows moves the last to 2 and leaves the first at 0.
    for (auto it = m_spans.begin(); it != m_spans.end(); ++it) {
        if (it->first > span.first)
            it->first -= span.count;
    }
    if (notify)
        endRemoveRows();
}

bool ContactPhoneListModel::remarkContact(const IContactPtr &contact, const QSet<QString> &kept)
{
    const QString id = contact->GetId();
    bool dropped = false;
    QList<QString> moved;
    for (auto it = m_selection.begin(); it != m_selection.end();) {
        // Matched by id, as the contact may be a new object that replaces the one in the mark.
        if (it->contact && it->contact->GetId() == id) {
            if (kept.contains(it->number))
                moved.append(it->number);
            else
                dropped = true;
            // Kept marks are taken out too: the contact object is part of their hash, so they have
            // to be inserted anew.
            it = m_selection.erase(it);
        } else {
            ++it;
        }
    }
    // Done after the loop, since inserting into the set while walking it could invalidate the
    // iterator.
    for (const QString &number : moved)
        m_selection.insert({ contact, number });
    return dropped;
}

void ContactPhoneListModel::onContactAdded(const IContactPtr &contact)
{
    appendContact(contact, true);
}

void ContactPhoneListModel::onContactsAdded(const IContactList &contacts)
{
    for (const IContactPtr &contact : contacts)
        appendContact(contact, true);
}

void ContactPhoneListModel::onContactRemoved(const IContactPtr &contact)
{
    if (!contact)
        return;
    if (remarkContact(contact, {}))
        emit selectedNumbersChanged();
    removeRows(contact->GetId(), true);
}

void ContactPhoneListModel::onContactUpdated(const IContactPtr &contact)
{
    if (!contact)
        return;
    // A listed contact can turn out to be the user's own once that one is known; its rows and
    // marks then go.
    if (isOwn(contact)) {
        onContactRemoved(contact);
        return;
    }
    const QString id = contact->GetId();
    const auto [numbers, searchable] = contactPhoneNumbers(contact);
    // An empty number list drops all marks of the contact.
    const bool dropped = remarkContact(contact, QSet<QString>(numbers.cbegin(), numbers.cend()));
    const auto found = m_spans.constFind(id);
    // Number texts must match in order as well: 101, 555 becoming 555, 101 counts as a change. A
    // contact that is not listed, or has lost its numbers, also takes the other branch.
    bool sameNumbers = found != m_spans.cend() && found->count == numbers.size();
    for (int i = 0; sameNumbers && i < numbers.size(); ++i)
        sameNumbers = m_rows.at(found->first + i).number == numbers.at(i);
    if (sameNumbers) {
        // Mostly presence: the rows stay where they are with the contact's new texts; the
        // sort key of an unchanged title is kept, as making one is the costly part.
        const auto texts = QSharedPointer<ContactTexts>::create();
        // Read before the loop below, which replaces the texts in the rows and may free the
        // previous ones.
        const ContactTexts &previous = *m_rows.at(found->first).texts;
        if (previous.order && previous.order->title == contact->GetTitle())
            texts->order = previous.order;
        const int kind = contact->GetType();
        for (int row = found->first; row < found->first + found->count; ++row) {
            m_rows[row].contact = contact;
            m_rows[row].texts = texts;
            m_rows[row].kind = kind;
        }
        emit dataChanged(index(found->first, 0), index(found->first + found->count - 1, 0));
    } else {
        // The new rows go to the end of the list, not to their former place. Either step may do
        // nothing: an unlisted contact is just added, one without numbers just removed.
        removeRows(id, true);
        appendContact(contact, true);
    }
    if (dropped)
        emit selectedNumbersChanged();
}

void ContactPhoneListModel::onContactsRemoved(const IContactList &contacts)
{
    bool dropped = false;
    for (const IContactPtr &contact : contacts) {
        // remarkContact() stands first so that it runs for every contact; the other way round, the
        // first dropped mark would end the calls.
        if (contact)
            dropped = remarkContact(contact, {}) || dropped;
    }
    if (dropped)
        emit selectedNumbersChanged();
    // reload() reads the book without checking it.
    if (!m_addressBook)
        return;
    // One reset for the batch, because each single removal walks the blocks of all contacts. The
    // rows are rebuilt from what the book holds at this point.
    beginResetModel();
    clear();
    reload();
    endResetModel();
}

void ContactPhoneListModel::setSelected(const IContactPtr &contact, const QString &number, bool on)
{
    // The pair need not have a row: the mark is stored regardless, and only the row's change
    // notice is left out.
    if (on)
        m_selection.insert({ contact, number });
    else
        m_selection.remove({ contact, number });
    const int row = indexOfRow(contact, number);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, 0), { SelectedRole });
    emit selectedNumbersChanged();
}

void ContactPhoneListModel::clearSelection()
{
    if (m_selection.isEmpty())
        return;
    m_selection.clear();
    // With no rows there is no valid range to announce, yet marks may still exist, so the signal
    // below is sent either way.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), { SelectedRole });
    emit selectedNumbersChanged();
}

QStringList ContactPhoneListModel::selectedNumbers() const
{
    QStringList numbers;
    // The order is that of the hash set, so it is not stable. A number marked on two contacts
    // appears twice.
    for (const ContactPhoneRow &row : m_selection)
        numbers.append(row.number);
    return numbers;
}

} // namespace Models
