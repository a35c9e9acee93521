#include "vpbx/addressbook/addressbookapi.h"

#include <QtCore/QJsonArray>
#include <QtNetwork/QNetworkReply>

#include "common/logger/logger.h"
#include "vpbx/addressbook/addressbookconstants.h"
#include "vpbx/addressbook/addressbookreplies.h"
#include "vpbx/addressbook/contact.h"
#include "vpbx/addressbook/organization.h"
#include "vpbx/api/api.h"
#include "vpbx/api/request.h"
#include "vpbx/errorcode.h"
#include "vpbx/vpbx.h"

KS_LOG_CATEGORY("ksvpbx.addressbook");

namespace ks::vpbx::addressbook {

using api::Request;

namespace {

const char DirProperty[] = "dir";
const char ContactsProperty[] = "contacts";
const char OrganizationsProperty[] = "organizations";
const char SequenceProperty[] = "sequence";
// Marks the contact searches whose failure the client is told about, whatever the base URL.
const char ContactsSearchProperty[] = "contactsSearch";

const QString UnexpectedFormat = QStringLiteral("Unexpected request answer format!");
const QString CantCreateQuery = QStringLiteral("Can't create contacts query request");
constexpr int ContactsLimit = 200;
constexpr int OrganizationsLimit = 20;
// The code of a per-item result the reply did not state.
constexpr int UnstatedCode = ErrorCode::UNKNOWN_ERROR;

void RegisterMetaTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qRegisterMetaType<IContactPtr>();
    qRegisterMetaType<ContactList>();
    qRegisterMetaType<IOrganizationPtr>();
    qRegisterMetaType<OrganizationList>();
    qRegisterMetaType<ContactSourceList>();
    qRegisterMetaType<ContactsPage>();
    qRegisterMetaType<OrganizationsPage>();
    qRegisterMetaType<ContactsPagePtr>();
    qRegisterMetaType<OrganizationsPagePtr>();
    qRegisterMetaType<AddressBookApi::AddedContacts>();
    qRegisterMetaType<AddressBookApi::FailedContacts>();
}

QJsonArray SourceIds(const ContactSourceList &sources)
{
    QJsonArray ids;
    for (const IContactSourcePtr &source : sources)
        if (source && source->GetSourceId())
            ids.append(source->GetSourceId()->ToJson());
    return ids;
}

QJsonObject NameOrder()
{
    return { { QStringLiteral("name"), QStringLiteral("ASC") } };
}

QString ModeOf(AddressBookApi::Direction dir)
{
    switch (dir) {
    case AddressBookApi::Next:
        return NextPageMode.arg(1);
    case AddressBookApi::Prev:
        return PrevPageMode.arg(1);
    case AddressBookApi::Current:
        return CurrentPageMode;
    }
    return QString();
}

// A reply that states nothing, neither codes nor items, is no answer.
bool StatesNothing(const ContactResults &results)
{
    return results.codes.isEmpty() && results.returned.isEmpty();
}

template<typename List>
List ListProperty(const QObject *request, const char *name)
{
    return request ? request->property(name).value<List>() : List();
}

} // namespace

AddressBookApi::AddressBookApi(const QSharedPointer<IVPBX> &vpbx)
    : m_vpbx(vpbx.dynamicCast<VPBX>())
{
    RegisterMetaTypes();
    if (!m_vpbx)
        LOG_ERROR() << "Object Web Service Address Book API is not initialized!";
}

AddressBookApi::~AddressBookApi() = default;

bool AddressBookApi::IsAvailable() const
{
    return m_vpbx && m_vpbx->GetAuthorizationParams().productId != 0;
}

QJsonObject AddressBookApi::VersionedBody() const
{
    return { { QStringLiteral("version"), QStringLiteral("v2") },
        { QStringLiteral("product_id"), m_vpbx->GetAuthorizationParams().productId } };
}

bool AddressBookApi::GetSources()
{
    if (!IsAvailable())
        return false;
    Request *request = m_vpbx->GetApi()->PostSrcList(
        { { QStringLiteral("product_id"), m_vpbx->GetAuthorizationParams().productId } });
    if (!request) {
        HandleFailure(nullptr, 0, CantCreateQuery);
        return false;
    }
    ConnectReading(request, &AddressBookApi::OnGetSources);
    return true;
}

bool AddressBookApi::GetContacts(
    const QString &query, const ContactSourceList &sources, quint64 sequence)
{
    if (!IsAvailable())
        return false;
    QJsonObject body = VersionedBody();
    body.insert(QStringLiteral("query"), query);
    body.insert(QStringLiteral("limit_rows"), ContactsLimit);
    body.insert(QStringLiteral("order"), NameOrder());
    body.insert(QStringLiteral("sources"), SourceIds(sources));
    Request *request = m_vpbx->GetApi()->PostContactsQuery(body);
    if (!request) {
        HandleFailure(nullptr, 0, CantCreateQuery);
        return false;
    }
    request->setProperty(SequenceProperty, sequence);
    request->setProperty(ContactsSearchProperty, true);
    ConnectReading(request, &AddressBookApi::OnGetContacts);
    return true;
}

bool AddressBookApi::GetContactsByCursor(const QString &cursor, Direction dir, quint64 sequence)
{
    if (!IsAvailable() || cursor.isEmpty())
        return false;
    QJsonObject body = VersionedBody();
    body.insert(QStringLiteral("cursor"), cursor);
    if (const QString mode = ModeOf(dir); !mode.isEmpty())
        body.insert(QStringLiteral("mode"), mode);
    Request *request = m_vpbx->GetApi()->PostContactsGetSearchResults(body);
    if (!request) {
        HandleFailure(
            nullptr, 0, QStringLiteral("Can't create contacts get-search-results request"));
        return false;
    }
    request->setProperty(DirProperty, int(dir));
    request->setProperty(SequenceProperty, sequence);
    request->setProperty(ContactsSearchProperty, true);
    ConnectReading(request, &AddressBookApi::OnGetContactsByCursor);
    return true;
}

bool AddressBookApi::GetContact(const IContactSourceIDPtr &sourceId, const QString &contactId)
{
    if (!IsAvailable())
        return false;
    QJsonObject body = VersionedBody();
    body.insert(QStringLiteral("source_id"), sourceId ? sourceId->ToJson() : QJsonObject());
    body.insert(QStringLiteral("contact_id"), contactId);
    Request *request = m_vpbx->GetApi()->PostContactsGet(body);
    if (!request) {
        HandleFailure(nullptr, 0, CantCreateQuery);
        return false;
    }
    ConnectReading(request, &AddressBookApi::OnGetContact);
    return true;
}

bool AddressBookApi::GetOrganizations(const QString &query, const ContactSourceList &sources)
{
    if (!IsAvailable())
        return false;
    QJsonObject body = VersionedBody();
    body.insert(QStringLiteral("query"), query);
    body.insert(QStringLiteral("limit_rows"), OrganizationsLimit);
    body.insert(QStringLiteral("order"), NameOrder());
    body.insert(QStringLiteral("sources"), SourceIds(sources));
    Request *request = m_vpbx->GetApi()->PostOrgsQuery(body);
    if (!request) {
        HandleFailure(nullptr, 0, CantCreateQuery);
        return false;
    }
    ConnectReading(request, &AddressBookApi::OnGetOrganizations);
    return true;
}

bool AddressBookApi::GetOrganizationsByCursor(const QString &cursor, Direction dir)
{
    if (!IsAvailable() || cursor.isEmpty())
        return false;
    QJsonObject body { { QStringLiteral("version"), QStringLiteral("v2") },
        { QStringLiteral("cursor"), cursor } };
    if (const QString mode = ModeOf(dir); !mode.isEmpty())
        body.insert(QStringLiteral("mode"), mode);
    Request *request = m_vpbx->GetApi()->PostOrgsGetSearchResults(body);
    if (!request) {
        HandleFailure(
            nullptr, 0, QStringLiteral("Can't create organizations get-search-results request"));
        return false;
    }
    request->setProperty(DirProperty, int(dir));
    ConnectReading(request, &AddressBookApi::OnGetOrganizationsByCursor);
    return true;
}

bool AddressBookApi::GetOrganizationSuggest(const QString &query, const ContactSourceList &sources)
{
    if (!IsAvailable())
        return false;
    const QJsonObject body { { QStringLiteral("product_id"),
                                 m_vpbx->GetAuthorizationParams().productId },
        { QStringLiteral("query"), query }, { QStringLiteral("limit_rows"), OrganizationsLimit },
        { QStringLiteral("sources"), SourceIds(sources) } };
    Request *request = m_vpbx->GetApi()->PostOrgsSuggest(body);
    if (!request) {
        HandleFailure(nullptr, 0, CantCreateQuery);
        return false;
    }
    ConnectReading(request, &AddressBookApi::OnGetOrganizationSuggest);
    return true;
}

void AddressBookApi::ConnectReading(Request *request, ReplySlot replySlot)
{
    // The first answer of the service is announced before the request's own signal.
    connect(request, &Request::finished, this, &AddressBookApi::OnRequestSuccess);
    connect(request, &Request::failed, this, &AddressBookApi::OnRequestFailed);
    connect(request, &Request::finished, this, replySlot);
}

// --- Replies of the reading operations -----------------------------------------------------

void AddressBookApi::OnGetSources(const QJsonObject &json)
{
    emit getSources(SourcesOf(json));
}

void AddressBookApi::OnGetContacts(const QJsonObject &json)
{
    if (json.isEmpty())
        return;
    auto *request = qobject_cast<Request *>(sender());
    if (request && request->NetworkTime() > 0)
        emit getContactsRequestNetworkTime(request->NetworkTime());
    emit getContacts(
        ContactsPageOf(json, request ? request->property(SequenceProperty).toULongLong() : 0));
}

void AddressBookApi::OnGetContactsByCursor(const QJsonObject &json)
{
    if (json.isEmpty())
        return;
    const QObject *request = sender();
    const quint64 sequence = request ? request->property(SequenceProperty).toULongLong() : 0;
    const int dir = request ? request->property(DirProperty).toInt() : 0;
    emit getContactsByCursor(ContactsPageOf(json, sequence), Direction(dir));
}

void AddressBookApi::OnGetContact(const QJsonObject &json)
{
    const QJsonObject item = json.value(QLatin1String("data")).toObject();
    if (item.isEmpty())
        return;
    emit getContact(createContact(item.value(QLatin1String("source_id")).toObject(), item));
}

void AddressBookApi::OnGetOrganizations(const QJsonObject &json)
{
    if (!json.isEmpty())
        emit getOrganizations(OrganizationsPageOf(json));
}

void AddressBookApi::OnGetOrganizationsByCursor(const QJsonObject &json)
{
    if (json.isEmpty())
        return;
    const int dir = sender() ? sender()->property(DirProperty).toInt() : 0;
    emit getOrganizationsByCursor(OrganizationsPageOf(json), Direction(dir));
}

void AddressBookApi::OnGetOrganizationSuggest(const QJsonObject &json)
{
    emit getOrganizationSuggest(OrganizationsOf(json.value(QLatin1String("data")).toArray()));
}

void AddressBookApi::OnRequestSuccess(const QJsonObject &)
{
    MarkAnswered();
}

void AddressBookApi::MarkAnswered()
{
    if (m_serviceAnswered)
        return;
    m_serviceAnswered = true;
    emit contactsChanged();
}

void AddressBookApi::OnRequestFailed(int errorCode, const QString &errorDesc)
{
    HandleFailure(qobject_cast<Request *>(sender()), errorCode, errorDesc);
}

void AddressBookApi::HandleFailure(Request *request, int errorCode, const QString &errorDesc)
{
    LOG_ERROR() << errorDesc;
    if (request && request->Reply()) {
        if (errorCode != ErrorCode::SERVICE_PROVIDER_UNAVAILABLE) {
            m_serviceAnswered = true;
            if (request->property(ContactsSearchProperty).toBool())
                emit contactsRequestFailed();
        } else {
            m_serviceAnswered = false;
        }
    }
    emit requestFailed();
}

// --- Writing operations --------------------------------------------------------------------

bool AddressBookApi::SendContacts(const Write &write, const IContactSourceIDPtr &sourceId,
    const ContactList &contacts, bool idsOnly)
{
    if (!IsAvailable())
        return false;
    const ContactList sent = contacts; // the caller's later changes stay out of the request
    if (sent.isEmpty() && !write.emptyMessage.isEmpty()) {
        ReportContactsFailed(write.failureSignal, nullptr, 0, write.emptyMessage, sent);
        return false;
    }
    QJsonArray data;
    for (const IContactPtr &contact : sent)
        data.append(idsOnly ? QJsonValue(contact->GetId()) : QJsonValue(contact->ToJson()));
    Request *request = (m_vpbx->GetApi()->*write.builder)(
        { { QStringLiteral("source_id"), sourceId ? sourceId->ToJson() : QJsonObject() },
            { QStringLiteral("data"), data } });
    if (!request) {
        ReportContactsFailed(write.failureSignal, nullptr, 0, write.noRequestMessage, sent);
        return false;
    }
    request->setProperty(ContactsProperty, QVariant::fromValue(sent));
    connect(request, &Request::finished, this, write.replySlot);
    connect(request, &Request::failed, this, write.failureSlot);
    return true;
}

bool AddressBookApi::AddContacts(const IContactSourceIDPtr &sourceId, const ContactList &contacts)
{
    return SendContacts({ &api::API::PostContactsAdd, &AddressBookApi::OnAddContact,
                            &AddressBookApi::OnAddContactFailed, &AddressBookApi::contactsAddFailed,
                            QStringLiteral("List of contacts for append, is empty"),
                            QStringLiteral("Can't create add contact request") },
        sourceId, contacts, false);
}

bool AddressBookApi::UpdateContacts(
    const IContactSourceIDPtr &sourceId, const ContactList &contacts)
{
    return SendContacts(
        { &api::API::PostContactsUpd, &AddressBookApi::OnUpdateContact,
            &AddressBookApi::OnUpdateContactFailed, &AddressBookApi::contactsUpdateFailed,
            QStringLiteral("List of contacts for update is empty"),
            QStringLiteral("Can't create update contact request") },
        sourceId, contacts, false);
}

bool AddressBookApi::DeleteContacts(
    const IContactSourceIDPtr &sourceId, const ContactList &contacts)
{
    // No empty-list check: the service is asked to delete nothing.
    return SendContacts(
        { &api::API::PostContactsDel, &AddressBookApi::OnDeleteContact,
            &AddressBookApi::OnDeleteContactFailed, &AddressBookApi::contactsDeleteFailed,
            QString(), QStringLiteral("Can't create delete contact request") },
        sourceId, contacts, true);
}

bool AddressBookApi::SendOrganizations(const OrganizationWrite &write,
    const IContactSourceIDPtr &sourceId, const OrganizationList &organizations, bool idsOnly)
{
    if (!IsAvailable())
        return false;
    const OrganizationList sent = organizations;
    if (sent.isEmpty()) {
        ReportOrganizationsFailed(write.resultSignal, nullptr, 0, write.emptyMessage, sent);
        return false;
    }
    QJsonArray data;
    for (const IOrganizationPtr &organization : sent)
        data.append(
            idsOnly ? QJsonValue(organization->GetId()) : QJsonValue(organization->ToJson()));
    Request *request = (m_vpbx->GetApi()->*write.builder)(
        { { QStringLiteral("source_id"), sourceId ? sourceId->ToJson() : QJsonObject() },
            { QStringLiteral("data"), data } });
    if (!request) {
        ReportOrganizationsFailed(write.resultSignal, nullptr, 0, write.noRequestMessage, sent);
        return false;
    }
    request->setProperty(OrganizationsProperty, QVariant::fromValue(sent));
    connect(request, &Request::finished, this, &AddressBookApi::OnRequestSuccess);
    connect(request, &Request::failed, this, write.failureSlot);
    connect(request, &Request::finished, this, write.replySlot);
    return true;
}

bool AddressBookApi::AddOrganizations(
    const IContactSourceIDPtr &sourceId, const OrganizationList &items)
{
    return SendOrganizations(
        { &api::API::PostOrgsAdd, &AddressBookApi::OnAddOrganizations,
            &AddressBookApi::OnAddOrganizationsFailed, &AddressBookApi::organizationsAdded,
            QStringLiteral("List of organizations for append, is empty"),
            QStringLiteral("Can't create add organization request") },
        sourceId, items, false);
}

bool AddressBookApi::UpdOrganizations(
    const IContactSourceIDPtr &sourceId, const OrganizationList &items)
{
    return SendOrganizations(
        { &api::API::PostOrgsUpd, &AddressBookApi::OnUpdOrganizations,
            &AddressBookApi::OnUpdOrganizationsFailed, &AddressBookApi::organizationsUpdated,
            QStringLiteral("List of organizations for update, is empty"),
            QStringLiteral("Can't create update organization request") },
        sourceId, items, false);
}

bool AddressBookApi::DelOrganizations(
    const IContactSourceIDPtr &sourceId, const OrganizationList &items)
{
    return SendOrganizations(
        { &api::API::PostOrgsDel, &AddressBookApi::OnDelOrganizations,
            &AddressBookApi::OnDelOrganizationsFailed, &AddressBookApi::organizationsDeleted,
            QStringLiteral("List of organizations for delete, is empty"),
            QStringLiteral("Can't create delete organization request") },
        sourceId, items, true);
}

// --- Replies of the writing operations -----------------------------------------------------

void AddressBookApi::OnAddContact(const QJsonObject &json)
{
    const ContactList sent = ListProperty<ContactList>(sender(), ContactsProperty);
    const ContactResults results = ContactResultsOf(json);
    AddedContacts added;
    FailedContacts failed;
    qsizetype next = 0;
    for (qsizetype i = 0; i < results.codes.size(); ++i) {
        const bool success = results.codes[i] == ErrorCode::NO_ERRORS;
        // Only a created contact comes back: a refusal uses up no returned item.
        if (i >= sent.size() || (success && next >= results.returned.size())) {
            LOG_ERROR() << UnexpectedFormat;
            continue;
        }
        if (success)
            added.insert(results.returned[next++], sent[i]->GetId());
        else
            failed.insert(sent[i], results.codes[i]);
    }
    if (results.returned.isEmpty()) {
        const int code = results.codes.isEmpty() ? UnstatedCode : results.codes.first();
        for (const IContactPtr &contact : sent)
            failed.insert(contact, code);
    }
    emit contactsAdded(added, failed);
    MarkAnswered();
}

void AddressBookApi::OnUpdateContact(const QJsonObject &json)
{
    const ContactList sent = ListProperty<ContactList>(sender(), ContactsProperty);
    const ContactResults results = ContactResultsOf(json);
    FailedContacts failed;
    if (StatesNothing(results)) {
        for (const IContactPtr &contact : sent)
            failed.insert(contact, UnstatedCode);
    }
    for (qsizetype i = 0; i < results.codes.size(); ++i) {
        if (i >= sent.size())
            LOG_ERROR() << UnexpectedFormat;
        else if (results.codes[i] != ErrorCode::NO_ERRORS)
            failed.insert(sent[i], results.codes[i]);
    }
    emit contactsUpdated(results.returned, failed);
    MarkAnswered();
}

void AddressBookApi::OnDeleteContact(const QJsonObject &json)
{
    const ContactList sent = ListProperty<ContactList>(sender(), ContactsProperty);
    const ContactResults results = ContactResultsOf(json);
    ContactList deleted;
    FailedContacts failed;
    if (results.codes.isEmpty()) {
        for (const IContactPtr &contact : sent)
            failed.insert(contact, UnstatedCode);
    }
    for (qsizetype i = 0; i < results.codes.size(); ++i) {
        if (i >= sent.size())
            LOG_ERROR() << UnexpectedFormat;
        else if (results.codes[i] == ErrorCode::NO_ERRORS)
            deleted.append(sent[i]);
        else
            failed.insert(sent[i], results.codes[i]);
    }
    emit contactsDeleted(deleted, failed);
    MarkAnswered();
}

void AddressBookApi::OnAddContactFailed(int errorCode, const QString &errorDesc)
{
    ReportContactsFailed(&AddressBookApi::contactsAddFailed, qobject_cast<Request *>(sender()),
        errorCode, errorDesc, ListProperty<ContactList>(sender(), ContactsProperty));
}

void AddressBookApi::OnUpdateContactFailed(int errorCode, const QString &errorDesc)
{
    ReportContactsFailed(&AddressBookApi::contactsUpdateFailed, qobject_cast<Request *>(sender()),
        errorCode, errorDesc, ListProperty<ContactList>(sender(), ContactsProperty));
}

void AddressBookApi::OnDeleteContactFailed(int errorCode, const QString &errorDesc)
{
    ReportContactsFailed(&AddressBookApi::contactsDeleteFailed, qobject_cast<Request *>(sender()),
        errorCode, errorDesc, ListProperty<ContactList>(sender(), ContactsProperty));
}

void AddressBookApi::ReportContactsFailed(ContactsFailureSignal signal, Request *request,
    int errorCode, const QString &errorDesc, const ContactList &contacts)
{
    emit(this->*signal)(errorCode, errorDesc, contacts);
    HandleFailure(request, errorCode, errorDesc);
}

// Organizations created or updated: "data" holds them by key, "skipped" the indexes of the
// sent ones that were not. A reply that holds neither states nothing: all of them failed.
AddressBookApi::OrganizationResults AddressBookApi::OrganizationResultsOf(
    const QJsonObject &json) const
{
    OrganizationResults results;
    const OrganizationList sent = ListProperty<OrganizationList>(sender(), OrganizationsProperty);
    const QJsonValue data = json.value(QLatin1String("data"));
    const QJsonValue skipped = json.value(QLatin1String("skipped"));
    if (!data.isObject() && !skipped.isArray()) {
        results.failed = sent;
        return results;
    }
    const QJsonObject items = data.toObject();
    for (auto it = items.begin(); it != items.end(); ++it)
        results.succeeded.append(IOrganizationPtr(new Organization(it.value().toObject())));
    for (const QJsonValue &index : skipped.toArray()) {
        const int i = index.isDouble() ? index.toInt(-1) : -1;
        if (i >= 0 && i < sent.size())
            results.failed.append(sent[i]);
    }
    return results;
}

void AddressBookApi::OnAddOrganizations(const QJsonObject &json)
{
    const OrganizationResults results = OrganizationResultsOf(json);
    emit organizationsAdded(results.succeeded, results.failed);
}

void AddressBookApi::OnUpdOrganizations(const QJsonObject &json)
{
    const OrganizationResults results = OrganizationResultsOf(json);
    emit organizationsUpdated(results.succeeded, results.failed);
}

void AddressBookApi::OnDelOrganizations(const QJsonObject &json)
{
    // Deleted: every sent organization the reply does not name as skipped.
    const OrganizationList sent = ListProperty<OrganizationList>(sender(), OrganizationsProperty);
    const OrganizationResults results = OrganizationResultsOf(json);
    OrganizationList deleted;
    for (const IOrganizationPtr &organization : sent)
        if (!results.failed.contains(organization))
            deleted.append(organization);
    emit organizationsDeleted(deleted, results.failed);
}

void AddressBookApi::OnAddOrganizationsFailed(int errorCode, const QString &errorDesc)
{
    ReportOrganizationsFailed(&AddressBookApi::organizationsAdded,
        qobject_cast<Request *>(sender()), errorCode, errorDesc,
        ListProperty<OrganizationList>(sender(), OrganizationsProperty));
}

void AddressBookApi::OnUpdOrganizationsFailed(int errorCode, const QString &errorDesc)
{
    ReportOrganizationsFailed(&AddressBookApi::organizationsUpdated,
        qobject_cast<Request *>(sender()), errorCode, errorDesc,
        ListProperty<OrganizationList>(sender(), OrganizationsProperty));
}

void AddressBookApi::OnDelOrganizationsFailed(int errorCode, const QString &errorDesc)
{
    ReportOrganizationsFailed(&AddressBookApi::organizationsDeleted,
        qobject_cast<Request *>(sender()), errorCode, errorDesc,
        ListProperty<OrganizationList>(sender(), OrganizationsProperty));
}

void AddressBookApi::ReportOrganizationsFailed(OrganizationsResultSignal signal, Request *request,
    int errorCode, const QString &errorDesc, const OrganizationList &organizations)
{
    HandleFailure(request, errorCode, errorDesc);
    emit(this->*signal)(OrganizationList(), organizations);
}

} // namespace ks::vpbx::addressbook
