/*
 * Keeps one context per pair of number and name and binds contacts to them in delayed batches. New
 * contexts, contexts asking for a new lookup and changes of the address book fill a pending set
 * and start a timer; when it fires, the pending contexts are matched against the book's contacts
 * in one pass. Contexts are held by shared pointers, so they live at least as long as the manager
 * keeps them.
 */
#include "libks/addressbook/historycontactcontextmanager.h"

#include "libks/addressbook/numbermatching.h"

namespace ks::addressbook::contact {

HistoryContactContextManager::HistoryContactContextManager(IAddressBook *book, QObject *parent)
    : QObject(parent)
    , m_book(book)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kUpdateDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &HistoryContactContextManager::UpdateMapping);
    // Without a book the timer still works, and pending contexts are resolved to no contact.
    if (!book)
        return;
    const auto updated = &HistoryContactContextManager::OnAddressBookUpdated;
    connect(book, &IAddressBook::contactAdded, this, updated);
    connect(book, &IAddressBook::contactUpdated, this, updated);
    connect(book, &IAddressBook::contactRemoved, this, updated);
    connect(book, &IAddressBook::contactsAdded, this, updated);
    connect(book, &IAddressBook::contactsUpdated, this, updated);
    connect(book, &IAddressBook::contactsRemoved, this, updated);
}

HistoryContactContextManager::~HistoryContactContextManager() = default;

HistoryContactContextPtr HistoryContactContextManager::GetContext(
    const QString &number, const QString &name)
{
    HistoryContactContextPtr context = FindContext(number, name);
    if (!context)
        context = HistoryContactContext::Create(number, name);
    // For a context just found this returns at once; only a new one is registered and queued.
    AddContext(context, number, name);
    return context;
}

HistoryContactContextPtr HistoryContactContextManager::FindContext(
    const QString &number, const QString &name) const
{
    // value() gives an empty map or null pointer for unknown keys, so a failed lookup adds nothing
    // to the registry.
    return m_registry.value(number).value(name);
}

void HistoryContactContextManager::AddContext(
    const HistoryContactContextPtr &context, const QString &number, const QString &name)
{
    if (!context || FindContext(number, name) == context)
        return;
    // Told its context: sender() and a search of the list would grow with the history.
    const QWeakPointer<HistoryContactContext> changed = context;
    // The lambda lives in the context's own connection, so a strong pointer in it would keep the
    // context alive forever.
    connect(context.data(), &IAddressBookContactContext::needToRequestChanged, this,
        [this, changed] { UpdateContext(changed.toStrongRef()); });
    m_contexts.append(context);
    m_registry[number].insert(name, context);
    m_pending.insert(context);
    RestartUpdateTimer();
}

int HistoryContactContextManager::GetContextCount() const
{
    return int(m_contexts.size());
}

void HistoryContactContextManager::UpdateContext(const HistoryContactContextPtr &context)
{
    // From this size on, the whole list is queued at once instead of adding contexts one by one.
    if (m_pending.size() >= kQueueAllThreshold) {
        UpdateAllContexts();
        return;
    }
    if (context)
        m_pending.insert(context);
    RestartUpdateTimer();
}

void HistoryContactContextManager::UpdateAllContexts()
{
    // Equal sizes mean that everything is already queued. Returning without a restart keeps a run
    // of book changes from pushing the update back again and again.
    if (m_pending.size() == m_contexts.size())
        return;
    m_pending = QSet<HistoryContactContextPtr>(m_contexts.cbegin(), m_contexts.cend());
    RestartUpdateTimer();
}

void HistoryContactContextManager::OnAddressBookUpdated()
{
    UpdateAllContexts();
}

void HistoryContactContextManager::StopUpdateTimer()
{
    m_timer.stop();
}

void HistoryContactContextManager::RestartUpdateTimer()
{
    m_timer.start();
}

void HistoryContactContextManager::UpdateMappingNow()
{
    // Stopped before the pass, not after it, because binding contexts can queue new work and start
    // the timer again.
    StopUpdateTimer();
    UpdateMapping();
}

void HistoryContactContextManager::UpdateMapping()
{
    if (m_pending.isEmpty())
        return;
    // Read once for the whole batch, so all its contexts are matched against the same list.
    const IContactList contacts = m_book ? m_book->GetContacts() : IContactList();
    ContextList queued;
    queued.reserve(m_pending.size());
    for (const auto &context : std::as_const(m_pending))
        queued.append(context);
    // Taken first: binding a context may announce changes that queue contexts again.
    const QSet<HistoryContactContextPtr> pending = std::exchange(m_pending, {});
    const auto matches = MatchHistoryContacts(queued, contacts);
    for (const auto &context : pending) {
        // A context without a match yields null here, which SetContact takes as nothing found.
        const IContactPtr contact = matches.value(context);
        // The returned list is not used: contacts found later arrive through the book's signals,
        // which queue all contexts for another pass.
        if (!contact && m_book && context->IsNeedToRequest())
            m_book->RequestContacts(context->DisplayString(), QString());
        context->SetContact(contact);
    }
}

} // namespace ks::addressbook::contact
