/*
 * Collects the change signals of an inner book into batches and emits them later in slices, while
 * reads and edits go straight to that book. A change lands in m_pending and restarts the sync
 * timer; its timeout moves the batch to m_due, where Announce works it off and a second timer
 * carries on with what is left. The inner book changes first, so GetContacts may already show what
 * has not been announced. Sync does the same work without waiting for either timer.
 */
#include "libks/addressbook/addressbooksyncabledecorator.h"

#include <QtCore/QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace ks::addressbook {

namespace {

constexpr int kBookSyncDelayMs = 300;
// Contacts announced per turn of the event loop: a few milliseconds of the holders' work.
constexpr qsizetype kSliceSize = 200;

} // namespace

AddressBookSyncableDecorator::AddressBookSyncableDecorator(const IAddressBookPtr &book)
    : m_book(book)
    , m_syncTimer(new QTimer(this))
    , m_sliceTimer(new QTimer(this))
{
    m_syncTimer->setSingleShot(true);
    m_syncTimer->setInterval(kBookSyncDelayMs);
    connect(m_syncTimer, &QTimer::timeout, this, [this] {
        QueueBatch();
        AnnounceSlice();
    });
    m_sliceTimer->setSingleShot(true);
    // A zero interval fires on the next pass of the event loop, so input and painting get their
    // turn between slices.
    m_sliceTimer->setInterval(0);
    connect(m_sliceTimer, &QTimer::timeout, this, &AddressBookSyncableDecorator::AnnounceSlice);
    // A null book is allowed: the object then reads as empty and refuses edits.
    if (!m_book)
        return;
    const IAddressBook *inner = m_book.data();
    connect(inner, &IAddressBook::contactsRemoved, this,
        &AddressBookSyncableDecorator::OnContactsRemoved);
    connect(
        inner, &IAddressBook::contactsAdded, this, &AddressBookSyncableDecorator::OnContactsAdded);
    connect(inner, &IAddressBook::contactsUpdated, this,
        &AddressBookSyncableDecorator::OnContactsUpdated);
    connect(inner, &IAddressBook::contactAdded, this,
        [this](const IContactPtr &contact) { OnContactsAdded({ contact }); });
    connect(inner, &IAddressBook::contactRemoved, this,
        [this](const IContactPtr &contact) { OnContactsRemoved({ contact }); });
    connect(inner, &IAddressBook::contactUpdated, this,
        [this](const IContactPtr &contact) { OnContactsUpdated({ contact }); });
    // Only the fact is noted; the list of favourites is read when the change is announced.
    connect(inner, &IAddressBook::favoriteChanged, this, [this] {
        m_pending.favorites = true;
        RestartSyncTimer();
    });
    // Failures and the end of an edit are passed on at once, outside the batches.
    connect(inner, &IAddressBook::contactAddFailed, this, &IAddressBook::contactAddFailed);
    connect(inner, &IAddressBook::contactRemoveFailed, this, &IAddressBook::contactRemoveFailed);
    connect(inner, &IAddressBook::contactUpdateFailed, this, &IAddressBook::contactUpdateFailed);
    connect(inner, &IAddressBook::stopEditContact, this, &IAddressBook::stopEditContact);
    connect(inner, &IAddressBook::stopCreateContact, this, &IAddressBook::stopCreateContact);
    connect(inner, &IAddressBook::loadingChanged, this, &AddressBookSyncableDecorator::TellLoading);
    // Taken over without a signal, as nobody can be connected during construction.
    m_loading = m_book->IsLoading();
}

AddressBookSyncableDecorator::~AddressBookSyncableDecorator()
{
    // Changes still waiting at this point are dropped unannounced.
    m_syncTimer->stop();
    m_sliceTimer->stop();
}

IContactPtr AddressBookSyncableDecorator::CreateContact()
{
    return m_book ? m_book->CreateContact() : IContactPtr();
}

IContactList AddressBookSyncableDecorator::GetContacts() const
{
    return m_book ? m_book->GetContacts() : IContactList();
}

int AddressBookSyncableDecorator::GetContactsCount() const
{
    return m_book ? m_book->GetContactsCount() : 0;
}

IContactList AddressBookSyncableDecorator::GetFavoriteContacts() const
{
    return m_book ? m_book->GetFavoriteContacts() : IContactList();
}

int AddressBookSyncableDecorator::GetFavoriteContactsCount() const
{
    return m_book ? m_book->GetFavoriteContactsCount() : 0;
}

IContactPtr AddressBookSyncableDecorator::GetContact(const QString &id) const
{
    return m_book ? m_book->GetContact(id) : IContactPtr();
}

IContactList AddressBookSyncableDecorator::RequestContacts(
    const QString &number, const QString &callId)
{
    return m_book ? m_book->RequestContacts(number, callId) : IContactList();
}

IContactList AddressBookSyncableDecorator::RequestContactsForNumbers(const QStringList &numbers)
{
    return m_book ? m_book->RequestContactsForNumbers(numbers) : IContactList();
}

int AddressBookSyncableDecorator::GetType() const
{
    return ComposedBook;
}

bool AddressBookSyncableDecorator::IsLoading() const
{
    // Answers from the stored state and not from the inner book, so that it agrees with the last
    // loadingChanged.
    return m_loading;
}

bool AddressBookSyncableDecorator::AdditionsPending() const
{
    if (!m_pending.added.IsEmpty())
        return true;
    return std::any_of(
        m_due.cbegin(), m_due.cend(), [](const Batch &due) { return !due.added.IsEmpty(); });
}

// Waiting additions prolong a load but cannot start one, hence the m_loading term. If the inner
// book finishes with 500 additions queued and nothing else, the state stays true through slices of
// 200 and 200 and turns false after the last 100.
void AddressBookSyncableDecorator::TellLoading()
{
    // A load ends once its last additions are announced; an edit's addition is no load.
    const bool loading = (m_book && m_book->IsLoading()) || (m_loading && AdditionsPending());
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

bool AddressBookSyncableDecorator::AddContact(const IContactPtr &contact)
{
    return m_book && m_book->AddContact(contact);
}

bool AddressBookSyncableDecorator::AddContacts(
    const IContactList &contacts, IContactList &contactsAdded)
{
    return m_book && m_book->AddContacts(contacts, contactsAdded);
}

bool AddressBookSyncableDecorator::RemoveContact(const IContactPtr &contact)
{
    return m_book && m_book->RemoveContact(contact);
}

bool AddressBookSyncableDecorator::RemoveContacts(
    const IContactList &contacts, IContactList &contactsRemoved)
{
    return m_book && m_book->RemoveContacts(contacts, contactsRemoved);
}

bool AddressBookSyncableDecorator::RemoveContacts()
{
    return m_book && m_book->RemoveContacts();
}

bool AddressBookSyncableDecorator::SetFavoriteContacts(const IContactList &favorite)
{
    return m_book && m_book->SetFavoriteContacts(favorite);
}

void AddressBookSyncableDecorator::OnContactsAdded(const IContactList &contacts)
{
    // A contact removed and added again within one batch stays in both lists; removals go out
    // first, so receivers end up holding it.
    for (const auto &contact : contacts)
        m_pending.added.Append(contact);
    RestartSyncTimer();
}

// Cancels whatever is still waiting for the contact and queues a removal only if receivers know
// it. If an announced contact is removed, added and removed again in one batch, the second removal
// just cancels the addition and the first one remains queued.
void AddressBookSyncableDecorator::OnContactsRemoved(const IContactList &contacts)
{
    for (const auto &contact : contacts) {
        // Added and removed before the addition was announced: nothing to announce.
        if (m_pending.added.Remove(contact))
            continue;
        m_pending.updated.Remove(contact);
        bool unannounced = false;
        for (Batch &due : m_due) {
            due.updated.Remove(contact);
            // Remove stands before the || so that it runs for each queued batch, even after a
            // match.
            unannounced = due.added.Remove(contact) || unannounced;
        }
        if (!unannounced)
            m_pending.removed.Append(contact);
    }
    RestartSyncTimer();
}

void AddressBookSyncableDecorator::OnContactsUpdated(const IContactList &contacts)
{
    // An addition not announced yet carries the contact as it is now.
    const auto unannounced = [this](const IContactPtr &contact) {
        for (const Batch &due : std::as_const(m_due)) {
            if (due.added.Contains(contact) || due.removed.Contains(contact))
                return true;
        }
        return false;
    };
    for (const auto &contact : contacts) {
        // A contact about to be removed needs no update either. An update already in m_due does
        // not count, so a further change is announced again later.
        if (!m_pending.removed.Contains(contact) && !m_pending.added.Contains(contact) &&
            !unannounced(contact))
            m_pending.updated.Append(contact);
    }
    RestartSyncTimer();
}

void AddressBookSyncableDecorator::RestartSyncTimer()
{
    // start() on a running timer begins the delay anew: changes at 0, 200 and 400 ms are announced
    // together at 700 ms.
    m_syncTimer->start();
}

void AddressBookSyncableDecorator::QueueBatch()
{
    m_syncTimer->stop();
    // A batch can be empty although the timer ran, for instance when a removal cancelled the sole
    // addition.
    if (m_pending.removed.IsEmpty() && m_pending.added.IsEmpty() && m_pending.updated.IsEmpty() &&
        !m_pending.favorites)
        return;
    // Leaves a fresh m_pending, so changes made by receivers during the announcement form a batch
    // of their own.
    m_due.append(std::exchange(m_pending, Batch()));
}

void AddressBookSyncableDecorator::Sync()
{
    QueueBatch();
    m_sliceTimer->stop();
    // The budget is in effect unlimited. Changes that receivers make meanwhile go to m_pending and
    // wait for the sync timer.
    Announce(std::numeric_limits<qsizetype>::max());
    TellLoading();
}

void AddressBookSyncableDecorator::AnnounceSlice()
{
    Announce(kSliceSize);
    // The timer is single-shot, so it is armed again as long as batches remain.
    if (!m_due.isEmpty())
        m_sliceTimer->start();
    TellLoading();
}

// The budget is shared by the three lists. With 200, a batch of 50 removals and 300 additions
// gives 50 removals and 150 additions now, then the other 150 additions and up to 50 updates in
// the next slice. The head batch is fetched anew after each group of signals, because a receiver
// may call Sync or queue a batch, which empties or reallocates m_due and invalidates the
// reference.
void AddressBookSyncableDecorator::Announce(qsizetype budget)
{
    // Taken out before emitting: a receiver may change the book again.
    while (!m_due.isEmpty()) {
        Batch &due = m_due.first();
        const IContactList removed = due.removed.TakeFirst(budget);
        budget -= removed.size();
        if (removed.size() == 1)
            emit contactRemoved(removed.constFirst());
        else if (!removed.isEmpty())
            emit contactsRemoved(removed);
        if (m_due.isEmpty() || budget <= 0)
            return;
        Batch &adding = m_due.first();
        const IContactList added = adding.added.TakeFirst(budget);
        budget -= added.size();
        if (added.size() == 1)
            emit contactAdded(added.constFirst());
        else if (!added.isEmpty())
            emit contactsAdded(added);
        if (m_due.isEmpty() || budget <= 0)
            return;
        Batch &updating = m_due.first();
        const IContactList updated = updating.updated.TakeFirst(budget);
        budget -= updated.size();
        if (updated.size() == 1)
            emit contactUpdated(updated.constFirst());
        else if (!updated.isEmpty())
            emit contactsUpdated(updated);
        // A batch that uses up the budget exactly stays queued though empty; the next pass removes
        // it and announces its favourites.
        if (m_due.isEmpty() || budget <= 0)
            return;
        Batch &last = m_due.first();
        // The head can be a different batch by now, for example if a receiver ran a nested event
        // loop in which the slice timer fired.
        if (!last.removed.IsEmpty() || !last.added.IsEmpty() || !last.updated.IsEmpty())
            continue; // a receiver changed the book: the rest of the batch goes first
        // Copied first because removeFirst destroys the batch. Removing it before the signal keeps
        // a nested announcement from repeating it.
        const bool favorites = last.favorites;
        m_due.removeFirst();
        if (favorites)
            emit favoriteChanged(GetFavoriteContacts());
    }
}

} // namespace ks::addressbook
