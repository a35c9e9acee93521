/*
 * Serves the address book to the page as one flat list: the listed contacts, then at most one
 * unsaved contact, then two fixed rows for adding an employee and inviting a colleague. The base
 * class keeps the listed contacts and the filter; data() works out from the row number which of
 * the three ranges is meant and answers by role. Rights, mute flags, conversations and calls come
 * from the callbacks in m_sources, which are tested for being set before they are called here.
 * When such outside state changes, methods like availabilityChanged, callPresenceUpdated and
 * conversationCreated emit dataChanged for the rows and roles concerned.
 */
#include "models/contacts/addressbookmodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QUuid>

#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/gui/history/utils/searchmatching.h"

namespace Models {

using ks::addressbook::IContactList;
using ks::addressbook::IContactPtr;

namespace {

// Access rights of the signed-in user.
constexpr int kAddressBookRightExternalView = 8;
// Gates more than chat: without this right the SMS flag is false and the SMS, fax and history
// menus are empty.
constexpr int kAddressBookRightChat = 13;

// settings::AddressBookContactType.
constexpr int kSectionEmployee = 0;
constexpr int kSectionPersonal = 1;
constexpr int kSectionConfRoom = 2;
// Chosen by sectionOf for favourite personal and employee contacts; their TypeRole still gives the
// section of their kind.
constexpr int kSectionFavorite = 3;
constexpr int kSectionExternal = 4;
// Shared by contacts of other kinds, the unsaved contact and the two fixed rows.
constexpr int kSectionUnknown = 5;

// Matches the position of "внутренний" in the captions of numberTypeCaption.
constexpr int kAddressBookInnerNumberType = 7;

// Serves the free functions here. Inside the class's methods an unqualified tr finds the QObject
// member first.
QString tr(const char *text)
{
    return QCoreApplication::translate("AddressBookModel", text);
}

QString numberTypeCaption(int type)
{
    // The position in this array is the number type, so entries may be neither reordered nor
    // removed. Type 2 gives "мобильный" and type 8 gives "SIP".
    static const char *const captions[] = { "городской", "рабочий", "мобильный", "основной",
        "дом. факс", "раб. факс", "факс", "внутренний", "SIP", "skype", "другой", "e-mail" };
    // The valid types are 0 to 11; a negative type or one from 12 up gives an empty caption
    // instead of a read past the array.
    return type >= 0 && type < int(std::size(captions)) ? tr(captions[type]) : QString();
}

QString capitalised(QString text)
{
    // An unknown number type arrives here as an empty caption, which has no first character to
    // change.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

} // namespace

int AddressBookModel::typeSection(int kind)
{
    switch (kind) {
    case ks::addressbook::Personal:
        return kSectionPersonal;
    case ks::addressbook::EmployeeContact:
        return kSectionEmployee;
    case ks::addressbook::ConferenceRoom:
        return kSectionConfRoom;
    // This kind has no case in sectionOf, so SectionRole gives kSectionUnknown for it while
    // TypeRole gives kSectionFavorite.
    case 7:
        return kSectionFavorite;
    case ks::addressbook::External:
        return kSectionExternal;
    default:
        return kSectionUnknown;
    }
}

namespace {

QString joinedDetail(const QString &first, const QString &second)
{
    // The comma appears only between two non-empty parts: "Sales" and "Manager" give "Sales,
    // Manager", while "Sales" and an empty text give just "Sales".
    if (first.isEmpty())
        return second;
    return second.isEmpty() ? first : first + QStringLiteral(", ") + second;
}

} // namespace

AddressBookModel::AddressBookModel(Sources sources, QObject *parent)
    : DirectoryContactsModel(false, parent)
    , m_sources(std::move(sources))
{
    // A reset replaces the rows without rowsInserted, so the whole list is gone through again.
    // Conversations already followed are skipped, and an empty list passes -1 as the last row,
    // which makes the loop do nothing.
    connect(this, &QAbstractItemModel::modelReset, this,
        [this] { followConversations(0, listedCount() - 1); });
    connect(this, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex &, int first, int last) { followConversations(first, last); });
    // The loading flag depends on whether any contact is listed, so it has to be worked out again
    // whenever rows come or go.
    for (const auto change :
        { &QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved })
        connect(this, change, this, &AddressBookModel::updateLoading);
    connect(this, &QAbstractItemModel::modelReset, this, &AddressBookModel::updateLoading);
}

void AddressBookModel::setWaitingForBook(bool waiting)
{
    // The flag counts only while the list is empty; once contacts are listed, only the book's own
    // IsLoading can keep the model loading.
    m_waitingForBook = waiting;
    updateLoading();
}

void AddressBookModel::updateLoading()
{
    const ks::addressbook::IAddressBookPtr book = addressBook();
    const bool loading =
        (m_waitingForBook && m_contacts.size() == 0) || (book && book->IsLoading());
    // Row signals can arrive in long series during loading; loadingChanged goes out only when the
    // result really flips.
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void AddressBookModel::bookLoadingChanged()
{
    updateLoading();
}

void AddressBookModel::conversationCreated()
{
    // Goes through the whole list, because the call does not say whose conversation was created.
    // Only contacts whose conversation was not yet followed are announced.
    followConversations(0, listedCount() - 1, true);
}

// Subscribes to the conversations of the rows first to last. A contact without an account or
// without a conversation is passed over and gets another chance when conversationCreated runs.
// With announce set, the newly followed rows also report their mute and conversation roles.
void AddressBookModel::followConversations(int first, int last, bool announce)
{
    if (!m_sources.conversationObject || !m_sources.followConversation)
        return;
    // The bound on listedCount() matters when the unsaved contact is inserted: its row equals
    // listedCount(), so rowsInserted arrives here but the loop leaves that row alone.
    for (int row = std::max(first, 0); row <= last && row < listedCount(); ++row) {
        const IContactPtr contact = listedContactAt(row);
        const QString account = contact ? contact->GetAccount() : QString();
        if (account.isEmpty())
            continue;
        QObject *conversation = m_sources.conversationObject(account);
        if (!conversation || m_followedConversations.contains(conversation))
            continue;
        // The contact's id is stored rather than its row, since rows shift while the conversation
        // lives. Recording the conversation before subscribing keeps a later pass from subscribing
        // twice.
        m_followedConversations.insert(conversation, { account, contact->GetId() });
        m_sources.followConversation(
            conversation, this, [this, conversation] { onConversationChanged(conversation); });
        // By now the pointer serves only as a key. If the entry stayed, a later conversation
        // created at the same address would be taken for one already followed.
        connect(conversation, &QObject::destroyed, this,
            [this, conversation] { m_followedConversations.remove(conversation); });
        // A chat started since the list was filled: the row has a conversation now.
        if (announce)
            emit dataChanged(index(row, 0), index(row, 0), { MutedRole, HasConversationRole });
    }
}

void AddressBookModel::onConversationChanged(QObject *conversation)
{
    const auto followed = m_followedConversations.constFind(conversation);
    if (followed == m_followedConversations.constEnd())
        return;
    // The contact may have moved or left the list since it was followed; if it has no row now,
    // nothing is announced.
    const QModelIndex row = rowById(followed->second);
    if (row.isValid())
        emit dataChanged(row, row, { MutedRole, HasConversationRole });
}

AddressBookModel::~AddressBookModel() = default;

int AddressBookModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // With 3 listed contacts the count is 5, or 6 while an unsaved contact exists. The offsets 2
    // and 3 used elsewhere in this file rest on this sum and must change with it.
    return listedCount() + (m_newContact ? 1 : 0) + 2;
}

QHash<int, QByteArray> AddressBookModel::roleNames() const
{
    return {
        { IdentifierRole, "identifier" },
        { NameRole, "name" },
        { StatusRole, "status" },
        { StatusDescriptionRole, "statusDescription" },
        { AvatarIdRole, "avatarId" },
        { InitialsRole, "initials" },
        { NameFilterRole, "nameFilter" },
        { DescriptionFilterRole, "descriptionFilter" },
        { AccountRole, "account" },
        { TalkingRole, "talking" },
        { PositionRole, "position" },
        { DepartmentRole, "department" },
        { CompanyRole, "company" },
        { TypeRole, "type" },
        { InternalNumberRole, "internalNumber" },
        { SipNumbersRole, "sipNumbers" },
        { PhoneNumbersRole, "phoneNumbers" },
        { EmailsRole, "emails" },
        { OutgoingNumberRole, "outgoingNumber" },
        { FavoriteRole, "favorite" },
        { MutedRole, "muted" },
        { SiteRole, "site" },
        { BirthdayRole, "birthday" },
        { NoteRole, "note" },
        { HasConversationRole, "hasConversation" },
        { ChatAvailableRole, "chatAvailable" },
        { SmsAvailableRole, "smsAvailable" },
        { ContactRole, "contact" },
        { SectionRole, "section" },
        { MenuPhoneNumbersRole, "menuPhoneNumbers" },
        { MenuSmsNumbersRole, "menuSmsNumbers" },
        { MenuFaxNumbersRole, "menuFaxNumbers" },
        { MenuHistoryNumbersRole, "menuHistoryNumbers" },
    };
}

QVariant AddressBookModel::data(const QModelIndex &index, int role) const
{
    // Stops an invalid index, one from another model, one out of range or one with a parent before
    // its row is used.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const int rows = rowCount();
    // With 3 listed contacts and an unsaved one there are 6 rows: 4 adds an employee, 5 invites a
    // colleague, and row 3, which is rows - 3, is the unsaved contact.
    if (row >= rows - 2)
        return promoData(row == rows - 1, role);
    const bool isNew = m_newContact && row == rows - 3;
    return contactData(contactAt(row), role, isNew);
}

QVariant AddressBookModel::promoData(bool invite, int role) const
{
    switch (role) {
    case IdentifierRole:
    case AvatarIdRole:
        return QString::fromLatin1(invite ? kInviteRowId : kAddProfileRowId);
    case NameRole:
        return invite ? tr("Пригласить коллегу") : tr("Добавить сотрудника");
    case StatusRole:
        // The same value that contactData gives for a status outside 0 to 2.
        return 4;
    case TypeRole:
    case SectionRole:
        return kSectionUnknown;
    case TalkingRole:
    case FavoriteRole:
    case MutedRole:
    case HasConversationRole:
    case ChatAvailableRole:
        return false;
    // Text roles answer with an empty string and flags with false, so bindings in the page get a
    // value of the expected type. List roles fall through to an invalid value.
    case StatusDescriptionRole:
    case InitialsRole:
    case NameFilterRole:
    case DescriptionFilterRole:
    case AccountRole:
    case PositionRole:
    case DepartmentRole:
    case CompanyRole:
    case InternalNumberRole:
    case OutgoingNumberRole:
    case SiteRole:
    case BirthdayRole:
    case NoteRole:
        return QString();
    default:
        return {};
    }
}

QVariant AddressBookModel::contactData(const IContactPtr &contact, int role, bool isNew) const
{
    // contactAt can yield null, and every role below dereferences the contact.
    if (!contact)
        return {};
    switch (role) {
    case IdentifierRole:
        return contact->GetId();
    case NameRole:
        // The unsaved contact is tested first, so it shows its fixed caption whatever title it
        // already has.
        if (isNew)
            return tr("Новый контакт");
        if (m_sources.ownContactId && contact->GetId() == m_sources.ownContactId())
            return tr("Вы");
        return contact->GetTitle();
    case StatusRole: {
        const int status = contact->GetStatus();
        // Statuses 0, 1 and 2 pass unchanged; a value such as 3 or -1 becomes 4.
        return status >= 0 && status <= 2 ? status : 4;
    }
    case StatusDescriptionRole:
        return statusDescription(contact);
    case AvatarIdRole: {
        if (isNew)
            return QString::fromLatin1(kNewContactId);
        // bookContactUpdated leaves this property on a contact whose picture may have changed.
        // Without it the id is derived from the avatar path and the contact type.
        const QString own = contact->property("avatarId").toString();
        return !own.isEmpty()
            ? own
            : ks::addressbook::GetAvatarImageId(contact->GetAvatarPath(), contact->GetType());
    }
    case InitialsRole:
        return ks::addressbook::GetInitials(contact->GetTitle());
    case NameFilterRole:
        return ks::gui::history::GetSearchVariants(contact->GetTitle().toLower(), filter()).first;
    case DescriptionFilterRole:
        // When the title itself matches the search, NameFilterRole carries the match, so no second
        // one is offered in the description.
        if (filter().isEmpty() || titleMatches(contact))
            return QString();
        return ks::gui::history::MatchesSearchWords(contact, filter(), false).first;
    case AccountRole:
        return contact->GetAccount();
    case TalkingRole:
        return isTalking(contact);
    case PositionRole:
        return contact->GetJobTitle();
    case DepartmentRole:
        return contact->GetDepartment();
    case CompanyRole:
        return contact->GetCompany();
    case TypeRole:
        return typeSection(contact->GetType());
    case InternalNumberRole:
        return contact->GetInternalNumber();
    case SipNumbersRole: {
        QStringList numbers;
        for (const auto &number : contact->GetSipIds())
            numbers.append(number->GetNumber());
        return numbers;
    }
    case PhoneNumbersRole:
        return phonesObject(contact, numberAvailability());
    case EmailsRole:
        return emailsObject(contact);
    case OutgoingNumberRole:
        return contact->GetOutgoingNumber();
    case FavoriteRole:
        return contact->IsFavorite();
    case MutedRole:
        return m_sources.isMuted && m_sources.isMuted(contact->GetAccount());
    case SiteRole:
        return contact->GetSite();
    case BirthdayRole: {
        const QDate birthday = contact->GetBirthday();
        // An unset birthday gives an empty string; otherwise the text is day, month name in the
        // default locale and year, such as "5 May 1990".
        if (!birthday.isValid())
            return QString();
        return QStringLiteral("%1 %2 %3")
            .arg(birthday.day())
            .arg(QLocale().monthName(birthday.month(), QLocale::LongFormat))
            .arg(birthday.year());
    }
    case NoteRole:
        return contact->GetNote();
    case HasConversationRole:
        return m_sources.hasConversation && m_sources.hasConversation(contact->GetAccount());
    case ChatAvailableRole:
        return hasRight(kAddressBookRightChat) && contact->IsChatAvailable();
    case SmsAvailableRole:
        return hasRight(kAddressBookRightChat);
    case ContactRole:
        return QVariant::fromValue(static_cast<QObject *>(contact.data()));
    case SectionRole:
        // The unsaved contact stays outside the ordinary sections even though its kind is already
        // known.
        return isNew ? kSectionUnknown : sectionOf(contact);
    case MenuPhoneNumbersRole: {
        QJsonArray numbers;
        // A number may stand in several of the three lists. The first accepted occurrence wins and
        // gives the caption, so phone numbers come before extra numbers and SIP ids.
        QSet<QString> taken;
        for (const auto &list :
            { contact->GetPhoneNumbers(), contact->GetExtraNumbers(), contact->GetSipIds() }) {
            for (const auto &number : list) {
                const QString text = number->GetNumber();
                const int kind = number->GetNumberKind();
                // Type 9 is the one captioned "skype". A skipped entry is not added to taken, so
                // the same text can still be accepted from a later entry with a suitable kind and
                // type.
                if (taken.contains(text) || (kind != 1 && kind != 2) || number->GetType() == 9)
                    continue;
                taken.insert(text);
                numbers.append(QJsonObject {
                    { "number", text }, { "type", numberTypeCaption(number->GetType()) } });
            }
        }
        return numbers;
    }
    case MenuSmsNumbersRole:
    case MenuFaxNumbersRole: {
        QJsonArray numbers;
        if (!hasRight(kAddressBookRightChat))
            return numbers;
        const NumberAvailability availability = numberAvailability();
        QSet<QString> taken;
        for (const auto &list :
            { contact->GetPhoneNumbers(), contact->GetExtraNumbers(), contact->GetSipIds() }) {
            for (const auto &number : list) {
                const QString text = number->GetNumber();
                // Stricter than the phone menu: only kind 1 is accepted, while calls also allow
                // kind 2.
                if (taken.contains(text) || number->GetNumberKind() != 1 || number->GetType() == 9)
                    continue;
                // The two menus share the whole loop and differ only in this test, so a number may
                // appear in one and be absent from the other.
                if (!(role == MenuSmsNumbersRole ? availability.sms(text) : availability.fax(text)))
                    continue;
                taken.insert(text);
                numbers.append(QJsonObject {
                    { "number", text }, { "type", numberTypeCaption(number->GetType()) } });
            }
        }
        return numbers;
    }
    case MenuHistoryNumbersRole: {
        QJsonArray numbers;
        if (!hasRight(kAddressBookRightChat) || !m_sources.historyNumbers)
            return numbers;
        // The source decides which numbers are offered and in what order; they are neither
        // filtered nor freed of duplicates here.
        for (const auto &number : m_sources.historyNumbers(contact))
            numbers.append(QJsonObject { { "number", number->GetNumber() },
                { "type", numberTypeCaption(number->GetType()) } });
        return numbers;
    }
    default:
        return {};
    }
}

QJsonArray AddressBookModel::phonesObject(
    const IContactPtr &contact, const NumberAvailability &availability)
{
    QJsonArray numbers;
    for (const auto &number : contact->GetPhoneNumbers()) {
        // The internal number has a role of its own, InternalNumberRole, and is left out of the
        // phone list.
        if (number->GetType() == kAddressBookInnerNumberType)
            continue;
        const QString text = number->GetNumber();
        numbers.append(QJsonObject { { "number", text },
            { "type", capitalised(numberTypeCaption(number->GetType())) },
            { "comment", number->GetComment() }, { "smsAvailable", availability.sms(text) },
            { "faxAvailable", availability.fax(text) } });
    }
    return numbers;
}

NumberAvailability AddressBookModel::numberAvailability() const
{
    // The availability object is built from the callbacks at each request, so the model keeps no
    // copy that could go stale.
    return { m_sources.hasAccessRight, m_sources.hasChatFeature };
}

void AddressBookModel::availabilityChanged()
{
    // These roles are computed from access rights or number availability, which change without any
    // contact changing, so views have to be told to read them again.
    emitAllChanged({ ChatAvailableRole, SmsAvailableRole, PhoneNumbersRole, MenuSmsNumbersRole,
        MenuFaxNumbersRole });
}

QJsonArray AddressBookModel::emailsObject(const IContactPtr &contact)
{
    QJsonArray emails;
    for (const auto &email : contact->GetEMails())
        emails.append(
            QJsonObject { { "number", email->GetNumber() }, { "comment", email->GetComment() } });
    return emails;
}

QString AddressBookModel::statusDescription(const IContactPtr &contact) const
{
    // A search hit outside the title takes precedence over everything else, even over a call in
    // progress, so the user sees why the contact is listed.
    if (!filter().isEmpty() && !titleMatches(contact))
        return ks::gui::history::MatchesSearchWords(contact, filter(), false).second;
    if (isTalking(contact))
        return tr("Разговаривает") + QChar(0x2026);
    const QString company = contact->GetCompany();
    const QString department = contact->GetDepartment();
    const QString position = contact->GetJobTitle();
    switch (contact->GetType()) {
    case ks::addressbook::Personal:
        // Without a company the department and position are joined. With one, the position is
        // preferred and the department only fills in: company A, department B and position C give
        // "A, C", and without C "A, B".
        if (company.isEmpty())
            return department.isEmpty() ? position : joinedDetail(department, position);
        return joinedDetail(company, position.isEmpty() ? department : position);
    case ks::addressbook::EmployeeContact:
    case ks::addressbook::Profile:
        return ks::addressbook::GetLastSeenText(
            contact->GetStatus(), contact->GetLastSeen(), false);
    case ks::addressbook::External:
        return company;
    case 9:
    case 10: {
        // These two kinds show their embedded number, and only when there is none the last-seen
        // text that employees get.
        const QString embedded = ks::addressbook::GetEmbeddedNumber(contact);
        return !embedded.isEmpty()
            ? embedded
            : ks::addressbook::GetLastSeenText(contact->GetStatus(), contact->GetLastSeen(), false);
    }
    default:
        return QString();
    }
}

bool AddressBookModel::titleMatches(const IContactPtr &contact) const
{
    return ks::gui::history::GetSearchVariants(contact->GetTitle().toLower(), filter()).second;
}

int AddressBookModel::sectionOf(const IContactPtr &contact) const
{
    if (!contact)
        return kSectionUnknown;
    // If favourites are not among the shown types, a favourite falls back to the section of its
    // kind: a favourite employee then gives 0 instead of 3.
    const bool favouritesShown =
        m_sources.shownContactTypes && m_sources.shownContactTypes().contains(kSectionFavorite);
    switch (contact->GetType()) {
    case ks::addressbook::Personal:
        return contact->IsFavorite() && favouritesShown ? kSectionFavorite : kSectionPersonal;
    case ks::addressbook::EmployeeContact:
        return contact->IsFavorite() && favouritesShown ? kSectionFavorite : kSectionEmployee;
    case ks::addressbook::External:
        return kSectionExternal;
    default:
        return kSectionUnknown;
    }
}

bool AddressBookModel::hasRight(int right) const
{
    // Without the callback no right is held, so whatever depends on one stays off.
    return m_sources.hasAccessRight && m_sources.hasAccessRight(right);
}

bool AddressBookModel::directoryAllowed() const
{
    return hasRight(kAddressBookRightExternalView);
}

bool AddressBookModel::externalSearchable() const
{
    // Four conditions must hold: a bound directory, the right to view it, a callback for the shown
    // sources and at least one source in its answer.
    return externalAddressBook() && directoryAllowed() && m_sources.shownExternalSources &&
        !m_sources.shownExternalSources().isEmpty();
}

QStringList AddressBookModel::externalSources() const
{
    QStringList kinds;
    if (const auto book = externalAddressBook()) {
        for (const auto &source : book->GetSources(false))
            kinds.append(source.first);
    }
    return kinds;
}

void AddressBookModel::directoryBound(const ks::addressbook::IExternalAddressBookPtr &book)
{
    using External = ks::addressbook::IExternalAddressBook;
    connect(
        book.data(), &External::sourcesChanged, this, &AddressBookModel::externalSourcesChanged);
    connect(book.data(), &ks::addressbook::IAddressBook::contactAddFailed, this,
        [this](const IContactPtr &contact) { emit externalContactAddFailed(contact); });
    connect(book.data(), &ks::addressbook::IAddressBook::stopCreateContact, this,
        &AddressBookModel::externalContactAdded);
}

void AddressBookModel::directorySearchAnswered(qint64 elapsed, qint64 networkTime)
{
    if (m_sources.reportSearchTime)
        m_sources.reportSearchTime(elapsed, networkTime);
}

void AddressBookModel::directoryRequestFailed()
{
    if (m_sources.showError)
        m_sources.showError(tr("Ошибка загрузки контактов"));
}

IContactPtr AddressBookModel::contactAt(int row) const
{
    // The row just past the listed contacts is the unsaved contact, or null when there is none;
    // the two fixed rows have no contact.
    return row == listedCount() ? m_newContact : listedContactAt(row);
}

int AddressBookModel::rowOfContact(const IContactPtr &contact) const
{
    // The null test matters: without an unsaved contact a null argument would equal m_newContact
    // and yield the row of a fixed entry.
    if (contact && contact == m_newContact)
        return listedCount();
    return listedRowOf(contact);
}

QModelIndex AddressBookModel::rowById(const QString &id) const
{
    int row = listedRowOfId(id);
    // Listed contacts are searched first, then the unsaved one. An id found in neither place gives
    // an invalid index, which callers have to test.
    if (row < 0 && m_newContact && m_newContact->GetId() == id)
        row = listedCount();
    return row < 0 ? QModelIndex() : index(row, 0);
}

void AddressBookModel::emitAllChanged(const QList<int> &roles)
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), roles);
}

void AddressBookModel::setFilter(const QString &text, bool force, bool announce)
{
    // When takeFilter declines the text, neither the rows are announced nor the directory is
    // searched.
    if (!takeFilter(text, force))
        return;
    // Switching the announcement off silences only dataChanged; the directory search below still
    // runs.
    if (announce)
        emitAllChanged(filterShownRoles());
    searchDirectory();
}

QList<int> AddressBookModel::filterShownRoles()
{
    // Apart from NameRole, these values are computed from filter(), so a new filter text changes
    // them even for rows that stay in place.
    return { NameRole, NameFilterRole, StatusDescriptionRole, DescriptionFilterRole };
}

void AddressBookModel::setCurrentContact(int row)
{
    // The two fixed rows cannot become current; selecting one leaves the previous contact in
    // place, while the unsaved contact may be selected.
    if (row < 0 || row >= rowCount() - 2)
        return;
    // The old contact is kept alive in a local copy, because its row is announced only after the
    // new contact is set and watched; views then read its call state as it is after the switch.
    const IContactPtr old = m_currentContact;
    m_currentContact = contactAt(row);
    if (m_sources.watchContact)
        m_sources.watchContact(m_currentContact);
    // The contact left behind is no longer followed on calls.
    const int oldRow = old && old != m_currentContact ? rowOfContact(old) : -1;
    if (oldRow >= 0)
        emit dataChanged(index(oldRow), index(oldRow), callShownRoles());
}

void AddressBookModel::callPresenceUpdated(const QString &sipId)
{
    const int rows = listedCount();
    for (int row = 0; row < rows; ++row) {
        const IContactPtr contact = listedContactAt(row);
        // Only favourites and the current contact are considered, so a presence change for another
        // contact causes no update.
        if (!contact || (!contact->IsFavorite() && contact != m_currentContact))
            continue;
        for (const auto &number : contact->GetSipIds()) {
            if (number->GetNumber() == sipId) {
                emit dataChanged(index(row), index(row), callShownRoles());
                // One match is enough; going on could announce the same row again.
                break;
            }
        }
    }
}

QList<int> AddressBookModel::callShownRoles()
{
    // A call changes the status text as well as the talking flag, because statusDescription puts
    // the call before the usual details.
    return { TalkingRole, DescriptionFilterRole, StatusDescriptionRole };
}

bool AddressBookModel::isTalking(const IContactPtr &contact) const
{
    return m_sources.isTalking && m_sources.isTalking(contact);
}

bool AddressBookModel::startNewContact(const ks::addressbook::IAddressBookPtr &book)
{
    // At most one unsaved contact exists. The previous one goes even if the book is null or
    // creates nothing, in which case false is returned and no row is added.
    removeNewContact();
    const IContactPtr contact = book ? book->CreateContact() : IContactPtr();
    if (!contact)
        return false;
    // Taken after the removal above, so the count has no unsaved row: with 3 listed contacts it is
    // 5, and the new row is 3, just before the fixed ones.
    const int row = rowCount() - 2;
    beginInsertRows({}, row, row);
    // rowCount() depends on this pointer, so it may change only between the begin and end calls;
    // otherwise views would see a count that does not fit the announced rows.
    m_newContact = contact;
    endInsertRows();
    return true;
}

void AddressBookModel::removeNewContact()
{
    if (!m_newContact)
        return;
    // The count still includes the unsaved row here: with 3 listed contacts it is 6, and the row
    // to remove is 3.
    const int row = rowCount() - 3;
    beginRemoveRows({}, row, row);
    m_newContact.reset();
    endRemoveRows();
}

void AddressBookModel::clearAll()
{
    // The unsaved row goes first, with its own row signals, while the listed rows it is counted
    // from are still in place.
    removeNewContact();
    setAddressBooks({}, {}, false);
    m_currentContact.reset();
}

void AddressBookModel::clear()
{
    // Only through reset(): the rows go, the books stay bound.
    DirectoryContactsModel::clear();
    m_newContact.reset();
    m_currentContact.reset();
}

void AddressBookModel::bookContactUpdated(int row)
{
    // This reference points into the list, so it is used only before the base class handles the
    // update, which could alter the list.
    const IContactPtr &listed = m_contacts.at(row);
    const QString picture =
        ks::addressbook::GetAvatarImageId(listed->GetAvatarPath(), listed->GetType());
    // A fresh id on every update makes the page ask for the picture again.
    if (!picture.isEmpty())
        listed->setProperty("avatarId",
            QStringLiteral("%1/%2").arg(picture, QUuid::createUuid().toString(QUuid::Id128)));
    else if (!listed->property("avatarId").toString().isEmpty())
        listed->setProperty("avatarId", QVariant());
    // Runs after the avatar id is set or dropped, so anything the base class triggers already
    // reads the new value.
    DirectoryContactsModel::bookContactUpdated(row);
}

void AddressBookModel::bookContactRemoved(const IContactPtr &contact)
{
    // Compares ids rather than pointers, so the selection is also dropped when the book reports
    // the contact through another object.
    if (m_currentContact && m_currentContact->GetId() == contact->GetId())
        m_currentContact.reset();
}

} // namespace Models
