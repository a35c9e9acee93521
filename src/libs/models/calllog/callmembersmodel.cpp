/*
 * Turns the people of a call into rows of contacts and sorts them for display. The list model
 * resolves members or numbers through a directory of callbacks, drops duplicates, and follows each
 * contact's signals to refresh single rows. Meeting state is kept as dynamic properties on the
 * contact objects, written when members are set and read back by data(). The sort proxy owns the
 * list, forwards its setters and signals, and orders rows by meeting state and name or by name
 * alone. Members may be set before the directory, because setting the directory resolves them
 * again.
 */
#include "models/calllog/callmembersmodel.h"

#include <QtCore/QVariantMap>
#include <QtQml/QJSValue>

#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/icontactnumber.h"
#include "libks/addressbook/numbermatching.h"

namespace Models {

namespace {

// Names of dynamic properties set on the contacts in setVcsMembers. A contact that never had one
// reads as false through CallMembersFlag.
const char *const CallMembersGuest = "vcs_guest";
const char *const CallMembersPresent = "vcs_status";
const char *const CallMembersInvited = "vcs_invited";

bool CallMembersFlag(const ks::addressbook::IContactPtr &contact, const char *name)
{
    return contact->property(name).toBool();
}

// The employee id of a member: the second "#"-separated part of the member id.
QString CallMembersEmployeeId(const QString &memberId)
{
    // "12#345" gives "345". An id without "#" gives an empty string, for which setVcsMembers makes
    // no employee look-up.
    return memberId.contains(QLatin1Char('#')) ? memberId.section(QLatin1Char('#'), 1, 1)
                                               : QString();
}

} // namespace

CallMembersListModel::CallMembersListModel(QObject *parent)
    : AbstractDataModel(parent)
{
}

CallMembersListModel::~CallMembersListModel() = default;

void CallMembersListModel::setDirectory(CallMembersDirectory directory)
{
    m_directory = std::move(directory);
    // QML sets the members before the object completes and is given its directory.
    if (!m_vcsMembers.isEmpty()) {
        // The copy and the clearing are both needed: setVcsMembers returns early when given the
        // list it already holds, and the members would stay unresolved.
        const QList<VcsMemberInfo> members = m_vcsMembers;
        m_vcsMembers.clear();
        setVcsMembers(members);
    } else if (!m_givenNumbers.isEmpty()) {
        setConferenceMembersNumbers(m_givenNumbers);
    }
}

int CallMembersListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: an entry has no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> CallMembersListModel::roleNames() const
{
    static const QHash<int, QByteArray> names {
        { IdentifierRole, "identifier" },
        { AvatarIdRole, "avatarId" },
        { ContactIdRole, "contactId" },
        { InitialsRole, "initials" },
        { StatusRole, "status" },
        { StatusDescriptionRole, "statusDescription" },
        { NameRole, "name" },
        { IsGuestRole, "isGuest" },
        { IsOnlineRole, "isOnline" },
        { IsInvitedRole, "isInvited" },
    };
    return names;
}

ks::addressbook::IContactPtr CallMembersListModel::contactAt(int row) const
{
    // Null for a row out of range; data() and the proxy's filter rely on this as their bounds
    // check.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

// The user's own contact gets a suffix after its name. Another contact without a name shows its
// first SIP number, or nothing when it has none.
QString CallMembersListModel::Name(const ks::addressbook::IContactPtr &contact) const
{
    const auto own = m_directory.profileContact ? m_directory.profileContact() : nullptr;
    if (own && own->GetId() == contact->GetId())
        return contact->GetName() + QStringLiteral(" (%1)").arg(tr("Вы"));
    if (!contact->GetName().isEmpty())
        return contact->GetName();
    const auto sipIds = contact->GetSipIds();
    return sipIds.isEmpty() || !sipIds.first() ? QString() : sipIds.first()->GetNumber();
}

QVariant CallMembersListModel::data(const QModelIndex &index, int role) const
{
    const auto contact = index.isValid() ? contactAt(index.row()) : nullptr;
    if (!contact)
        return {};
    switch (role) {
    case IdentifierRole:
    case ContactIdRole:
        return contact->GetId();
    case AvatarIdRole: {
        const QString id =
            ks::addressbook::GetAvatarImageId(contact->GetAvatarPath(), contact->GetType());
        // The revision makes the id differ after each avatar change: "x/0" becomes "x/1", so a
        // view sees a new image source rather than the one it has already loaded.
        return id.isEmpty()
            ? QString()
            : id + QLatin1Char('/') + QString::number(m_avatarRevision.value(contact.data(), 0));
    }
    case InitialsRole:
        return ks::addressbook::GetInitials(contact->GetName());
    case StatusRole: {
        // In a meeting the status says whether the member is present, not what the address book
        // reports.
        if (m_vcsCall)
            return CallMembersFlag(contact, CallMembersPresent) ? ks::addressbook::Online
                                                                : ks::addressbook::NoPresence;
        const int status = contact->GetStatus();
        // Values 0 to 2 pass unchanged; others, such as -1 or 5, are shown as no presence.
        return status >= 0 && status <= 2 ? status : int(ks::addressbook::NoPresence);
    }
    case StatusDescriptionRole:
        if (!m_vcsCall)
            return ks::addressbook::GetLastSeenText(
                contact->GetStatus(), contact->GetLastSeen(), true);
        // Presence is tested first, then the invitation; a member with neither flag is shown as
        // having left.
        if (CallMembersFlag(contact, CallMembersPresent))
            return tr("На встрече");
        return CallMembersFlag(contact, CallMembersInvited) ? tr("Приглашён") : tr("Отключился");
    case NameRole:
        return Name(contact);
    case IsGuestRole:
        // The flags stay on a contact after its meeting is cleared, so these three roles also
        // require meeting mode. Otherwise a conference call could show state from an earlier
        // meeting.
        return m_vcsCall && CallMembersFlag(contact, CallMembersGuest);
    case IsOnlineRole:
        return m_vcsCall && CallMembersFlag(contact, CallMembersPresent);
    case IsInvitedRole:
        return m_vcsCall && CallMembersFlag(contact, CallMembersInvited);
    default:
        return {};
    }
}

void CallMembersListModel::clear()
{
    // Contacts are shared and can outlive their rows. Without the disconnect they would go on
    // signalling this model, and adding one again would connect it twice.
    for (const auto &contact : std::as_const(m_rows))
        if (contact)
            disconnect(contact.data(), nullptr, this, nullptr);
    // Sends no row signals of its own, so it has to run within a model reset.
    m_rows.clear();
    m_vcsMembers.clear();
    m_givenNumbers.clear();
    // The keys are raw addresses, which a later contact could reuse; dropping them keeps an old
    // count from passing to it.
    m_avatarRevision.clear();
}

void CallMembersListModel::setIsVcsCall(bool on)
{
    if (on == m_vcsCall)
        return;
    // The rows stay the same, but status, description and the three flag roles all depend on the
    // mode, so views have to read everything again.
    beginResetModel();
    m_vcsCall = on;
    endResetModel();
    emit isVcsCallChanged(on);
}

void CallMembersListModel::setVcsMembers(const QList<VcsMemberInfo> &members)
{
    if (members == m_vcsMembers)
        return;
    reset();
    // Stored after the reset because clear() empties this field.
    m_vcsMembers = members;
    const auto own = m_directory.profileContact ? m_directory.profileContact() : nullptr;
    ks::addressbook::IContactList found;
    for (const VcsMemberInfo &member : members) {
        ks::addressbook::IContactPtr contact;
        // Kind 0 is a guest, who gets a new contact filled from the member record. Other kinds are
        // looked up as employees.
        if (member.kind == 0) {
            contact = m_directory.newContact ? m_directory.newContact() : nullptr;
            if (contact) {
                contact->SetId(member.id);
                contact->SetName(member.name);
            }
        } else {
            const QString key = CallMembersEmployeeId(member.id);
            contact = m_directory.employee && !key.isEmpty() ? m_directory.employee(key) : nullptr;
            // The user may be missing from the employee book, so the profile contact stands in
            // when its id matches.
            if (!contact && own && own->GetId() == key)
                contact = own;
        }
        // A member with no contact gets no row, yet stays in m_vcsMembers, so there can be fewer
        // rows than members.
        if (!contact)
            continue;
        // State 0 means present and 2 invited; another value leaves both flags false, which reads
        // as having left. They are set before the rows are inserted, so a view reading data() on
        // insertion finds them ready.
        contact->setProperty(CallMembersGuest, member.kind == 0);
        contact->setProperty(CallMembersPresent, member.state == 0);
        contact->setProperty(CallMembersInvited, member.state == 2);
        found.append(contact);
    }
    AddContacts(found);
    emit vcsMembersChanged(m_vcsMembers);
}

void CallMembersListModel::setConferenceMembersNumbers(const QStringList &numbers)
{
    // Numbers are ignored in meeting mode, so the mode has to be switched off before they are set.
    if (numbers == m_conferenceNumbers || m_vcsCall)
        return;
    reset();
    m_givenNumbers = numbers;
    // Without a look-up function the list ends up empty, and the signal is still sent.
    AddContacts(m_directory.contactsOfNumbers ? m_directory.contactsOfNumbers(numbers)
                                              : ks::addressbook::IContactList());
    emit conferenceMembersNumbersChanged();
}

void CallMembersListModel::AddContacts(const ks::addressbook::IContactList &contacts)
{
    ks::addressbook::IContactList added;
    QSet<QString> ids;
    for (const auto &row : std::as_const(m_rows))
        ids.insert(row->GetId());
    for (const auto &contact : contacts) {
        // A contact is listed once, judged by both object and id, against the existing rows and
        // the batch itself. With "a" already listed, a batch of "a", "b", "b" adds one row.
        if (!contact || m_rows.contains(contact) || added.contains(contact) ||
            ids.contains(contact->GetId()))
            continue;
        ids.insert(contact->GetId());
        added.append(contact);
        // A raw pointer used as a key and not dereferenced in the handlers. Capturing the shared
        // pointer would let the contact's own connection keep it alive.
        const QObject *sender = contact.data();
        connect(contact.data(), &ks::addressbook::IContact::contactUpdated, this, [this, sender] {
            RefreshRow(sender, { InitialsRole, NameRole });
        });
        connect(
            contact.data(), &ks::addressbook::IContact::contactAvatarUpdated, this, [this, sender] {
                // Raised before the refresh, so a view that reads the avatar id on dataChanged
                // gets the new one.
                ++m_avatarRevision[sender];
                RefreshRow(sender, { AvatarIdRole });
            });
        connect(
            contact.data(), &ks::addressbook::IContact::contactStatusUpdated, this, [this, sender] {
                RefreshRow(sender, { StatusRole, StatusDescriptionRole });
            });
    }
    // An insertion of zero rows would give beginInsertRows a last row below the first, which it
    // doesn't allow.
    if (added.isEmpty())
        return;
    // The last row is inclusive: three contacts added to two rows occupy rows 2 to 4.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + added.size()) - 1);
    m_rows.append(added);
    endInsertRows();
}

int CallMembersListModel::RowOf(const QObject *contact) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).data() == contact)
            return row;
    return -1;
}

void CallMembersListModel::RefreshRow(const QObject *contact, const QList<int> &roles)
{
    // The row is searched for when the signal arrives, since a number remembered at connection
    // time could be out of date. A contact no longer listed is ignored.
    const int row = RowOf(contact);
    if (row < 0)
        return;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, roles);
}

VcsMemberInfo CallMembersListModel::MemberFromVariant(const QVariant &value)
{
    if (value.canConvert<VcsMemberInfo>() && value.userType() == qMetaTypeId<VcsMemberInfo>())
        return value.value<VcsMemberInfo>();
    // From script a member comes as a script object.
    const QVariant plain =
        value.userType() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    if (plain.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = plain.toMap();
        // A missing key converts to an empty string or 0, so a map without kind is a guest and one
        // without state is present.
        return VcsMemberInfo { map.value(QStringLiteral("id")).toString(),
            map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("kind")).toInt(),
            map.value(QStringLiteral("state")).toInt() };
    }
    // Kind 1 is not a guest and state 1 has left. With its empty id, no employee is looked up for
    // it.
    return VcsMemberInfo { QString(), QString(), 1, 1 };
}

CallMembersSortProxyModel::CallMembersSortProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_list(new CallMembersListModel(this))
{
    connect(m_list, &CallMembersListModel::conferenceMembersNumbersChanged, this,
        &CallMembersSortProxyModel::conferenceMembersNumbersChanged);
    connect(m_list, &CallMembersListModel::isVcsCallChanged, this,
        &CallMembersSortProxyModel::isVcsCallChanged);
    connect(m_list, &CallMembersListModel::vcsMembersChanged, this,
        [this] { emit vcsMembersChanged(vcsMembers()); });
    // Count is read from the list itself, so it doesn't depend on whether the proxy has handled
    // the same signal yet. After a reset or layout change the signal may come with the number
    // unchanged.
    for (auto signal : { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(m_list, signal, this, &CallMembersSortProxyModel::countChanged);
    connect(
        m_list, &QAbstractItemModel::modelReset, this, &CallMembersSortProxyModel::countChanged);
    connect(
        m_list, &QAbstractItemModel::layoutChanged, this, &CallMembersSortProxyModel::countChanged);
    // lessThan follows different rules in a meeting, so a change of mode needs a new sort.
    connect(this, &CallMembersSortProxyModel::isVcsCallChanged, this,
        &CallMembersSortProxyModel::invalidate);
    setSourceModel(m_list);
    sort(0, Qt::AscendingOrder);
}

CallMembersSortProxyModel::~CallMembersSortProxyModel() = default;

void CallMembersSortProxyModel::setDirectory(CallMembersDirectory directory)
{
    m_list->setDirectory(std::move(directory));
    // Stops following the previous directory's profile contact before connecting to the new one.
    disconnect(m_profileConnection);
    // Read back from the list because the argument has been moved from. The profile is asked for
    // once here, so one that appears later isn't followed until the directory is set again.
    const auto &found = m_list->directory().profileContact;
    if (const auto own = found ? found() : nullptr)
        m_profileConnection = connect(own.data(), &ks::addressbook::IContact::contactUpdated, this,
            &CallMembersSortProxyModel::invalidate);
}

QVariantList CallMembersSortProxyModel::vcsMembers() const
{
    QVariantList list;
    for (const VcsMemberInfo &member : m_list->vcsMembers())
        list.append(QVariant::fromValue(member));
    return list;
}

void CallMembersSortProxyModel::setConferenceMembersNumbers(const QStringList &numbers)
{
    m_list->setConferenceMembersNumbers(numbers);
}

void CallMembersSortProxyModel::setVcsCall(bool on)
{
    m_list->setIsVcsCall(on);
}

void CallMembersSortProxyModel::setVcsMembers(const QVariantList &members)
{
    QList<VcsMemberInfo> list;
    for (const QVariant &member : members)
        list.append(CallMembersListModel::MemberFromVariant(member));
    m_list->setVcsMembers(list);
}

bool CallMembersSortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return m_list->contactAt(sourceRow) != nullptr;
}

bool CallMembersSortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (!left.isValid() || !right.isValid())
        return false;
    using Role = CallMembersListModel::Role;
    if (m_list->isVcsCall()) {
        const auto &found = m_list->directory().profileContact;
        if (const auto own = found ? found() : nullptr) {
            const QString leftId = left.data(Role::ContactIdRole).toString();
            const QString rightId = right.data(Role::ContactIdRole).toString();
            // False when both sides are the user's contact, since a row must not sort before
            // itself.
            if (!leftId.isEmpty() && own->GetId() == leftId)
                return rightId != leftId;
            if (!rightId.isEmpty() && own->GetId() == rightId)
                return false;
        }
        const bool leftOnline = left.data(Role::IsOnlineRole).toBool();
        // When just one of the two is present, that one goes first; otherwise the names decide.
        if (leftOnline != right.data(Role::IsOnlineRole).toBool())
            return leftOnline;
    }
    // Compares the displayed names by character code, so "Z" comes before "a", and a contact
    // without a name sorts by its number.
    return left.data(Role::NameRole).toString() < right.data(Role::NameRole).toString();
}

CallMembersDirectory CallMembersSortProxyModel::DirectoryOf(ModelContext *context)
{
    CallMembersDirectory directory;
    // Needs no context, so guests of a meeting get rows even when there is no address book to ask.
    directory.newContact = [] { return ks::addressbook::Contact::Create(); };
    if (!context)
        return directory;
    // The callbacks can outlive the context. Once it is destroyed the pointer is null, and the
    // employee and profile look-ups return null. The address book is fetched on each call, so one
    // that becomes available later is found.
    const QPointer<ModelContext> held(context);
    directory.employee = [held](const QString &id) -> ks::addressbook::IContactPtr {
        auto *book = held ? held->addressBook() : nullptr;
        const auto employees = book ? book->GetEmployeeAddressBook() : nullptr;
        return employees ? employees->GetContact(id) : nullptr;
    };
    directory.profileContact = [held]() -> ks::addressbook::IContactPtr {
        auto *book = held ? held->addressBook() : nullptr;
        return book ? book->GetProfileContact() : nullptr;
    };
    directory.contactsOfNumbers = [held](const QStringList &numbers) {
        return ks::addressbook::FindContactsByNumber(numbers, held ? held->addressBook() : nullptr);
    };
    return directory;
}

void CallMembersSortProxyModel::attachContext(ModelContext *context)
{
    // Also resolves the members or numbers that QML set before the context was known.
    setDirectory(DirectoryOf(context));
}

} // namespace Models
