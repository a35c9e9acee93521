/*
 * Keeps a flat list of rooms in step with an address book and exposes each through item roles. The
 * book's signals land in the add, update and remove slots, which find rows by contact id. What
 * lies outside the model is reached through the functions in Sources, checked before use because
 * each may be empty. A link request raises a counter, and the chat session's answer is taken only
 * while that counter is above zero. attachContext fills the sources first and then binds the book,
 * which is looked up again whenever the address book manager reports itself initialized.
 */
#include "models/conferences/conferencemodel.h"

#include <QtCore/QUrl>

#include "kschat/isession.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/iconferenceroom.h"
#include "libks/call/callcardhelpers.h"
#include "libks/call/callcardmanager.h"
#include "libks/login/login.h"
#include "models/glue/callglue.h"
#include "vpbx/ivpbx.h"

namespace Models {

namespace {

// Gives null both for a null contact and for one that is not a room, so callers need a single
// check. The result points into the contact and lives no longer than it.
const ks::addressbook::IConferenceRoom *conferenceModelRoom(
    const ks::addressbook::IContactPtr &contact)
{
    return contact ? dynamic_cast<const ks::addressbook::IConferenceRoom *>(contact.data())
                   : nullptr;
}

} // namespace

ConferenceModel::ConferenceModel(QObject *parent)
    : ConferenceModel(Sources(), parent)
{
}

ConferenceModel::ConferenceModel(Sources sources, QObject *parent)
    : AbstractDataModel(parent)
    , m_sources(std::move(sources))
{
    connectSession();
}

// The session is looked up again because the new sources may lead to another one. While they give
// none, the earlier connection stays.
void ConferenceModel::setSources(Sources sources)
{
    m_sources = std::move(sources);
    connectSession();
}

// May be called repeatedly: it returns when there is no session yet or when this one is already
// connected, so the slots do not run twice for one answer.
void ConferenceModel::connectSession()
{
    const QSharedPointer<ks::chat::ISession> session =
        m_sources.chatSession ? m_sources.chatSession() : nullptr;
    if (!session || m_session == session.data())
        return;
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session.data();
    connect(session.data(), &ks::chat::ISession::vcsLinkCreated, this,
        &ConferenceModel::onConferenceLinkCreated);
    connect(session.data(), &ks::chat::ISession::vcsLinkCreationFailed, this,
        &ConferenceModel::onConferenceLinkFailed);
}

// Swaps the book, drops the rows of the previous one and loads the new book's contacts. A null
// book only cuts the signals: the rows stay until clearRooms is called, as the cleared handler in
// bindBook does.
void ConferenceModel::setBook(const ks::addressbook::IAddressBookPtr &book)
{
    if (book == m_book)
        return;
    if (m_book)
        disconnect(m_book.data(), nullptr, this, nullptr);
    m_book = book;
    if (!m_book)
        return;
    using Book = ks::addressbook::IAddressBook;
    connect(m_book.data(), &Book::contactAdded, this, &ConferenceModel::addContact);
    connect(m_book.data(), &Book::contactsAdded, this, &ConferenceModel::addContacts);
    connect(m_book.data(), &Book::contactUpdated, this, &ConferenceModel::updateContact);
    connect(m_book.data(), &Book::contactsUpdated, this, &ConferenceModel::updateContacts);
    connect(m_book.data(), &Book::contactRemoved, this, &ConferenceModel::removeContact);
    connect(m_book.data(), &Book::contactsRemoved, this, &ConferenceModel::removeContacts);
    beginResetModel();
    m_rows.clear();
    endResetModel();
    addContacts(m_book->GetContacts());
    // addContacts returns without a signal when the book is empty, so the count is announced here
    // as well.
    emit countChanged(rowCount());
}

void ConferenceModel::clear()
{
    m_rows.clear();
}

void ConferenceModel::clearRooms()
{
    reset();
    emit countChanged(0);
}

int ConferenceModel::rowOf(const QString &id) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row)->GetId() == id)
            return row;
    }
    return -1;
}

ks::addressbook::IContactPtr ConferenceModel::contactAt(int row) const
{
    return m_rows.value(row);
}

void ConferenceModel::addContact(const ks::addressbook::IContactPtr &contact)
{
    addContacts({ contact });
}

void ConferenceModel::addContacts(const ks::addressbook::IContactList &contacts)
{
    // A room reported again is the same room: it updates its row instead of doubling it.
    ks::addressbook::IContactList fresh;
    for (const ks::addressbook::IContactPtr &contact : contacts) {
        if (!contact)
            continue;
        const int row = rowOf(contact->GetId());
        if (row >= 0) {
            m_rows[row] = contact;
            emit dataChanged(index(row), index(row));
            continue;
        }
        // rowOf sees only rows already in the model, so a repeat within the batch is looked for
        // here. With ids 5, 7, 5 and no rows yet, two are inserted and the first 5 is the one
        // kept.
        bool repeated = false;
        for (const ks::addressbook::IContactPtr &other : std::as_const(fresh))
            repeated = repeated || other->GetId() == contact->GetId();
        if (!repeated)
            fresh.append(contact);
    }
    if (fresh.isEmpty())
        return;
    // The last row is inclusive: with three rows and two fresh ones the range is 3 to 4. An empty
    // batch has to return before this, as its range would end before it starts.
    beginInsertRows({}, m_rows.size(), m_rows.size() + fresh.size() - 1);
    m_rows.append(fresh);
    endInsertRows();
    emit countChanged(rowCount());
}

// An update for an id without a row is ignored, not added. The number of rows stays the same, so
// countChanged is not emitted.
void ConferenceModel::updateContact(const ks::addressbook::IContactPtr &contact)
{
    const int row = contact ? rowOf(contact->GetId()) : -1;
    if (row < 0)
        return;
    m_rows[row] = contact;
    emit dataChanged(index(row), index(row));
}

void ConferenceModel::updateContacts(const ks::addressbook::IContactList &contacts)
{
    for (const ks::addressbook::IContactPtr &contact : contacts)
        updateContact(contact);
}

void ConferenceModel::removeContact(const ks::addressbook::IContactPtr &contact)
{
    const int row = contact ? rowOf(contact->GetId()) : -1;
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    emit countChanged(rowCount());
}

// One at a time, because each removal shifts the rows below it and the next lookup must see the
// new positions.
void ConferenceModel::removeContacts(const ks::addressbook::IContactList &contacts)
{
    for (const ks::addressbook::IContactPtr &contact : contacts)
        removeContact(contact);
}

int ConferenceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant ConferenceModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ks::addressbook::IContactPtr contact = contactAt(index.row());
    const ks::addressbook::IConferenceRoom *room = conferenceModelRoom(contact);
    // A contact that is not a room keeps its row but answers every role with an empty value, its
    // name and id included.
    if (!room)
        return {};
    auto *writable = const_cast<ks::addressbook::IConferenceRoom *>(room);
    switch (role) {
    case TextRole:
        return contact->GetName();
    case IdentifierRole:
        return contact->GetId();
    case ContactRole:
        // The variant carries a bare pointer that owns nothing; m_rows keeps the contact alive.
        // call and callBack take such a pointer.
        return QVariant::fromValue(contact.data());
    case AccountRole:
        return room->GetRoomAccount();
    case ParticipantsRole:
        return room->GetParticipants();
    case ActiveParticipantsRole:
        return qint64(room->GetContactsInRoom().size());
    case RoomNumberRole:
        return room->GetRoomNumber();
    case CreatorRole: {
        const auto creator = writable->GetCreator();
        const ks::addressbook::IContactPtr person = creator ? creator->GetContact() : nullptr;
        return person ? QVariant(person->GetTitle()) : QVariant();
    }
    case HasPinCodeRole:
        return room->HasPinCode();
    case AvailableForRole: {
        QVariantList audiences;
        for (int audience : room->GetAvailableFor()) {
            // Audiences are translated one by one and an unknown one becomes -1, so the list keeps
            // the length the room reported. External, Employees and a third kind give 1, 0, -1.
            if (audience == ks::addressbook::IConferenceRoom::External)
                audiences.append(int(Abonent::ExternalAbonent));
            else if (audience == ks::addressbook::IConferenceRoom::Employees)
                audiences.append(int(Abonent::EmployeeAbonent));
            else
                audiences.append(-1);
        }
        return audiences;
    }
    case AvailableForEmployeesRole:
        return room->GetAvailableFor().contains(ks::addressbook::IConferenceRoom::Employees);
    case AvailableForExternalRole:
        return room->GetAvailableFor().contains(ks::addressbook::IConferenceRoom::External);
    case ContactsInRoomRole:
        return room->GetContactsInRoom();
    default:
        return {};
    }
}

QHash<int, QByteArray> ConferenceModel::roleNames() const
{
    return {
        { TextRole, "text" },
        { IdentifierRole, "identifier" },
        { ContactRole, "contact" },
        { AccountRole, "account" },
        { ParticipantsRole, "participants" },
        { ActiveParticipantsRole, "activeParticipants" },
        { RoomNumberRole, "roomNumber" },
        { CreatorRole, "creator" },
        { HasPinCodeRole, "hasPinCode" },
        { AvailableForRole, "availableFor" },
        { AvailableForEmployeesRole, "availableForEmployees" },
        { AvailableForExternalRole, "availableForExternal" },
        { ContactsInRoomRole, "contactsInRoom" },
    };
}

void ConferenceModel::call(ks::addressbook::IContact *contact)
{
    if (!contact)
        return;
    // The room's own number wins; an empty one, or a contact that is not a room, falls back to the
    // account.
    const auto *room = dynamic_cast<const ks::addressbook::IConferenceRoom *>(contact);
    const QString number =
        room && !room->GetRoomNumber().isEmpty() ? room->GetRoomNumber() : contact->GetAccount();
    if (m_sources.call)
        m_sources.call(number);
    if (m_sources.trackEvent)
        m_sources.trackEvent(QStringLiteral("sending"), QStringLiteral("callRoom"));
}

void ConferenceModel::callBack(ks::addressbook::IContact *contact)
{
    if (!contact || !m_sources.callBack)
        return;
    // The source takes a shared pointer, so the row holding this very object is looked up. A
    // contact without a row is ignored.
    for (const ks::addressbook::IContactPtr &row : std::as_const(m_rows)) {
        if (row.data() == contact) {
            m_sources.callBack(row);
            return;
        }
    }
}

void ConferenceModel::createConferenceLink()
{
    // The session may have appeared since the last attempt, and its answer would be missed without
    // a connection.
    connectSession();
    const QSharedPointer<ks::chat::ISession> session =
        m_sources.chatSession ? m_sources.chatSession() : nullptr;
    if (!session || !m_sources.vpbxToken)
        return;
    // Raised before the request goes out, so an answer arriving inside the call is already counted
    // as ours.
    ++m_pendingLinks;
    session->RequestVcsLink(m_sources.vpbxToken());
}

void ConferenceModel::onConferenceLinkCreated(const QString &link)
{
    // Another page's request answers on the same session: only ours are taken.
    if (m_pendingLinks <= 0)
        return;
    // Two requests make the counter 2, and a created link and a failure each take one off, so a
    // third answer is ignored.
    --m_pendingLinks;
    // The host is remembered so that meetingLink accepts links to it later, even when it is not
    // the configured one.
    const QString host = QUrl(link).host();
    if (!host.isEmpty() && !m_linkHosts.contains(host))
        m_linkHosts.append(host);
    if (m_sources.trackEvent)
        m_sources.trackEvent(QStringLiteral("vcs"), QStringLiteral("vcs_createLink"));
    if (m_sources.sendStatistic) {
        m_sources.sendStatistic(QStringLiteral("vcsUsage"),
            { { QStringLiteral("value"), QStringLiteral("createVideoLink") },
                { QStringLiteral("value_error"), QStringLiteral("ok") } });
        m_sources.sendStatistic(QStringLiteral("videoCallsUsage"),
            { { QStringLiteral("vcs_event_type"), QStringLiteral("link") } });
    }
    emit conferenceLinkCreated(link);
}

void ConferenceModel::onConferenceLinkFailed()
{
    if (m_pendingLinks <= 0)
        return;
    --m_pendingLinks;
    if (m_sources.sendStatistic) {
        m_sources.sendStatistic(QStringLiteral("vcsUsage"),
            { { QStringLiteral("value"), QStringLiteral("createVideoLink") },
                { QStringLiteral("value_error"), QStringLiteral("error-generic") } });
    }
    emit conferenceLinkFailed();
}

QString ConferenceModel::meetingLink(const QString &text) const
{
    QString link = text.trimmed();
    if (link.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        link = link.mid(7).trimmed();
    if (!link.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        link.prepend(QLatin1String("https://"));
    // Only the operator's meeting service: a pasted link never opens another site or scheme.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        !url.userInfo().isEmpty())
        return {};
    const QString host = url.host().toLower();
    // An empty configured host cannot match, as an empty link host is turned away first; hosts of
    // created links still count through m_linkHosts.
    const QString configured =
        m_sources.meetingHost ? m_sources.meetingHost().toLower() : QString();
    if (host.isEmpty() || (host != configured && !m_linkHosts.contains(host)))
        return {};
    // A path of "" or "/" names no meeting.
    if (url.path().size() <= 1)
        return {};
    return url.toString(QUrl::FullyEncoded);
}

bool ConferenceModel::openMeetingLink(const QString &text)
{
    const QString link = meetingLink(text);
    if (link.isEmpty())
        return false;
    if (m_sources.trackEvent)
        m_sources.trackEvent(QStringLiteral("vcs"), QStringLiteral("vcs_connectLink"));
    if (m_sources.sendStatistic) {
        m_sources.sendStatistic(QStringLiteral("videoCallsUsage"),
            { { QStringLiteral("vcs_event_type"), QStringLiteral("link") } });
    }
    if (m_sources.openVideoLink)
        m_sources.openVideoLink(link);
    return true;
}

// Each function captures a guarded pointer to the context and walks from it at every call, so it
// can outlive the context: once that is gone it yields null or an empty value, or does nothing.
ConferenceModel::Sources ConferenceModel::SourcesOf(ModelContext *context)
{
    const QPointer<ModelContext> held(context);
    Sources sources;
    sources.chatSession = [held]() -> ks::chat::ISessionPtr {
        ks::login::Login *login = held ? held->login() : nullptr;
        return login ? login->GetChatSession() : nullptr;
    };
    sources.vpbxToken = [held] {
        ks::login::Login *login = held ? held->login() : nullptr;
        const auto session = login ? login->GetVpbxSession() : nullptr;
        return session ? session->GetAuthToken() : QString();
    };
    sources.call = [held](const QString &number) {
        if (auto *cards = held ? held->callCards() : nullptr)
            cards->MakeCall(number, false, false);
    };
    // The call card's helper picks the room's number; the call glue's request opens the
    // order dialog, whose order goes to the virtual PBX.
    sources.callBack = [held](const ks::addressbook::IContactPtr &contact) {
        if (Glue::CallGlue *glue = held ? held->callGlue() : nullptr)
            ks::gui::callcard::RequestCallback(contact, glue->callbacks());
    };
    sources.trackEvent = [held](const QString &category, const QString &action) {
        if (held)
            held->sendEvent(category, action);
    };
    sources.openVideoLink = [held](const QString &link) {
        if (held)
            held->videoLinks().openVideoLink(link);
    };
    sources.meetingHost = [held] {
        ks::login::Login *login = held ? held->login() : nullptr;
        const auto session = login ? login->GetChatSession() : nullptr;
        return session ? QUrl(session->GetVcsApiUrl()).host() : QString();
    };
    return sources;
}

void ConferenceModel::attachContext(ModelContext *context)
{
    // bindBook reads m_context, so it has to be set before the call below.
    m_context = context;
    setSources(SourcesOf(context));
    if (ks::login::Login *login = context ? context->login() : nullptr) {
        // A page made before the chat signed in connects once it has.
        connect(login, &ks::login::Login::chatRegistered, this, &ConferenceModel::connectSession,
            Qt::UniqueConnection);
    }
    bindBook();
}

// Runs at attach and again on each initialized signal, as the manager may have a book to give only
// then. setBook ignores a book it already follows.
void ConferenceModel::bindBook()
{
    ks::addressbook::AddressBookManager *manager = m_context ? m_context->addressBook() : nullptr;
    if (!manager)
        return;
    // The cleared handler is a lambda, which Qt cannot connect uniquely, so the manager is
    // remembered and connected once.
    if (m_boundManager != manager) {
        m_boundManager = manager;
        connect(manager, &ks::addressbook::AddressBookManager::initialized, this,
            &ConferenceModel::bindBook);
        connect(manager, &ks::addressbook::AddressBookManager::cleared, this, [this] {
            // Dropping the book first lets setBook accept the same book again after the next
            // initialized signal; otherwise it would return early and the rows would stay empty.
            setBook(nullptr);
            clearRooms();
        });
    }
    setBook(manager->GetConferenceRoomAddressBook());
}

} // namespace Models
