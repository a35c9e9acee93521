/*
 * Declares how calls to a remote address book turn into Qt signals. A public method hands its work
 * to a request, the reply or error reaches the private slot for that operation, and the outcome
 * leaves as a signal. Contact writes have one signal for accepted and refused items and another
 * for a request that failed as a whole, while organization writes share one signal for both. The
 * returned bool says nothing about the outcome, so connect to the signals before the first call.
 */
#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "vpbx/addressbook/contactspage.h"
#include "vpbx/addressbook/icontact.h"
#include "vpbx/addressbook/icontactsource.h"
#include "vpbx/addressbook/organizationspage.h"

#include <vpbx/ksvpbx_export.h>

namespace ks::vpbx {
// Bare declarations are enough, because these classes appear below only in pointers, shared
// pointers and member pointers.
class IVPBX;
class VPBX;
namespace api {
class API;
class Request;
} // namespace api
} // namespace ks::vpbx

namespace ks::vpbx::addressbook {

/// The client of the corporate address-book service over the session's web API. Each
/// operation sends one request, which carries its own context; replies become records and
/// pages announced by signals. Requests remove themselves; several may be open at once.
class KSVPBX_EXPORT AddressBookApi : public QObject
{
    Q_OBJECT

public:
    /// The step of a cursor request.
    enum Direction { Next = 0, Prev = 1, Current = 2 };
    // Registers the names with the meta-object system, so that debug output prints Next or Prev
    // instead of a number.
    Q_ENUM(Direction)

    using AddedContacts = QMap<IContactPtr, QString>;
    using FailedContacts = QMap<IContactPtr, int>;

    explicit AddressBookApi(const QSharedPointer<IVPBX> &vpbx);
    ~AddressBookApi() override;

    /// The session is signed in (has a product).
    bool IsAvailable() const;
    // While this is false the provider hands out no contacts, even when some are loaded.
    bool HasServiceAnswered() const { return m_serviceAnswered; }

    // Each returns true when a request was sent; results come as signals. A search's
    // `sequence` comes back in its pages so that the caller can tell a late answer.
    bool GetSources();
    // The provider raises the number for every new search and drops pages that bring back another
    // one: with 8 as the latest search, a page marked 7 is ignored.
    bool GetContacts(const QString &query, const ContactSourceList &sources, quint64 sequence = 0);
    // Continues a search from a page's cursor. Pass the sequence of the search that gave the page,
    // or the provider takes the answer for an outdated one.
    bool GetContactsByCursor(const QString &cursor, Direction dir, quint64 sequence = 0);
    bool GetContact(const IContactSourceIDPtr &sourceId, const QString &contactId);
    bool GetOrganizations(const QString &query, const ContactSourceList &sources);
    bool GetOrganizationsByCursor(const QString &cursor, Direction dir);
    // An empty source list sets no restriction; the provider passes one to get suggestions from
    // all sources.
    bool GetOrganizationSuggest(const QString &query, const ContactSourceList &sources);

    bool AddContacts(const IContactSourceIDPtr &sourceId, const ContactList &contacts);
    bool UpdateContacts(const IContactSourceIDPtr &sourceId, const ContactList &contacts);
    bool DeleteContacts(const IContactSourceIDPtr &sourceId, const ContactList &contacts);
    bool AddOrganizations(const IContactSourceIDPtr &sourceId, const OrganizationList &items);
    bool UpdOrganizations(const IContactSourceIDPtr &sourceId, const OrganizationList &items);
    bool DelOrganizations(const IContactSourceIDPtr &sourceId, const OrganizationList &items);

signals:
    // Parameter types are spelled with their full namespaces because moc stores them as text, and
    // string-based connections compare that text.
    void getSources(const ks::vpbx::ContactSourceList &sources);
    void getContacts(const ks::vpbx::addressbook::ContactsPagePtr &page);
    void getContactsByCursor(const ks::vpbx::addressbook::ContactsPagePtr &page,
        ks::vpbx::addressbook::AddressBookApi::Direction dir);
    void getContact(const ks::vpbx::IContactPtr &contact);
    // The map value in `added` is the id the contact had before the service created it; the
    // provider needs it to find its local entry. In `failed` the value is the error code of that
    // contact.
    void contactsAdded(const ks::vpbx::addressbook::AddressBookApi::AddedContacts &added,
        const ks::vpbx::addressbook::AddressBookApi::FailedContacts &failed);
    // The request failed as a whole, so one code and one text apply to every contact in the list.
    void contactsAddFailed(
        int errorCode, const QString &errorDesc, const ks::vpbx::ContactList &failed);
    void contactsUpdated(const ks::vpbx::ContactList &updated,
        const ks::vpbx::addressbook::AddressBookApi::FailedContacts &failed);
    void contactsUpdateFailed(
        int errorCode, const QString &errorDesc, const ks::vpbx::ContactList &failed);
    void contactsDeleted(const ks::vpbx::ContactList &deleted,
        const ks::vpbx::addressbook::AddressBookApi::FailedContacts &failed);
    void contactsDeleteFailed(
        int errorCode, const QString &errorDesc, const ks::vpbx::ContactList &failed);
    /// The service answered for the first time (again after it was unavailable).
    void contactsChanged();
    void getOrganizations(const ks::vpbx::addressbook::OrganizationsPagePtr &page);
    void getOrganizationsByCursor(const ks::vpbx::addressbook::OrganizationsPagePtr &page,
        ks::vpbx::addressbook::AddressBookApi::Direction dir);
    void getOrganizationSuggest(const ks::vpbx::OrganizationList &organizations);
    void organizationsAdded(
        const ks::vpbx::OrganizationList &added, const ks::vpbx::OrganizationList &failed);
    void organizationsUpdated(
        const ks::vpbx::OrganizationList &updated, const ks::vpbx::OrganizationList &failed);
    void organizationsDeleted(
        const ks::vpbx::OrganizationList &deleted, const ks::vpbx::OrganizationList &failed);
    /// A contact search or page failed.
    void contactsRequestFailed();
    /// Follows every failure, local or not.
    void requestFailed();
    void getContactsRequestNetworkTime(qlonglong time);

private slots:
    void OnGetSources(const QJsonObject &json);
    void OnGetContacts(const QJsonObject &json);
    void OnGetContactsByCursor(const QJsonObject &json);
    void OnGetContact(const QJsonObject &json);
    void OnGetOrganizations(const QJsonObject &json);
    void OnGetOrganizationsByCursor(const QJsonObject &json);
    void OnGetOrganizationSuggest(const QJsonObject &json);
    void OnRequestSuccess(const QJsonObject &json);
    void OnRequestFailed(int errorCode, const QString &errorDesc);

    void OnAddContact(const QJsonObject &json);
    void OnAddContactFailed(int errorCode, const QString &errorDesc);
    void OnUpdateContact(const QJsonObject &json);
    void OnUpdateContactFailed(int errorCode, const QString &errorDesc);
    void OnDeleteContact(const QJsonObject &json);
    void OnDeleteContactFailed(int errorCode, const QString &errorDesc);
    void OnAddOrganizations(const QJsonObject &json);
    void OnAddOrganizationsFailed(int errorCode, const QString &errorDesc);
    void OnUpdOrganizations(const QJsonObject &json);
    void OnUpdOrganizationsFailed(int errorCode, const QString &errorDesc);
    void OnDelOrganizations(const QJsonObject &json);
    void OnDelOrganizationsFailed(int errorCode, const QString &errorDesc);

private:
    using ReplySlot = void (AddressBookApi::*)(const QJsonObject &);
    using FailureSlot = void (AddressBookApi::*)(int, const QString &);
    using ContactsFailureSignal = void (AddressBookApi::*)(
        int, const QString &, const ks::vpbx::ContactList &);
    using OrganizationsResultSignal = void (AddressBookApi::*)(
        const ks::vpbx::OrganizationList &, const ks::vpbx::OrganizationList &);
    using Builder = api::Request *(api::API::*)(const QJsonObject &);

    /// What one contact-writing operation sends and how its outcome is reported.
    struct Write
    {
        // Member pointers let SendContacts serve adding, updating and deleting with the same code:
        // each operation supplies the API method, the two slots and the failure signal that belong
        // together.
        Builder builder;
        ReplySlot replySlot;
        FailureSlot failureSlot;
        ContactsFailureSignal failureSignal;
        QString emptyMessage; // empty: an empty list is sent
        QString noRequestMessage;
    };
    struct OrganizationWrite
    {
        Builder builder;
        ReplySlot replySlot;
        FailureSlot failureSlot;
        // Failure of the whole request is reported through this signal too. It carries only the
        // accepted and the refused organizations and has no place for an error code.
        OrganizationsResultSignal resultSignal;
        QString emptyMessage;
        QString noRequestMessage;
    };
    struct OrganizationResults
    {
        OrganizationList succeeded;
        OrganizationList failed;
    };

    QJsonObject VersionedBody() const;
    void ConnectReading(api::Request *request, ReplySlot replySlot);
    void MarkAnswered();
    void HandleFailure(api::Request *request, int errorCode, const QString &errorDesc);
    bool SendContacts(const Write &write, const IContactSourceIDPtr &sourceId,
        const ContactList &contacts, bool idsOnly);
    bool SendOrganizations(const OrganizationWrite &write, const IContactSourceIDPtr &sourceId,
        const OrganizationList &organizations, bool idsOnly);
    void ReportContactsFailed(ContactsFailureSignal signal, api::Request *request, int errorCode,
        const QString &errorDesc, const ContactList &contacts);
    void ReportOrganizationsFailed(OrganizationsResultSignal signal, api::Request *request,
        int errorCode, const QString &errorDesc, const OrganizationList &organizations);
    OrganizationResults OrganizationResultsOf(const QJsonObject &json) const;

    // A shared reference, so the session stays alive as long as this object holds it.
    QSharedPointer<VPBX> m_vpbx;
    bool m_serviceAnswered = false;
};

} // namespace ks::vpbx::addressbook

// The macro takes a single argument, and the comma in a written-out QMap type would split it,
// which is why the aliases are needed. The registration has to stand outside the namespace; it
// lets the maps travel in QVariant and queued connections.
Q_DECLARE_METATYPE(ks::vpbx::addressbook::AddressBookApi::AddedContacts)
Q_DECLARE_METATYPE(ks::vpbx::addressbook::AddressBookApi::FailedContacts)
