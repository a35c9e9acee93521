/*
 * Keeps one flat list with the book's contacts first and the directory's after them, and turns the
 * signals of both sources into row changes. fetchMore and issueSearch start a directory request:
 * they set m_requestPending, note the text in m_requestedSearch and raise busy. The reply and
 * failure handlers clear the mark before they lower busy, because onBusyChanged sends a waiting
 * text only when no request is marked. Directory rows are offset by m_contacts.size(), so a change
 * in the book part shifts them too.
 */
#include "models/base/directorycontactsmodel.h"

namespace Models {

using ks::addressbook::IContactList;
using ks::addressbook::IContactPtr;

namespace {

// A directory reply this soon without a server time says nothing about the network.
constexpr qint64 kDirectoryInstantReplyMs = 10;

} // namespace

DirectoryContactsModel::DirectoryContactsModel(bool lostRequestEndsOnTimeout, QObject *parent)
    : AbstractDataModel(parent)
    , m_lostRequestEndsOnTimeout(lostRequestEndsOnTimeout)
{
    m_busyTimer.setSingleShot(true);
    m_busyTimer.setInterval(kBusyTimeoutMs);
    connect(&m_busyTimer, &QTimer::timeout, this, [this] {
        // Cleared before busy drops: the busy handler sends a waiting search only when no request
        // is marked as pending.
        if (m_lostRequestEndsOnTimeout)
            m_requestPending = false;
        setBusy(false);
    });
    connect(this, &AbstractDataModel::busyChanged, this, &DirectoryContactsModel::onBusyChanged);
}

IContactPtr DirectoryContactsModel::listedContactAt(int row) const
{
    if (row < 0)
        return {};
    if (row < m_contacts.size())
        return m_contacts.at(row);
    // With 5 book rows and 2 directory rows, row 6 becomes directory index 1, while row 7 becomes
    // 2 and yields null.
    row -= m_contacts.size();
    return row < m_externalContacts.size() ? m_externalContacts.at(row) : IContactPtr();
}

int DirectoryContactsModel::listedRowOf(const IContactPtr &contact) const
{
    if (!contact)
        return -1;
    // The contact's type picks the part to look in: book contacts go through the id hash, external
    // ones need a scan.
    if (contact->GetType() != ks::addressbook::External)
        return m_contacts.rowOf(contact->GetId());
    const QString id = contact->GetId();
    for (int i = 0; i < m_externalContacts.size(); ++i) {
        if (m_externalContacts.at(i) && m_externalContacts.at(i)->GetId() == id)
            return m_contacts.size() + i;
    }
    return -1;
}

// A bare id does not tell its part, so the book is asked first and wins when both parts hold the
// id.
int DirectoryContactsModel::listedRowOfId(const QString &id) const
{
    const int row = m_contacts.rowOf(id);
    if (row >= 0)
        return row;
    for (int i = 0; i < m_externalContacts.size(); ++i) {
        if (m_externalContacts.at(i) && m_externalContacts.at(i)->GetId() == id)
            return m_contacts.size() + i;
    }
    return -1;
}

bool DirectoryContactsModel::canFetchMore(const QModelIndex &parent) const
{
    // One directory request at a time.
    return !parent.isValid() && directorySearchable() && !m_requestPending &&
        !m_externalAddressBook->IsAllContactsLoaded() && !busy();
}

void DirectoryContactsModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    m_requestPending = true;
    // Remembered for pages as well, so that a text typed while the page loads makes its reply
    // stale.
    m_requestedSearch = m_filter;
    if (!m_externalContacts.isEmpty())
        m_externalAddressBook->LoadNextPage();
    else
        m_externalAddressBook->ReloadContacts();
    setBusy(true);
}

void DirectoryContactsModel::setAddressBooks(const ks::addressbook::IAddressBookPtr &book,
    const ks::addressbook::IExternalAddressBookPtr &externalBook, bool force)
{
    if (!force && book == m_addressBook && externalBook == m_externalAddressBook)
        return;
    // Old connections go first even when the same pair is bound again by force; otherwise each
    // signal would reach its slot twice.
    if (m_addressBook)
        disconnect(m_addressBook.data(), nullptr, this, nullptr);
    if (m_externalAddressBook)
        disconnect(m_externalAddressBook.data(), nullptr, this, nullptr);
    // Requests made to the previous directory no longer count for the new binding.
    m_searchPending = false;
    m_requestPending = false;
    m_addressBook = book;
    m_externalAddressBook = externalBook;

    beginResetModel();
    m_contacts.clear();
    if (book) {
        connectContactBook(book, this);
        connect(book.data(), &ks::addressbook::IAddressBook::loadingChanged, this,
            &DirectoryContactsModel::bookLoadingChanged);
        m_contacts.assign(book->GetContacts());
    }
    m_externalContacts.clear();
    if (externalBook) {
        using External = ks::addressbook::IExternalAddressBook;
        connect(externalBook.data(), &External::contactsChanged, this,
            &DirectoryContactsModel::onExternalContactsChanged);
        connect(externalBook.data(), &External::contactsRequestError, this,
            &DirectoryContactsModel::onExternalRequestFailed);
        connect(externalBook.data(), &External::getContactsRequestNetworkTime, this,
            [this](qlonglong time) { m_networkTime = time; });
        directoryBound(externalBook);
        if (directoryAllowed())
            m_externalContacts = externalBook->GetContacts();
    }
    endResetModel();
}

// Emits no row signals itself, so views learn of the emptied rows only from the caller.
void DirectoryContactsModel::clear()
{
    m_contacts.clear();
    m_externalContacts.clear();
}

bool DirectoryContactsModel::takeFilter(const QString &text, bool force)
{
    if (!force && text == m_filter)
        return false;
    m_filter = text;
    return true;
}

void DirectoryContactsModel::searchDirectory()
{
    if (!directorySearchable())
        return;
    // Only a flag waits, not the text: with "a", "ab" and "abc" typed during one request,
    // issueSearch later reads m_filter and sends just "abc".
    m_searchPending = true;
    if (!busy() && !m_requestPending)
        issueSearch();
}

void DirectoryContactsModel::issueSearch()
{
    m_searchPending = false;
    m_requestPending = true;
    m_requestedSearch = m_filter;
    m_networkTime = -1;
    // Started for searches only; a page asked by fetchMore does not start the clock.
    m_searchClock.start();
    m_externalAddressBook->SearchContacts(m_filter);
    setBusy(true);
}

void DirectoryContactsModel::onBusyChanged(bool busy)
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

void DirectoryContactsModel::onExternalRequestFailed()
{
    m_requestPending = false;
    // A failed search must not be reported later as an answered one.
    m_searchClock.invalidate();
    m_networkTime = -1;
    directoryRequestFailed();
    // The newest text still waits in m_searchPending and goes out once free.
    if (busy())
        setBusy(false);
    else if (m_searchPending && directorySearchable())
        issueSearch();
}

void DirectoryContactsModel::onExternalContactsChanged()
{
    if (!m_externalAddressBook)
        return;
    // Must be computed before the mark is cleared. A request for "an" is stale once the filter is
    // "anna"; a change that arrives with no request pending is not stale.
    const bool stale = m_requestPending && m_requestedSearch != m_filter;
    m_requestPending = false;
    if (stale) {
        // Typed over: the reply is for an older text; ask again with the newest.
        m_searchPending = true;
        // The time-out may have lowered busy already; the handler is then called directly, so the
        // newest text still goes out.
        if (busy())
            setBusy(false);
        else
            onBusyChanged(false);
        return;
    }

    const int own = m_contacts.size();
    const IContactList fresh =
        directoryAllowed() ? m_externalAddressBook->GetContacts() : IContactList();
    const int known = int(m_externalContacts.size());
    bool appended = false;
    // Contacts are compared by pointer, so new objects for the same people count as a different
    // list and replace the rows. A change while not busy also replaces them.
    if (busy() && known > 0 && fresh.size() >= known) {
        // A further page: the earlier rows stay where they are, the new ones follow.
        appended = std::equal(m_externalContacts.cbegin(), m_externalContacts.cend(),
            fresh.cbegin(), [](const IContactPtr &a, const IContactPtr &b) { return a == b; });
    }
    if (appended) {
        // With 5 book rows, 20 known and 40 fresh contacts, rows 25 to 44 are inserted; an equal
        // size changes no row.
        if (fresh.size() > known) {
            beginInsertRows({}, own + known, own + int(fresh.size()) - 1);
            m_externalContacts = fresh;
            endInsertRows();
        }
    } else {
        // Removal and insertion are separate steps, each skipped when empty, since a row range may
        // not end before it begins.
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
    // Comes after the rows are settled, because lowering busy can send the next search at once.
    setBusy(false);

    if (m_searchClock.isValid()) {
        const qint64 elapsed = m_searchClock.elapsed();
        // A reply after 4 ms without a server time is not reported; with a server time of 2 ms it
        // is, and so is one after 10 ms.
        if (elapsed >= kDirectoryInstantReplyMs || m_networkTime >= 1)
            directorySearchAnswered(elapsed, m_networkTime);
        m_searchClock.invalidate();
        m_networkTime = -1;
    }
    emit externalContactsChanged();
}

void DirectoryContactsModel::onContactAdded(const IContactPtr &contact)
{
    // Checked before the insertion is announced: append refuses a null or repeated contact, which
    // would leave views with a row that does not exist.
    if (!contact || m_contacts.contains(contact->GetId()))
        return;
    const int row = m_contacts.size();
    beginInsertRows({}, row, row);
    m_contacts.append(contact);
    endInsertRows();
}

void DirectoryContactsModel::onContactsAdded(const IContactList &contacts)
{
    for (const IContactPtr &contact : contacts)
        onContactAdded(contact);
}

void DirectoryContactsModel::onContactRemoved(const IContactPtr &contact)
{
    const int row = listedRowOf(contact);
    // listedRowOf may also return a directory row; those are not the book's to remove.
    if (row < 0 || row >= m_contacts.size())
        return;
    beginRemoveRows({}, row, row);
    m_contacts.takeAt(row);
    endRemoveRows();
    // Called after the removal ends, so an override already sees the shortened list.
    bookContactRemoved(contact);
}

void DirectoryContactsModel::onContactUpdated(const IContactPtr &contact)
{
    const int row = listedRowOf(contact);
    if (row >= 0 && row < m_contacts.size())
        bookContactUpdated(row);
}

void DirectoryContactsModel::bookContactUpdated(int row)
{
    emit dataChanged(index(row, 0), index(row, 0));
}

void DirectoryContactsModel::onContactsRemoved(const IContactList &)
{
    // A bulk removal reads the whole book again in one model reset; force is needed because the
    // pair is unchanged.
    setAddressBooks(m_addressBook, m_externalAddressBook, true);
}

} // namespace Models
