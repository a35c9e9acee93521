/*
 * Keeps the client's view of a remote address book: it selects sources, searches them, collects
 * pages and mixes in contacts still being created. Sign-in requests the sources, their answer
 * settles the selection, and a changed selection starts the contact search. Loaded and pending
 * contacts pass through the source filter into the visible list and its id index, so a change to
 * either must reach these before contactsChanged is emitted. A sequence number ties pages to the
 * latest search, and m_loadedMatchesPages tells whether a new page may simply be appended.
 */
#include "vpbx/addressbook/addressbookprovider.h"

#include <algorithm>

#include "common/contact/nameorder.h"
#include "common/logger/logger.h"
#include "vpbx/addressbook/addressbookconstants.h"
#include "vpbx/addressbook/contact.h"
#include "vpbx/addressbook/organization.h"

KS_LOG_CATEGORY("ksvpbx.addressbook");

namespace ks::vpbx {

IAddressBookProvider::IAddressBookProvider() = default;
IAddressBookProvider::~IAddressBookProvider() = default;

// The returned shared pointer owns the new provider; callers work with the interface alone.
QSharedPointer<IAddressBookProvider> IAddressBookProvider::CreateInstance(
    const QSharedPointer<IVPBX> &vpbx)
{
    return QSharedPointer<IAddressBookProvider>(new addressbook::AddressBookProvider(vpbx));
}

} // namespace ks::vpbx

namespace ks::vpbx::addressbook {

namespace {

// A pager keeps at most this many pages; the farthest from the new one goes.
constexpr int MaxPages = 10000;

// Keeps the list in page order, so that callers can continue from last() and first(). A Current
// step starts the list anew with that one page.
template<typename PagePtr>
void AddPage(QList<PagePtr> &pages, const PagePtr &page, AddressBookApi::Direction dir)
{
    switch (dir) {
    case AddressBookApi::Next:
        pages.append(page);
        // The page is added first, so the list holds 10001 pages for a moment and then 10000
        // again. The list then no longer starts at page 1, and a Prev request can fetch the
        // dropped page again.
        if (pages.size() > MaxPages)
            pages.removeFirst();
        break;
    case AddressBookApi::Prev:
        pages.prepend(page);
        if (pages.size() > MaxPages)
            pages.removeLast();
        break;
    default:
        pages = { page };
        break;
    }
}

// Gives null both for a null pointer and for an IContact that is not a Contact, so callers need
// one test for both. The raw pointer does not own the contact and is valid only while a shared
// pointer holds it.
Contact *AsContact(const IContactPtr &contact)
{
    return dynamic_cast<Contact *>(contact.data());
}

ContactList One(const IContactPtr &contact)
{
    return { contact };
}

// A contact refused on its own comes with just a code, so the text is made here: 4000 gives
// "Unique error", while any other code leaves the description empty.
QString PerItemText(int code)
{
    return code == 4000 ? QStringLiteral("Unique error") : QString();
}

} // namespace

AddressBookProvider::AddressBookProvider(const QSharedPointer<IVPBX> &vpbx)
    : m_api(new AddressBookApi(vpbx))
    , m_vpbx(vpbx)
    , m_sourceFilter { AllSources }
    , m_contactsPager(new ContactsPager)
    , m_organizationsPager(new OrganizationsPager)
{
    // Must come before OnInit, which may send the source request at once; the answer needs its
    // slot connected.
    ConnectApi();
    if (m_vpbx)
        connect(m_vpbx.data(), &IVPBX::authParamsReceived, this, &AddressBookProvider::OnInit);
    // A session that signed in earlier may not announce it again, so the same start-up runs here
    // with its stored parameters.
    if (m_api->IsAvailable())
        OnInit(m_vpbx->GetAuthorizationParams());
}

AddressBookProvider::~AddressBookProvider()
{
    // The client was created without a parent, so no QObject tree would free it.
    delete m_api;
}

// Signals that need no work here are chained straight to the interface's signals; the others go to
// slots, which mostly update the cached lists before the client hears of the change.
void AddressBookProvider::ConnectApi()
{
    using Api = AddressBookApi;
    connect(m_api, &Api::getSources, this, &AddressBookProvider::OnGetSources);
    connect(m_api, &Api::getContact, this, &AddressBookProvider::OnGetContact);
    connect(m_api, &Api::getContacts, this, &AddressBookProvider::OnGetContacts);
    connect(m_api, &Api::getContactsByCursor, this, &AddressBookProvider::OnGetContactsByCursor);
    // The getters for contacts depend on HasServiceAnswered, so a first answer changes what they
    // return even if no list was touched.
    connect(m_api, &Api::contactsChanged, this, &IAddressBookProvider::contactsChanged);
    connect(m_api, &Api::contactsRequestFailed, this, &IAddressBookProvider::contactsRequestError);
    connect(m_api, &Api::requestFailed, this, &AddressBookProvider::OnRequestFailed);
    connect(m_api, &Api::contactsAdded, this, &AddressBookProvider::OnContactsAdded);
    connect(m_api, &Api::contactsAddFailed, this, &AddressBookProvider::OnContactsAddFailed);
    connect(m_api, &Api::contactsUpdated, this, &AddressBookProvider::OnContactsUpdated);
    connect(m_api, &Api::contactsUpdateFailed, this, &AddressBookProvider::OnContactsUpdateFailed);
    connect(m_api, &Api::contactsDeleted, this, &AddressBookProvider::OnContactsDeleted);
    connect(m_api, &Api::contactsDeleteFailed, this, &AddressBookProvider::OnContactsDeleteFailed);
    connect(
        m_api, &Api::getOrganizationSuggest, this, &IAddressBookProvider::getOrganizationSuggest);
    connect(m_api, &Api::organizationsAdded, this, &IAddressBookProvider::organizationsAdded);
    connect(m_api, &Api::getContactsRequestNetworkTime, this,
        &IAddressBookProvider::getContactsRequestNetworkTime);
    // Organization searches and the answers of editing and deleting reach the client too.
    connect(m_api, &Api::getOrganizations, this, &AddressBookProvider::OnGetOrganizations);
    connect(m_api, &Api::getOrganizationsByCursor, this,
        &AddressBookProvider::OnGetOrganizationsByCursor);
    // Passed on without touching m_loadedOrganizations, which changes only when a search answer or
    // a page arrives.
    connect(m_api, &Api::organizationsUpdated, this, &IAddressBookProvider::organizationsUpdated);
    connect(m_api, &Api::organizationsDeleted, this, &IAddressBookProvider::organizationsDeleted);
}

// --- Look-ups ------------------------------------------------------------------------------

QStringList AddressBookProvider::GetSourceTypes() const
{
    return m_sourcesByType.keys();
}

ContactList AddressBookProvider::GetContactList() const
{
    // Loaded contacts are hidden, not dropped, while the service counts as unanswered; they show
    // again once it answers.
    return HasServiceAnswered() ? m_visibleContacts : ContactList();
}

IContactPtr AddressBookProvider::FindContact(const QString &id) const
{
    // An unknown id and a contact hidden by the source filter both give a null pointer. A pending
    // contact is found by its temporary id.
    return HasServiceAnswered() ? m_visibleContactsById.value(id) : IContactPtr();
}

OrganizationList AddressBookProvider::GetOrganizationList() const
{
    return m_loadedOrganizations;
}

QStringList AddressBookProvider::GetSourceFilter() const
{
    return m_sourceFilter;
}

bool AddressBookProvider::IsAllContactsLoaded() const
{
    // With no page yet the answer is true, since there is nothing to continue from. Otherwise 100
    // loaded contacts against totalRows of 120 give false. Loaded contacts count even when the
    // filter hides them; pending ones do not.
    const auto &pages = m_contactsPager->pageList;
    return pages.isEmpty() || m_loadedContacts.size() >= pages.first()->totalRows;
}

bool AddressBookProvider::HasServiceAnswered() const
{
    return m_api->HasServiceAnswered();
}

IContactSourcePtr AddressBookProvider::GetSource(const QString &type) const
{
    // Null when no source of this type is known, which is also the case before the source list
    // arrives.
    return m_sourcesByType.value(type);
}

// --- Sources and the source filter ---------------------------------------------------------

void AddressBookProvider::OnInit(const IVPBX::AuthorizationParams &)
{
    // A later authorisation of the same session changes nothing once sources are known.
    if (!m_sourcesByType.isEmpty())
        return;
    RequestSources();
    m_pendingContacts.clear();
}

bool AddressBookProvider::RequestSources()
{
    return m_api->GetSources();
}

void AddressBookProvider::OnGetSources(const ContactSourceList &list)
{
    // The full list is kept beside the map because organization searches use it regardless of the
    // filter.
    m_allSources = list;
    m_sourcesByType.clear();
    for (const IContactSourcePtr &source : list)
        m_sourcesByType.insert(source->GetSourceId()->GetType(), source);
    // The map is already filled, so a listener can read the new types from here.
    emit sourcesChanged();
    // An answer with the types already selected ends here, so a repeated source list does not
    // restart the search.
    if (!ResolveSelectedSources())
        return;
    if (RebuildContactList())
        emit contactsChanged();
    // With no source selected no search is sent; the rebuild above has already emptied the visible
    // list.
    if (!m_selectedSources.isEmpty())
        RequestContacts();
}

// Turns the filter's type names into m_selectedSources and returns whether the selection changed.
// Unknown types are skipped, so a filter may be set before the sources arrive; OnGetSources
// resolves it again.
bool AddressBookProvider::ResolveSelectedSources()
{
    ContactSourceList candidates;
    // The word for all sources works only as the sole entry. In a longer filter it is looked up
    // like any type name.
    if (m_sourceFilter.size() == 1 && m_sourceFilter.first() == AllSources) {
        candidates = m_sourcesByType.values();
    } else {
        for (const QString &entry : m_sourceFilter)
            if (const IContactSourcePtr source = GetSource(entry.trimmed()))
                candidates.append(source);
    }
    QSet<QString> candidateTypes;
    for (const IContactSourcePtr &source : candidates)
        candidateTypes.insert(source->GetSourceId()->GetType());
    // Equal sizes are not enough: with types a and b selected and a and c as candidates, both
    // sizes are 2, but b is missing among the candidates, so the selection has changed.
    bool changed = candidates.size() != m_selectedSources.size();
    for (const IContactSourcePtr &source : m_selectedSources)
        changed = changed || !candidateTypes.contains(source->GetSourceId()->GetType());
    if (changed)
        m_selectedSources = candidates;
    return changed;
}

// Filters what is already loaded and sends no search; ApplySourceFilter does both.
void AddressBookProvider::SetSourceFilter(const QStringList &types)
{
    m_sourceFilter = types;
    if (!ResolveSelectedSources())
        return;
    // Qt containers share their data until one is modified, so this copy is cheap. The comparison
    // below sees which contacts are listed and in what order, not edits inside a contact.
    const ContactList before = m_visibleContacts;
    RebuildContactList();
    // Widening shows contacts that were hidden: the client must re-read then too.
    if (m_visibleContacts != before)
        emit contactsChanged();
}

void AddressBookProvider::ApplySourceFilter(const QStringList &types)
{
    m_sourceFilter = types;
    if (!ResolveSelectedSources())
        return;
    const ContactList before = m_visibleContacts;
    RebuildContactList();
    if (m_visibleContacts != before)
        emit contactsChanged();
    // The visible list may change twice: at once from the loaded contacts, then again when the new
    // search, with the last query, is answered.
    if (!m_selectedSources.isEmpty())
        RequestContacts();
}

QSet<QString> AddressBookProvider::SelectedTypes() const
{
    QSet<QString> types;
    for (const IContactSourcePtr &source : m_selectedSources)
        types.insert(source->GetSourceId()->GetType());
    return types;
}

// --- The visible list ----------------------------------------------------------------------

bool AddressBookProvider::RebuildContactList()
{
    // Rebuilds list and index together from nothing, so they cannot drift apart. No signal is
    // emitted here; that is left to the caller.
    m_visibleContacts.clear();
    m_visibleContactsById.clear();
    const QSet<QString> types = SelectedTypes();
    if (!types.isEmpty()) {
        m_visibleContacts.reserve(m_loadedContacts.size() + m_pendingContacts.size());
        for (const IContactPtr &contact : std::as_const(m_loadedContacts)) {
            if (types.contains(contact->GetSourceType())) {
                m_visibleContacts.append(contact);
                m_visibleContactsById.insert(contact->GetId(), contact);
            }
        }
        for (const IContactPtr &pending : std::as_const(m_pendingContacts)) {
            if (types.contains(pending->GetSourceType())) {
                // Loaded contacts keep the order of their list, while a pending one belongs to no
                // page and is placed by name.
                InsertContactSorted(m_visibleContacts, pending);
                m_visibleContactsById.insert(pending->GetId(), pending);
            }
        }
    }
    // True when the filter leaves something out: 5 loaded and 1 pending with 4 visible gives 4 !=
    // 6. It does not tell whether the list differs from the previous one, so the filter methods
    // compare copies instead.
    return m_visibleContacts.size() != m_loadedContacts.size() + m_pendingContacts.size();
}

// A shortcut for a page added at the end: it handles only that page instead of everything loaded.
// When it returns false it has changed nothing, and the caller has to rebuild.
bool AddressBookProvider::AppendVisiblePage(const ContactsPage &page)
{
    // Appending gives what a rebuild would only while the loaded contacts are the pages'
    // and no new contact has to be placed among them.
    if (!m_loadedMatchesPages || !m_pendingContacts.isEmpty())
        return false;
    const QSet<QString> types = SelectedTypes();
    // The whole page is kept, hidden contacts included, so that a wider filter can show them
    // without a new request.
    m_loadedContacts.append(page.contacts);
    for (const IContactPtr &contact : page.contacts) {
        if (types.contains(contact->GetSourceType())) {
            m_visibleContacts.append(contact);
            m_visibleContactsById.insert(contact->GetId(), contact);
        }
    }
    return true;
}

// Makes m_loadedContacts the pages' contacts in page order again, which is what allows
// AppendVisiblePage to work on the next page.
void AddressBookProvider::ReloadContactsFromPages()
{
    m_loadedContacts.clear();
    for (const ContactsPagePtr &page : std::as_const(m_contactsPager->pageList))
        m_loadedContacts.append(page->contacts);
    m_loadedMatchesPages = true;
}

bool AddressBookProvider::ContactNameLess(const IContactPtr &a, const IContactPtr &b)
{
    return common::contact::DirectoryNameLessThan(a->GetName(), b->GetName());
}

void AddressBookProvider::InsertContactSorted(ContactList &list, const IContactPtr &contact)
{
    // The contact goes before the first one whose name sorts after it, so it lands behind equal
    // names: a second Boris added to Anna, Boris, Clara becomes third. If no name sorts after it,
    // the search gives end() and the contact is appended.
    auto it = std::find_if(list.begin(), list.end(),
        [&contact](const IContactPtr &other) { return ContactNameLess(contact, other); });
    list.insert(it, contact);
}

// --- Searches and pages --------------------------------------------------------------------

bool AddressBookProvider::RequestContacts()
{
    // A new search forgets the last page request, so that the repeat check in RequestContactsPage
    // cannot block a page of the new one.
    m_contactsPager->lastCursor.clear();
    m_contactsPager->lastDirection = AddressBookApi::Current;
    // The number rises before the request is sent, so answers to earlier searches stop matching
    // from this moment.
    return m_api->GetContacts(m_query, m_selectedSources, ++m_searchSequence);
}

bool AddressBookProvider::SearchContacts(const QString &query)
{
    // Kept so that a change of sources can repeat the search with the same text.
    m_query = query;
    return RequestContacts();
}

bool AddressBookProvider::IsCurrentSearch(const ContactsPage &page) const
{
    if (page.sequence == m_searchSequence)
        return true;
    LOG_DEBUG() << "A late answer of an earlier search is dropped";
    return false;
}

void AddressBookProvider::OnGetContacts(const ContactsPagePtr &page)
{
    if (!IsCurrentSearch(*page))
        return;
    // The answer to a search replaces all pages; those reached by cursor are added to it later.
    m_contactsPager->pageList = { page };
    ReloadContactsFromPages();
    RebuildContactList();
    emit contactsChanged();
}

void AddressBookProvider::OnGetContactsByCursor(
    const ContactsPagePtr &page, AddressBookApi::Direction dir)
{
    if (!IsCurrentSearch(*page))
        return;
    auto &pages = m_contactsPager->pageList;
    // Must be read before AddPage changes the size. At 9999 pages the new one is purely added; at
    // 10000 the first page drops out, and its contacts must leave the lists through a rebuild.
    const bool appended = dir == AddressBookApi::Next && pages.size() < MaxPages;
    AddPage(pages, page, dir);
    // The order of the tests matters: AppendVisiblePage changes the lists when it succeeds, and
    // after a Prev step it would put the contacts at the wrong end.
    if (!appended || !AppendVisiblePage(*page)) {
        ReloadContactsFromPages();
        RebuildContactList();
    }
    emit contactsChanged();
}

void AddressBookProvider::RequestContactsPage(
    const ContactsPagePtr &page, AddressBookApi::Direction dir)
{
    ContactsPager &pager = *m_contactsPager;
    if (pager.lastCursor == page->cursor && pager.lastDirection == dir)
        return; // that very request is the last one sent
    // Stored before sending, so that a failure reported during the call clears the pair and is not
    // overwritten afterwards.
    pager.lastCursor = page->cursor;
    pager.lastDirection = dir;
    m_api->GetContactsByCursor(page->cursor, dir, m_searchSequence);
}

void AddressBookProvider::RequestNextContactsPage()
{
    const auto &pages = m_contactsPager->pageList;
    // Pages count from 1, so page 3 of 3 has no successor. Without a loaded page there is no
    // cursor to continue from.
    if (pages.isEmpty() || pages.last()->page == pages.last()->pages)
        return;
    RequestContactsPage(pages.last(), AddressBookApi::Next);
}

void AddressBookProvider::RequestPrevContactsPage()
{
    const auto &pages = m_contactsPager->pageList;
    // The first loaded page can be later than page 1, for instance after AddPage has dropped pages
    // from the front.
    if (pages.isEmpty() || pages.first()->page == 1)
        return;
    RequestContactsPage(pages.first(), AddressBookApi::Prev);
}

void AddressBookProvider::OnRequestFailed()
{
    // Without this, RequestContactsPage would take the failed page for one already requested and
    // refuse to ask again.
    m_contactsPager->lastCursor.clear();
    m_contactsPager->lastDirection = AddressBookApi::Current;
    // The contact getters now return nothing, so clients have to read again.
    if (!HasServiceAnswered())
        emit contactsChanged();
}

// --- Organizations -------------------------------------------------------------------------

bool AddressBookProvider::SearchOrganizations(const QString &query)
{
    // Organization searches cover every source the service listed, whatever the source filter
    // says.
    return m_api->GetOrganizations(query, m_allSources);
}

void AddressBookProvider::SuggestOrganizations(const QString &text)
{
    // Without a PBX source no request is sent and no suggestion signal follows from here.
    if (const IContactSourcePtr source = GetSource(VpbxSourceType))
        m_api->GetOrganizationSuggest(text, { source });
}

void AddressBookProvider::SuggestOrganizationsInAllSources(const QString &text)
{
    m_api->GetOrganizationSuggest(text, {});
}

void AddressBookProvider::SuggestOrganizations(const QString &text, const QStringList &types)
{
    ContactSourceList sources;
    for (const QString &type : types)
        if (const IContactSourcePtr source = GetSource(type))
            sources.append(source);
    // An empty list would mean all sources to the API, so a request naming only unknown types is
    // answered here with an empty result, emitted before the method returns.
    if (sources.isEmpty())
        emit getOrganizationSuggest({});
    else
        m_api->GetOrganizationSuggest(text, sources);
}

void AddressBookProvider::OnGetOrganizations(const OrganizationsPagePtr &page)
{
    m_organizationsPager->pageList = { page };
    m_loadedOrganizations = page->organizations;
    emit organizationsChanged();
}

void AddressBookProvider::OnGetOrganizationsByCursor(
    const OrganizationsPagePtr &page, AddressBookApi::Direction dir)
{
    AddPage(m_organizationsPager->pageList, page, dir);
    // Collected anew from the pages, because AddPage may have put the page in front or dropped one
    // at the other end.
    m_loadedOrganizations.clear();
    for (const OrganizationsPagePtr &loaded : std::as_const(m_organizationsPager->pageList))
        m_loadedOrganizations.append(loaded->organizations);
    emit organizationsChanged();
}

void AddressBookProvider::RequestNextOrganizationsPage()
{
    const auto &pages = m_organizationsPager->pageList;
    if (!pages.isEmpty() && pages.last()->page != pages.last()->pages)
        m_api->GetOrganizationsByCursor(pages.last()->cursor, AddressBookApi::Next);
}

void AddressBookProvider::RequestPrevOrganizationsPage()
{
    const auto &pages = m_organizationsPager->pageList;
    if (!pages.isEmpty() && pages.first()->page != 1)
        m_api->GetOrganizationsByCursor(pages.first()->cursor, AddressBookApi::Prev);
}

IOrganizationPtr AddressBookProvider::AppendOrganization(const QString &name)
{
    const IContactSourcePtr source = GetSource(VpbxSourceType);
    // The source also stays unknown until the source list has arrived, so creating an organization
    // earlier gives null.
    if (!source) {
        LOG_CRIT() << "Failed to append contact: unable to find vpbx source!";
        return {};
    }
    // A local object only: nothing is sent until it is passed to AddOrganization.
    return IOrganizationPtr(new Organization(source->GetSourceId(), name));
}

// The common gate for adding, editing and deleting: a null organization, or one whose source is
// missing or not the PBX, is refused with false before anything is sent.
bool AddressBookProvider::SendOrganization(
    bool (AddressBookApi::*operation)(const IContactSourceIDPtr &, const OrganizationList &),
    const IOrganizationPtr &organization)
{
    const IContactSourceIDPtr sourceId =
        organization ? organization->GetSourceId() : IContactSourceIDPtr();
    if (!sourceId || !sourceId->IsVpbx()) {
        LOG_CRIT() << "Only vpbx entities can be edited";
        return false;
    }
    // The parentheses are required, because a call binds tighter than the member-pointer operator.
    return (m_api->*operation)(sourceId, { organization });
}

bool AddressBookProvider::AddOrganization(const IOrganizationPtr &organization)
{
    return SendOrganization(&AddressBookApi::AddOrganizations, organization);
}

bool AddressBookProvider::UpdOrganization(const IOrganizationPtr &organization)
{
    return SendOrganization(&AddressBookApi::UpdOrganizations, organization);
}

bool AddressBookProvider::DelOrganization(const IOrganizationPtr &organization)
{
    return SendOrganization(&AddressBookApi::DelOrganizations, organization);
}

// --- Creating, editing and deleting contacts -----------------------------------------------

IContactPtr AddressBookProvider::AppendContact()
{
    const IContactSourcePtr source = GetSource(VpbxSourceType);
    if (!source) {
        LOG_CRIT() << "Failed to append contact: unable to find vpbx source!";
        return {};
    }
    // The new contact joins no list yet. AddContact registers it, and so does UpdateContact while
    // the contact is still new.
    return IContactPtr(new Contact(source->GetSourceId()));
}

bool AddressBookProvider::AddContact(const IContactPtr &contact)
{
    const Contact *record = AsContact(contact);
    // A contact whose creation is under way is not sent again, since a second request could create
    // it twice.
    if (!record || m_addingContacts.contains(record->GetId()))
        return false;
    if (!m_api->AddContacts(record->GetSourceId(), One(contact)))
        return false;
    // Both entries use the temporary id and are made only after the request went out. The first
    // marks the running request, the second keeps the contact visible. A refusal clears only the
    // first, so the contact stays in the list and can be sent again.
    m_addingContacts.insert(record->GetId(), contact);
    m_pendingContacts.insert(record->GetId(), contact);
    RebuildContactList();
    emit contactsChanged();
    return true;
}

bool AddressBookProvider::UpdateContact(const IContactPtr &contact)
{
    const Contact *record = AsContact(contact);
    if (!record)
        return false;
    // The service does not know a new contact, so saving it means creating it. Saving again after
    // a refused creation takes this way too.
    if (record->IsNew())
        return AddContact(contact);
    if (!m_api->IsAvailable()) {
        // The edit cannot reach the service: say so rather than show it as accepted.
        emit contactUpdateFailed(
            contact, 0, QStringLiteral("Can't update contact: the session is not signed in"));
        return false;
    }
    // The edit may have changed the name, so the contact is taken out and placed anew. The list
    // then no longer follows the pages, and the next page needs a full reload.
    if (m_loadedContacts.removeOne(contact)) {
        InsertContactSorted(m_loadedContacts, contact);
        m_loadedMatchesPages = false;
    }
    // The edit is announced before the service answers; if it is refused, OnContactsUpdateFailed
    // asks for the service's version.
    emit contactUpdated(contact);
    if (!m_api->UpdateContacts(record->GetSourceId(), One(contact)))
        return false;
    RebuildContactList();
    emit contactsChanged();
    return true;
}

bool AddressBookProvider::DeleteContact(const IContactPtr &contact)
{
    const Contact *record = AsContact(contact);
    if (!record)
        return false;
    // A contact the service knows stays in the lists until OnContactsDeleted confirms the
    // deletion.
    if (!record->IsNew())
        return m_api->DeleteContacts(record->GetSourceId(), One(contact));
    // A new contact is listed only among the pending ones, so removing it there is the whole
    // deletion. If it is not there, nothing changes and the result is false.
    if (!m_pendingContacts.remove(record->GetId()))
        return false;
    // The running request cannot be taken back. The mark makes OnContactsAdded delete the contact
    // as soon as the service reports it created.
    if (m_addingContacts.contains(record->GetId()))
        m_droppedWhileAdding.insert(record->GetId());
    RebuildContactList();
    emit contactsChanged();
    return true;
}

bool AddressBookProvider::RequestContact(const IContactPtr &contact)
{
    const Contact *record = AsContact(contact);
    // A null or foreign contact stops at the first operand. The answer arrives in OnGetContact.
    return record && m_api->GetContact(record->GetSourceId(), record->GetId());
}

void AddressBookProvider::OnContactsAdded(
    const AddressBookApi::AddedContacts &added, const AddressBookApi::FailedContacts &failed)
{
    for (auto it = added.begin(); it != added.end(); ++it) {
        const IContactPtr &created = it.key();
        // The local maps know the contact by this earlier id, so the cleanup below must use it and
        // not the id of the created contact.
        const QString &oldID = it.value();
        m_pendingContacts.remove(oldID);
        m_addingContacts.remove(oldID);
        if (m_droppedWhileAdding.remove(oldID)) {
            // The user deleted it while the service was creating it: it stays deleted.
            if (const Contact *record = AsContact(created))
                m_api->DeleteContacts(record->GetSourceId(), One(created));
            continue;
        }
        InsertContactSorted(m_loadedContacts, created);
        // The contact was placed by name and is on no page, so the next page cannot simply be
        // appended.
        m_loadedMatchesPages = false;
        emit contactAdded(created, oldID);
    }
    // Single refusals take the same way as a failed request, one contact at a time, so contacts
    // the user dropped are filtered out there as well.
    for (auto it = failed.begin(); it != failed.end(); ++it)
        OnContactsAddFailed(it.value(), PerItemText(it.value()), One(it.key()));
    FinishWrite(!added.isEmpty(), failed.isEmpty(), &IAddressBookProvider::stopCreateContact);
}

// Ends a batch of creations or edits; the stop signal is a parameter because the two have
// different ones. With 2 contacts accepted and 1 refused, the list change is announced but the
// stop signal is withheld.
void AddressBookProvider::FinishWrite(
    bool listChanged, bool nothingFailed, void (IAddressBookProvider::*stopSignal)())
{
    if (listChanged) {
        RebuildContactList();
        emit contactsChanged();
    }
    if (nothingFailed)
        emit(this->*stopSignal)();
}

bool AddressBookProvider::ReplaceLoaded(const IContactPtr &contact)
{
    const QString id = contact->GetId();
    // Compared by id rather than by pointer, because an answer may bring a new object for the same
    // contact.
    auto it = std::find_if(m_loadedContacts.begin(), m_loadedContacts.end(),
        [&id](const IContactPtr &loaded) { return loaded->GetId() == id; });
    if (it == m_loadedContacts.end())
        return false;
    m_loadedContacts.erase(it);
    // The replacement may have another name, so it is placed by name and not at the old position.
    InsertContactSorted(m_loadedContacts, contact);
    m_loadedMatchesPages = false;
    return true;
}

void AddressBookProvider::OnContactsAddFailed(
    int errorCode, const QString &errorDesc, const ContactList &failed)
{
    // The marks of all contacts are cleared before the first signal, so a slot that sends a
    // contact again is not turned away by AddContact.
    ContactList report;
    for (const IContactPtr &contact : failed) {
        m_addingContacts.remove(contact->GetId());
        // One the user already deleted stays deleted, without an error for it.
        if (!m_droppedWhileAdding.remove(contact->GetId()))
            report.append(contact);
    }
    for (const IContactPtr &contact : std::as_const(report))
        emit contactAddFailed(contact, errorCode, errorDesc);
}

void AddressBookProvider::OnContactsUpdated(
    const ContactList &updated, const AddressBookApi::FailedContacts &failed)
{
    for (const IContactPtr &contact : updated) {
        // The result is not needed: a contact that is not loaded is still reported as updated.
        ReplaceLoaded(contact);
        emit contactUpdated(contact);
    }
    for (auto it = failed.begin(); it != failed.end(); ++it)
        OnContactsUpdateFailed(it.value(), PerItemText(it.value()), One(it.key()));
    FinishWrite(!updated.isEmpty(), failed.isEmpty(), &IAddressBookProvider::stopEditContact);
}

void AddressBookProvider::OnContactsUpdateFailed(
    int errorCode, const QString &errorDesc, const ContactList &failed)
{
    // The service's version replaces the refused edit when it arrives.
    for (const IContactPtr &contact : failed)
        RequestContact(contact);
    for (const IContactPtr &contact : failed)
        emit contactUpdateFailed(contact, errorCode, errorDesc);
}

void AddressBookProvider::OnGetContact(const IContactPtr &contact)
{
    if (!contact || !ReplaceLoaded(contact))
        return; // no longer among the loaded contacts
    emit contactUpdated(contact);
    RebuildContactList();
    emit contactsChanged();
}

void AddressBookProvider::OnContactsDeleted(
    const ContactList &deleted, const AddressBookApi::FailedContacts &failed)
{
    for (const IContactPtr &contact : deleted) {
        // The pages still hold the deleted contact, so the loaded list no longer matches them.
        if (m_loadedContacts.removeOne(contact))
            m_loadedMatchesPages = false;
        emit contactDeleted(contact);
    }
    for (auto it = failed.begin(); it != failed.end(); ++it)
        emit contactDeleteFailed(it.key(), it.value(), QStringLiteral("Failed to delete contact"));
    // FinishWrite does not fit here, since deleting has no stop signal.
    if (!deleted.isEmpty()) {
        RebuildContactList();
        emit contactsChanged();
    }
}

void AddressBookProvider::OnContactsDeleteFailed(
    int errorCode, const QString &errorDesc, const ContactList &failed)
{
    // DeleteContact removed nothing in advance, so a refusal leaves no list to restore and only
    // has to be reported.
    for (const IContactPtr &contact : failed)
        emit contactDeleteFailed(contact, errorCode, errorDesc);
}

} // namespace ks::vpbx::addressbook
