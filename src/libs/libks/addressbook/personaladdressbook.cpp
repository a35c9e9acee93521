#include "libks/addressbook/personaladdressbook.h"

#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>

#include "common/logger/logger.h"
#include "kschat/icontactlist.h"
#include "libks/addressbook/personalcontact.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

namespace {

// Contacts made and joined per turn of the event loop.
constexpr qsizetype kJoinSlice = 250;

PersonalContact *AsPersonal(const IContactPtr &contact)
{
    return qobject_cast<PersonalContact *>(contact.data());
}

// Only the first occurrence, as a member joins a list once.
void RemoveFirst(IContactList &list, const IContactPtr &contact)
{
    const auto found = std::find(list.begin(), list.end(), contact);
    if (found != list.end())
        list.erase(found);
}

} // namespace

PersonalAddressBook::PersonalAddressBook()
    : m_queueTimer(new QTimer(this))
{
    m_queueTimer->setSingleShot(true);
    m_queueTimer->setInterval(0);
    connect(m_queueTimer, &QTimer::timeout, this, &PersonalAddressBook::JoinQueued);
}

PersonalAddressBook::~PersonalAddressBook() = default;

IAddressBookPtr PersonalAddressBook::Create()
{
    return IAddressBookPtr(new PersonalAddressBook);
}

IContactPtr PersonalAddressBook::MakeContact(const ChatContactPtr &chatContact, const QString &id)
{
    IContactPtr contact = PersonalContact::Create(chatContact);
    if (!id.isEmpty())
        m_contactsById.insert(id, contact);
    return contact;
}

// The chat contact's id is read once: each read is a look-up in its data.
IContactPtr PersonalAddressBook::FindOrMakeContact(const ChatContactPtr &chatContact)
{
    const QString id = chatContact->GetId();
    IContactPtr contact = id.isEmpty() ? IContactPtr() : m_contactsById.value(id);
    if (!contact)
        return MakeContact(chatContact, id);
    if (auto *personal = AsPersonal(contact))
        personal->SetChatContact(chatContact);
    return contact;
}

// Found through the chat id first: a scan per announced removal made removing many contacts
// one by one quadratic.
IContactPtr PersonalAddressBook::FindContact(const ChatContactPtr &chatContact) const
{
    const QString id = chatContact->GetId();
    const IContactPtr known = id.isEmpty() ? IContactPtr() : m_contactsById.value(id);
    if (const auto *personal = AsPersonal(known);
        personal && personal->GetChatContact() == chatContact && m_members.contains(known.data()))
        return known;
    for (const auto &member : m_contacts) {
        const auto *personal = AsPersonal(member);
        if (personal && personal->GetChatContact() == chatContact)
            return member;
    }
    return {};
}

void PersonalAddressBook::SetChatContactsList(const QSharedPointer<chat::IContactList> &list)
{
    if (m_chatContacts)
        m_chatContacts->disconnect(this);
    if (list) {
        connect(list.data(), &chat::IContactList::contactsChanged, this,
            &PersonalAddressBook::OnContactsChanged);
        connect(list.data(), &chat::IContactList::contactAdded, this,
            [this](const ChatContactPtr &chatContact) {
                // A contact created here was joined before the service stored it and took
                // its id from the reply: the announcement that follows finds that member.
                if (chatContact) {
                    const IContactPtr contact = FindOrMakeContact(chatContact);
                    if (!m_members.contains(contact.data()))
                        JoinContact(contact);
                }
                AnnounceStoredBatches();
            });
        connect(list.data(), &chat::IContactList::contactRemoved, this,
            [this](const ChatContactPtr &chatContact) {
                m_queued.remove(chatContact.data());
                if (const IContactPtr member =
                        chatContact ? FindContact(chatContact) : IContactPtr())
                    LeaveContact(member);
            });
        connect(list.data(), &chat::IContactList::cleanContactsFinished, this,
            &IAddressBook::cleanContactsFinished);
        m_chatContacts = list;
        SetContacts(list->GetContacts());
    }
    m_chatContacts = list;
}

void PersonalAddressBook::OnContactsChanged()
{
    SetContacts(m_chatContacts ? m_chatContacts->GetContacts() : QList<ChatContactPtr>());
}

void PersonalAddressBook::SetContacts(const QList<ChatContactPtr> &chatContacts)
{
    // Sets keep reconciling a whole list of thousands linear. Members still listed stay;
    // the others are queued and joined in slices, as making them is the costly part.
    m_queue.clear();
    m_queued.clear();
    // Each member is indexed by its chat id and by its own: the indexes grow once.
    m_members.reserve(chatContacts.size());
    m_contactsById.reserve(2 * chatContacts.size());
    QSet<const IContact *> listed;
    for (const auto &chatContact : chatContacts) {
        if (!chatContact)
            continue;
        const QString id = chatContact->GetId();
        const IContactPtr known = id.isEmpty() ? IContactPtr() : m_contactsById.value(id);
        if (known && m_members.contains(known.data())) {
            FindOrMakeContact(chatContact);
            listed.insert(known.data());
        } else if (!m_queued.contains(chatContact.data())) {
            m_queue.append(chatContact);
            m_queued.insert(chatContact.data());
        }
    }
    IContactList stale;
    for (const auto &member : m_contacts) {
        if (!listed.contains(member.data()))
            stale.append(member);
    }
    LeaveContacts(stale);
    // A short list joins at once, as it always did.
    JoinQueued();
}

void PersonalAddressBook::JoinQueued()
{
    IContactList fresh;
    qsizetype taken = 0;
    for (; taken < m_queue.size() && fresh.size() < kJoinSlice; ++taken) {
        const ChatContactPtr &chatContact = m_queue.at(taken);
        if (!m_queued.remove(chatContact.data()))
            continue; // removed meanwhile
        const IContactPtr contact = FindOrMakeContact(chatContact);
        if (!m_members.contains(contact.data()) && !fresh.contains(contact))
            fresh.append(contact);
    }
    m_queue.remove(0, taken);
    if (m_queue.isEmpty())
        m_queued.clear();
    else
        m_queueTimer->start();
    JoinContacts(fresh);
}

bool PersonalAddressBook::JoinContact(const IContactPtr &contact)
{
    if (!contact) {
        LOG_WARN() << Q_FUNC_INFO << " Null contact cannot be added";
        return false;
    }
    if (contact->GetType() != Personal) {
        LOG_WARN() << Q_FUNC_INFO << " Only personal contact can be added";
        return false;
    }
    if (m_members.contains(contact.data())) {
        LOG_WARN() << Q_FUNC_INFO << " Contact is already added";
        return false;
    }
    m_contacts.append(contact);
    m_members.insert(contact.data());
    // A contact not stored yet has no id: it is indexed once the service gives it one.
    if (!contact->GetId().isEmpty())
        m_contactsById.insert(contact->GetId(), contact);
    if (contact->IsFavorite())
        m_favoriteContacts.append(contact);
    ConnectMember(contact);
    NoteStored(contact);
    emit contactAdded(contact);
    return true;
}

void PersonalAddressBook::NoteStored(const IContactPtr &member)
{
    const auto *personal = AsPersonal(member);
    const auto found = personal ? m_pendingChatContacts.constFind(personal->GetChatContact().data())
                                : m_pendingChatContacts.constEnd();
    if (found == m_pendingChatContacts.constEnd())
        return;
    const auto [batchId, index] = *found;
    m_pendingChatContacts.erase(found);
    PendingBatch &batch = m_pendingBatches[batchId];
    batch.stored[index] = member;
    if (--batch.waiting == 0)
        m_storedBatches.append(batchId);
}

// Announced outside the batch steps, whose signal blocker would swallow it.
void PersonalAddressBook::AnnounceStoredBatches()
{
    while (!m_storedBatches.isEmpty()) {
        const PendingBatch batch = m_pendingBatches.take(m_storedBatches.takeFirst());
        emit contactsStored(batch.sources, batch.stored);
    }
}

// Each handler is told its member: sender() would walk every connection made to the book,
// which grows with the book. A personal contact tells its book of the rest directly, so that
// a member costs one connection rather than four.
void PersonalAddressBook::ConnectMember(const IContactPtr &contact)
{
    const IContact *c = contact.data();
    const QWeakPointer<IContact> member = contact;
    connect(c, &IContact::contactUpdated, this,
        [this, member] { OnContactUpdated(member.toStrongRef()); });
    if (auto *personal = AsPersonal(contact); personal && personal->SetHolder(this, this))
        return;
    connect(c, &IContact::contactFavoriteUpdated, this,
        [this, member] { OnContactFavoriteUpdated(member.toStrongRef()); });
    connect(c, &IContact::idChanged, this,
        [this, member](const QString &id) { OnContactIdUpdated(member.toStrongRef(), id); });
    connect(c, &IContact::stopEditContact, this, &IAddressBook::stopEditContact);
}

// A contact that left stays connected for the end of its editing only; one that tells the
// book directly keeps telling it, and the book heeds only that.
void PersonalAddressBook::DisconnectMember(const IContactPtr &contact)
{
    contact->disconnect(this);
    if (const auto *personal = AsPersonal(contact); personal && personal->IsHeldBy(this))
        return;
    connect(contact.data(), &IContact::stopEditContact, this, &IAddressBook::stopEditContact);
}

IContactPtr PersonalAddressBook::MemberOf(const IContact &contact) const
{
    if (!m_members.contains(&contact))
        return {};
    const IContactPtr member = m_contactsById.value(contact.GetId());
    return member.data() == &contact ? member : IContactPtr();
}

void PersonalAddressBook::OnMemberFavoriteUpdated(PersonalContact &member)
{
    OnContactFavoriteUpdated(MemberOf(member));
}

void PersonalAddressBook::OnMemberIdChanged(PersonalContact &member, const QString &id)
{
    OnContactIdUpdated(MemberOf(member), id);
}

void PersonalAddressBook::OnMemberEditStopped(PersonalContact &)
{
    emit stopEditContact();
}

bool PersonalAddressBook::LeaveContact(const IContactPtr &contact)
{
    if (!contact) {
        LOG_WARN() << Q_FUNC_INFO << " Null contact cannot be removed";
        return false;
    }
    if (contact->GetType() != Personal) {
        LOG_WARN() << Q_FUNC_INFO << " Only personal contact can be removed";
        return false;
    }
    if (!m_members.contains(contact.data())) {
        LOG_WARN() << Q_FUNC_INFO << " Contact is not in the addressbook";
        return false;
    }
    RemoveFirst(m_contacts, contact);
    RemoveFirst(m_favoriteContacts, contact);
    m_members.remove(contact.data());
    m_contactsById.remove(contact->GetId());
    DisconnectMember(contact);
    emit contactRemoved(contact);
    return true;
}

void PersonalAddressBook::JoinContacts(const IContactList &contacts)
{
    IContactList joined;
    {
        const QSignalBlocker blocker(this);
        for (const auto &contact : contacts) {
            if (JoinContact(contact))
                joined.append(contact);
        }
    }
    emit contactsAdded(joined);
    AnnounceStoredBatches();
}

void PersonalAddressBook::LeaveContacts(const IContactList &contacts)
{
    IContactList left;
    {
        const QSignalBlocker blocker(this);
        if (contacts.size() > 64) {
            // Rebuilding the lists once keeps a mass removal linear.
            QSet<const IContact *> leaving;
            for (const auto &contact : contacts) {
                if (contact && m_members.contains(contact.data()))
                    leaving.insert(contact.data());
            }
            const auto keep = [&leaving](
                                  const IContactPtr &c) { return !leaving.contains(c.data()); };
            IContactList members;
            IContactList favorites;
            std::copy_if(m_contacts.cbegin(), m_contacts.cend(), std::back_inserter(members), keep);
            std::copy_if(m_favoriteContacts.cbegin(), m_favoriteContacts.cend(),
                std::back_inserter(favorites), keep);
            for (const auto &contact : contacts) {
                if (!contact || !leaving.remove(contact.data()))
                    continue;
                m_members.remove(contact.data());
                m_contactsById.remove(contact->GetId());
                DisconnectMember(contact);
                left.append(contact);
            }
            m_contacts = members;
            m_favoriteContacts = favorites;
        } else {
            for (const auto &contact : contacts) {
                if (LeaveContact(contact))
                    left.append(contact);
            }
        }
    }
    emit contactsRemoved(left);
}

IContactPtr PersonalAddressBook::CreateContact()
{
    if (m_contacts.size() >= kMaxPersonalContacts) {
        LOG_WARN() << Q_FUNC_INFO << " Too much contacts already added to addressbook";
        return {};
    }
    if (!m_chatContacts) {
        LOG_WARN() << Q_FUNC_INFO << " Unable to create contact. chatContacts_ is null";
        return {};
    }
    const ChatContactPtr chatContact = m_chatContacts->CreateContact();
    IContactPtr contact = MakeContact(chatContact, chatContact ? chatContact->GetId() : QString());
    connect(contact.data(), &IContact::stopCreateContact, this, &IAddressBook::stopCreateContact);
    return contact;
}

IContactList PersonalAddressBook::GetContacts() const
{
    return m_contacts;
}

IContactList PersonalAddressBook::GetFavoriteContacts() const
{
    return m_favoriteContacts;
}

IContactPtr PersonalAddressBook::GetContact(const QString &id) const
{
    return m_contactsById.value(id);
}

int PersonalAddressBook::GetType() const
{
    return PersonalBook;
}

bool PersonalAddressBook::AddContact(const IContactPtr &contact)
{
    if (m_contacts.size() >= kMaxPersonalContacts) {
        LOG_WARN() << Q_FUNC_INFO << " Too much contacts already added to addressbook";
        return false;
    }
    // A contact of another kind is refused, not answered true while nothing joins.
    return JoinContact(contact);
}

bool PersonalAddressBook::AddContacts(const IContactList &contacts, IContactList &contactsAdded)
{
    if (!m_chatContacts) {
        LOG_WARN() << Q_FUNC_INFO << " Unable to add contacts. chatContacts_ is null";
        return false;
    }
    const qsizetype room = kMaxPersonalContacts - m_contacts.size();
    if (room <= 0) {
        LOG_WARN() << Q_FUNC_INFO << " Error: Cannot add more than " << kMaxPersonalContacts
                   << " contacts.";
        return false;
    }
    // A batch is cut at the limit rather than sent whole past it.
    const IContactList sent = contacts.mid(0, room);
    if (sent.size() < contacts.size())
        LOG_WARN() << Q_FUNC_INFO << " Cannot add more than " << kMaxPersonalContacts
                   << " contacts: " << contacts.size() - sent.size() << " left out";
    QList<ChatContactPtr> batch;
    PendingBatch pending;
    batch.reserve(sent.size());
    for (const auto &source : sent) {
        const ChatContactPtr chatContact = m_chatContacts->CreateBatchContact();
        if (!chatContact || !source)
            continue;
        PersonalContact wrapper(chatContact);
        wrapper = *source;
        batch.append(chatContact);
        pending.sources.append(source);
    }
    if (!m_chatContacts->AddContacts(batch))
        return false;
    const quint64 batchId = m_nextBatch++;
    for (qsizetype i = 0; i < batch.size(); ++i)
        m_pendingChatContacts.insert(batch.at(i).data(), { batchId, i });
    pending.stored.resize(batch.size());
    pending.waiting = batch.size();
    pending.chatContacts = batch;
    m_pendingBatches.insert(batchId, pending);
    contactsAdded = sent;
    return true;
}

bool PersonalAddressBook::RemoveContact(const IContactPtr &contact)
{
    if (!contact) {
        LOG_WARN() << Q_FUNC_INFO << " Null contact cannot be removed";
        return false;
    }
    if (contact->GetType() != Personal) {
        LOG_WARN() << Q_FUNC_INFO << " Only personal contact can be removed";
        return false;
    }
    if (!GetContact(contact->GetId())) {
        LOG_WARN() << Q_FUNC_INFO << " Contact is not created by personal address book";
        return false;
    }
    contact->Remove();
    return true;
}

bool PersonalAddressBook::RemoveContacts(
    const IContactList &contacts, IContactList &contactsRemoved)
{
    for (const auto &contact : contacts) {
        if (RemoveContact(contact))
            contactsRemoved.append(contact);
    }
    return true;
}

bool PersonalAddressBook::RemoveContacts()
{
    // Without the chat's contact list there is nothing to ask: false, and no signal follows.
    if (!m_chatContacts)
        return false;
    m_chatContacts->CleanContacts();
    return true;
}

bool PersonalAddressBook::SetFavoriteContacts(const IContactList &favorite)
{
    QSet<const IContact *> wanted;
    for (const auto &contact : favorite)
        wanted.insert(contact.data());
    QSet<const IContact *> present;
    for (const auto &contact : m_favoriteContacts)
        present.insert(contact.data());
    const IContactList snapshot = m_contacts;
    QHash<const IContact *, int> values;
    bool changed = false;
    for (const auto &member : snapshot) {
        values.insert(member.data(), member->GetFavoriteValue());
        const bool want = wanted.contains(member.data());
        if (want == present.contains(member.data()))
            continue;
        changed = true;
        // This change is saved below; the member's own favourite handler must not save it.
        const QScopedValueRollback<bool> saving(m_settingFavorites, true);
        member->SetFavorite(want);
    }
    m_favoriteContacts = favorite;
    for (const auto &member : IContactList(m_contacts)) {
        if (values.contains(member.data()) &&
            member->GetFavoriteValue() != values.value(member.data()))
            member->Save();
    }
    if (changed)
        emit favoriteChanged(m_favoriteContacts);
    return true;
}

void PersonalAddressBook::SyncFavorite(const IContactPtr &member, bool save)
{
    const bool listed = m_favoriteContacts.contains(member);
    if (listed && !member->IsFavorite())
        RemoveFirst(m_favoriteContacts, member);
    else if (!listed && member->IsFavorite())
        m_favoriteContacts.append(member);
    else
        return;
    emit favoriteChanged(m_favoriteContacts);
    if (save)
        member->Save();
}

void PersonalAddressBook::OnContactUpdated(const IContactPtr &member)
{
    if (!member)
        return;
    SyncFavorite(member, false);
    emit contactUpdated(member);
}

void PersonalAddressBook::OnContactFavoriteUpdated(const IContactPtr &member)
{
    if (member && !m_settingFavorites)
        SyncFavorite(member, true);
}

void PersonalAddressBook::OnContactIdUpdated(const IContactPtr &member, const QString &id)
{
    if (member && !id.isEmpty())
        m_contactsById.insert(id, member);
}

} // namespace ks::addressbook
