/*
 * Shows the directory behind a provider as contacts and passes requests back to it within three
 * access rights. Wrap makes one ExternalContact for a record and keeps it in m_contactsByRecordId,
 * while m_contacts holds just the listing last taken from the provider. Searches and page loads
 * are handed on, and the provider's signals then rebuild the listing or the sources. Signals of a
 * single contact go through EntryOf, which finds the shared pointer that listeners receive.
 * Changes of the listing are framed by contactsAboutToBeChanged and contactsChanged.
 */
#include "libks/addressbook/externaladdressbook.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>

#include "common/logger/logger.h"
#include "libks/addressbook/externalcontact.h"

KS_LOG_CATEGORY("libks.externaladdressbook");

namespace ks::addressbook {

namespace {

// What is shown for a source kind; the logo is a Qt resource path, loaded only when GetSourceInfo
// needs the picture.
struct KnownSource
{
    QString caption;
    QString logo;
};

// Built on first use and again after ClearKnownSources, so captions follow the language.
QHash<QString, KnownSource> &KnownSourcesTable()
{
    // One table serves every book in the process, so clearing it through one book affects the
    // others too.
    static QHash<QString, KnownSource> table;
    return table;
}

// The reference is meant for a lookup within one call: ClearKnownSources empties the table, and
// iterators kept across it would dangle.
const QHash<QString, KnownSource> &KnownSources()
{
    QHash<QString, KnownSource> &table = KnownSourcesTable();
    if (table.isEmpty()) {
        const auto tr = [](const char *text) {
            return QCoreApplication::translate("ks::addressbook::ExternalAddressBook", text);
        };
        table = { { QStringLiteral("vpbx"),
                      { tr("Адресная книга компании"), QStringLiteral(":/icon/logo.ico") } },
            { QStringLiteral("amo"),
                { tr("amoCRM"), QStringLiteral(":/addressbook/amo_logo.svg") } },
            { QStringLiteral("exch"),
                { tr("Exchange"), QStringLiteral(":/addressbook/exchange_logo.svg") } },
            { QStringLiteral("google"),
                { tr("Google"), QStringLiteral(":/addressbook/google_logo.svg") } },
            { QStringLiteral("bitrix"),
                { tr("Битрикс24"), QStringLiteral(":/addressbook/bitrix_logo.svg") } } };
    }
    return table;
}

ExternalContact *AsExternal(const IContactPtr &contact)
{
    // qobject_cast gives null both for a null contact and for one of another class, so a single
    // test covers the two cases.
    return qobject_cast<ExternalContact *>(contact.data());
}

} // namespace

ExternalAddressBook::ExternalAddressBook() = default;

ExternalAddressBook::~ExternalAddressBook() = default;

QSharedPointer<ExternalAddressBook> ExternalAddressBook::Create()
{
    return QSharedPointer<ExternalAddressBook>::create();
}

void ExternalAddressBook::SetAddressBookProvider(
    const QSharedPointer<vpbx::IAddressBookProvider> &provider)
{
    // Without this early return the same provider would be connected twice and each of its signals
    // handled twice.
    if (provider == m_provider)
        return;
    // Must run while m_provider still points at the old provider, since Close disconnects that one
    // and tells listeners that its contacts and sources are gone.
    Close();
    m_provider = provider;
    if (!provider)
        return;
    using P = vpbx::IAddressBookProvider;
    // Nothing is taken from the provider here: the listing fills when it emits contactsChanged or
    // when SetAccessRights grants viewing.
    auto *p = provider.data();
    connect(p, &P::sourcesChanged, this, &ExternalAddressBook::OnSourcesChanged);
    connect(p, &P::contactsChanged, this, &ExternalAddressBook::OnContactsChanged);
    connect(p, &P::contactsRequestError, this, &IExternalAddressBook::contactsRequestError);
    connect(p, &P::getOrganizationSuggest, this, &IExternalAddressBook::organizationSuggest);
    connect(p, &P::contactsByPhones, this, &ExternalAddressBook::OnGetContactsByPhones);
    LOG_DEBUG() << "External address book set new provider";
    connect(p, &P::stopEditContact, this, &IAddressBook::stopEditContact);
    connect(p, &P::stopCreateContact, this, &IAddressBook::stopCreateContact);
    connect(p, &P::getContactsRequestNetworkTime, this,
        &IExternalAddressBook::getContactsRequestNetworkTime);
}

void ExternalAddressBook::SetAccessRights(bool view, bool edit, bool remove)
{
    // Both transitions are worked out before the fields are overwritten. A call that leaves the
    // view right as it was, say true and then true again, does not touch the listing.
    const bool withdrawn = m_viewAllowed && !view;
    const bool granted = !m_viewAllowed && view;
    m_viewAllowed = view;
    m_editAllowed = edit;
    m_deleteAllowed = remove;
    // The listing goes with the right: nobody without it sees or finds the directory's people.
    if (withdrawn && !m_contacts.isEmpty()) {
        // The first signal comes while the old contacts are still listed, so a view can let go of
        // its rows before they vanish.
        emit contactsAboutToBeChanged();
        m_contacts.clear();
        emit contactsChanged();
    } else if (granted && m_provider) {
        // Shows what the provider already holds, without asking it to load again.
        OnContactsChanged();
    }
}

bool ExternalAddressBook::CanView() const
{
    // A right counts only together with a provider, so code that has passed one of these three
    // tests uses m_provider without another null check.
    return m_viewAllowed && m_provider;
}

bool ExternalAddressBook::CanEdit() const
{
    return m_editAllowed && m_provider;
}

bool ExternalAddressBook::CanDelete() const
{
    return m_deleteAllowed && m_provider;
}

void ExternalAddressBook::OnSourcesChanged()
{
    if (!m_provider)
        return;
    ExternalContactSources sources;
    const auto &known = KnownSources();
    for (const auto &kind : m_provider->GetSourceTypes()) {
        const auto found = known.constFind(kind);
        // A kind missing from the table is shown under its own identifier instead of being
        // dropped.
        sources.append({ kind, found != known.cend() ? found->caption : kind });
    }
    // Sorted by caption, not by kind. QString compares code units, so a Latin caption comes before
    // a Cyrillic one; equal captions keep the provider's order.
    std::stable_sort(sources.begin(), sources.end(),
        [](const auto &a, const auto &b) { return a.second < b.second; });
    m_sources = sources;
    emit sourcesChanged(m_sources);
}

IContactPtr ExternalAddressBook::Wrap(const vpbx::IContactPtr &record)
{
    // Returning the known object keeps pointers held by callers valid across refreshes and avoids
    // connecting its signals again. The record passed in is not handed to that object:
    // ExternalContact picks up newer records itself from the provider's signals.
    if (const IContactPtr known = m_contactsByRecordId.value(record->GetId()))
        return known;
    auto *contact = new ExternalContact(record, m_provider, this);
    // From here the shared pointer owns the contact. The lambdas below capture the raw pointer,
    // because a shared one stored in the contact's own connections would keep it from being freed.
    const IContactPtr wrapper(contact);
    // Each handler is told its contact: sender() would walk every connection made to the book.
    connect(
        contact, &IContact::contactRemoved, this, [this, contact] { OnContactRemoved(contact); });
    // A contact that changes its identifier has to be filed under the new key, or Wrap would make
    // a second object for the same record.
    connect(contact, &IContact::idChanged, this,
        [this, contact](const QString &oldId) { OnContactAdded(contact, oldId); });
    connect(
        contact, &IContact::contactAddFailed, this, [this, contact](int code, const QString &text) {
            LOG_DEBUG() << "ExternalAddressBook::OnContactAddFailed(void)";
            if (const IContactPtr entry = EntryOf(contact))
                emit contactAddFailed(entry, code, text);
        });
    connect(contact, &IContact::contactUpdateFailed, this,
        [this, contact](int code, const QString &text) {
            LOG_DEBUG() << "ExternalAddressBook::OnContactUpdateFailed(void)";
            if (const IContactPtr entry = EntryOf(contact))
                emit contactUpdateFailed(entry, code, text);
        });
    connect(contact, &IContact::contactRemoveFailed, this, [this, contact] {
        LOG_DEBUG() << "ExternalAddressBook::OnContactRemoveFailed(void)";
        if (const IContactPtr entry = EntryOf(contact))
            emit contactRemoveFailed(entry);
    });
    m_contactsByRecordId.insert(record->GetId(), wrapper);
    return wrapper;
}

IContactPtr ExternalAddressBook::EntryOf(const ExternalContact *contact) const
{
    // Known contacts count too: a contact made for creation is not in the listing yet.
    for (const auto &known : m_contactsByRecordId) {
        // Compared by address, since the identifier may be changing at this very moment. The
        // listing is the fallback, and the result is null when neither holds the contact.
        if (known.data() == contact)
            return known;
    }
    return GetContact(contact->GetId());
}

void ExternalAddressBook::OnContactsChanged()
{
    // The provider may list a page whatever the person's rights; without the right to view
    // the directory it is not taken.
    if (!CanView())
        return;
    // Records may have moved to new identifiers since they were met.
    const auto entries = m_contactsByRecordId;
    // Walks a copy, as the loop inserts into the map itself. The old key stays beside the new one:
    // a contact filed under "5" whose record now answers "9" is found under both.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (const auto *contact = AsExternal(it.value()))
            m_contactsByRecordId.insert(contact->GetRecordId(), it.value());
    }
    emit contactsAboutToBeChanged();
    // Built aside in the provider's order and put in place with one assignment. Contacts that drop
    // out of the listing stay in the map and come back as the same objects.
    IContactList listing;
    for (const auto &record : m_provider->GetContactList()) {
        if (record)
            listing.append(Wrap(record));
    }
    m_contacts = listing;
    emit contactsChanged();
}

void ExternalAddressBook::OnGetContactsByPhones(const vpbx::PhoneContactsMap &map)
{
    if (!CanView())
        return;
    // The contacts found become known but do not enter the listing: GetAllKnownContacts returns
    // them, GetContacts does not.
    emit contactsAboutToBeChanged();
    for (const auto &records : map) {
        for (const auto &record : records) {
            if (record)
                Wrap(record);
        }
    }
    emit contactsChanged();
}

void ExternalAddressBook::OnContactAdded(const ExternalContact *contact, const QString &oldId)
{
    const IContactPtr entry = m_contactsByRecordId.value(oldId);
    // Refiled only if the old key still leads to this very contact; another contact filed there is
    // left alone.
    if (!entry || entry.data() != contact)
        return;
    m_contactsByRecordId.insert(contact->GetRecordId(), entry);
    // If the identifier did not change, removing the old key would delete the entry just written.
    if (contact->GetRecordId() != oldId)
        m_contactsByRecordId.remove(oldId);
}

void ExternalAddressBook::OnContactRemoved(const ExternalContact *contact)
{
    LOG_DEBUG() << "ExternalAddressBook::OnContactRemoved(void)";
    // The local shared pointer keeps the contact alive through the signals below, even if the map
    // held the last other reference.
    const IContactPtr entry = EntryOf(contact);
    if (!entry)
        return;
    emit contactsAboutToBeChanged();
    // Sent before the map lets go, so a listener can still find the contact among the known ones.
    emit contactRemoved(entry);
    m_contactsByRecordId.remove(AsExternal(entry)->GetRecordId());
    emit contactsChanged();
}

IContactPtr ExternalAddressBook::CreateContact()
{
    // Needs a provider whose service has answered, besides the right to edit. The contact made is
    // known at once but not listed, and saving it is a separate step through AddContact.
    if (!CanEdit() || !IsAvailable())
        return {};
    const vpbx::IContactPtr record = m_provider->AppendContact();
    return record ? Wrap(record) : IContactPtr();
}

bool ExternalAddressBook::AddContact(const IContactPtr &contact)
{
    if (!CanEdit()) {
        LOG_WARN() << "Trying to save external contact without permissions";
        return false;
    }
    if (!contact) {
        LOG_WARN() << "Trying to save NULL contact";
        return false;
    }
    if (!AsExternal(contact)) {
        LOG_WARN() << "Trying to save not external contact";
        return false;
    }
    // True means the save was asked for, not that it worked; a failure arrives later as
    // contactAddFailed or contactUpdateFailed.
    contact->Save();
    return true;
}

bool ExternalAddressBook::RemoveContact(const IContactPtr &contact)
{
    if (!CanDelete()) {
        LOG_WARN() << "Trying to remove external contact without permissions";
        return false;
    }
    if (!contact) {
        LOG_WARN() << "Trying to remove NULL contact";
        return false;
    }
    if (!AsExternal(contact)) {
        LOG_WARN() << "Trying to remove not external contact";
        return false;
    }
    // Remove may emit contactRemoved at once, so OnContactRemoved can run before this call
    // returns.
    contact->Remove();
    return true;
}

// Batches are not taken: the answer is false with or without the right, and the output list is
// left as it was.
bool ExternalAddressBook::AddContacts(const IContactList &, IContactList &)
{
    if (!CanEdit())
        LOG_WARN() << "Trying to save external contacts without permissions";
    return false;
}

bool ExternalAddressBook::RemoveContacts(const IContactList &, IContactList &)
{
    return RemoveContacts();
}

bool ExternalAddressBook::RemoveContacts()
{
    if (!CanDelete())
        LOG_WARN() << "Trying to save external contact without permissions";
    return false;
}

IContactList ExternalAddressBook::GetContacts() const
{
    return m_contacts;
}

IContactPtr ExternalAddressBook::GetContact(const QString &id) const
{
    // Searches the current listing only, so a contact known from a phone lookup or just created is
    // not found here.
    for (const auto &contact : m_contacts) {
        if (contact->GetId() == id)
            return contact;
    }
    return {};
}

int ExternalAddressBook::GetType() const
{
    return ExternalBook;
}

ExternalContactSources ExternalAddressBook::GetSources(bool request)
{
    // The request does not change what this call returns; new sources are announced by
    // sourcesChanged.
    if (CanView() && request)
        m_provider->RequestSources();
    return m_sources;
}

IContactList ExternalAddressBook::SearchContacts(const QString &text)
{
    // The text is remembered even when the search may not be sent. The list returned is the one at
    // hand, and a new listing is announced by contactsChanged.
    m_searchText = text;
    if (CanView())
        m_provider->SearchContacts(text);
    return m_contacts;
}

bool ExternalAddressBook::ReloadContacts()
{
    return CanView() && m_provider->RequestContacts();
}

void ExternalAddressBook::LoadPreviousPage()
{
    if (CanView())
        m_provider->RequestPrevContactsPage();
}

void ExternalAddressBook::LoadNextPage()
{
    if (CanView())
        m_provider->RequestNextContactsPage();
}

IContactList ExternalAddressBook::GetAllKnownContacts() const
{
    // A contact may stand under an old and a new identifier; each is listed once.
    IContactList all;
    QSet<const IContact *> seen;
    // QMap walks its keys in order, so the result follows the identifiers as strings, not the
    // names.
    for (const auto &contact : m_contactsByRecordId) {
        if (!seen.contains(contact.data())) {
            seen.insert(contact.data());
            all.append(contact);
        }
    }
    return all;
}

QStringList ExternalAddressBook::GetSourceFilter() const
{
    QStringList filter;
    if (!m_provider)
        return filter;
    for (const auto &kind : m_provider->GetSourceFilter()) {
        // The provider's "all" and empty entries mean no narrowing, so a filter of just "all"
        // comes back as an empty list.
        if (!kind.isEmpty() && kind != QLatin1String("all"))
            filter.append(kind);
    }
    return filter;
}

bool ExternalAddressBook::SetSourceFilterAndQuery(const QStringList &kinds)
{
    if (!CanView())
        return false;
    m_provider->ApplySourceFilter(kinds);
    return true;
}

void ExternalAddressBook::SetSourceFilter(const QStringList &kinds)
{
    if (CanView())
        m_provider->SetSourceFilter(kinds);
}

void ExternalAddressBook::RequestOrganizationSuggest(const QString &text)
{
    if (m_provider)
        m_provider->SuggestOrganizations(text);
}

bool ExternalAddressBook::IsAllContactsLoaded() const
{
    // Without a provider there is nothing more to load, so a caller that pages until the end
    // stops.
    return !m_provider || m_provider->IsAllContactsLoaded();
}

bool ExternalAddressBook::IsAvailable() const
{
    return m_provider && m_provider->HasServiceAnswered();
}

bool ExternalAddressBook::GetSourceInfo(const IContactPtr &contact, QString &caption, QPixmap &logo)
{
    const auto *external = AsExternal(contact);
    if (!external)
        return false;
    const QString kind = external->GetSourceKind();
    const auto &known = KnownSources();
    const auto found = known.constFind(kind);
    if (found != known.cend()) {
        caption = found->caption;
        logo = QIcon(found->logo).pixmap(16, 16);
        return true;
    }
    // A kind outside the table may still get its caption from the provider's sources, yet the
    // answer stays false because no logo is set. False therefore does not mean that the caption is
    // untouched.
    for (const auto &source : std::as_const(m_sources)) {
        if (source.first == kind) {
            caption = source.second;
            break;
        }
    }
    return false;
}

void ExternalAddressBook::Close()
{
    if (m_provider) {
        LOG_DEBUG() << "External address book disconnect provider";
        // Disconnected first, so no signal of the provider can refill the listing while it is
        // cleared. The connections that contacts made to the provider themselves remain.
        m_provider->disconnect(this);
        emit contactsAboutToBeChanged();
        m_contacts.clear();
        m_sources.clear();
        emit contactsChanged();
        emit sourcesChanged({});
    }
    LOG_DEBUG() << "External address book closed";
}

void ExternalAddressBook::ClearKnownSources()
{
    // The next lookup builds the captions in the language then in use; those already in m_sources
    // stay until OnSourcesChanged runs again.
    KnownSourcesTable().clear();
}

QString ExternalAddressBook::GetSearchText() const
{
    return m_searchText;
}

} // namespace ks::addressbook
