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
constexpr int kAddressBookRightChat = 13;

// settings::AddressBookContactType.
constexpr int kSectionEmployee = 0;
constexpr int kSectionPersonal = 1;
constexpr int kSectionConfRoom = 2;
constexpr int kSectionFavorite = 3;
constexpr int kSectionExternal = 4;
constexpr int kSectionUnknown = 5;

// A directory reply this soon without a server time says nothing about the network.
constexpr qint64 kAddressBookInstantReplyMs = 10;

constexpr int kAddressBookInnerNumberType = 7;

QString tr(const char *text)
{
    return QCoreApplication::translate("AddressBookModel", text);
}

QString numberTypeCaption(int type)
{
    static const char *const captions[] = { "городской", "рабочий", "мобильный", "основной",
        "дом. факс", "раб. факс", "факс", "внутренний", "SIP", "skype", "другой", "e-mail" };
    return type >= 0 && type < int(std::size(captions)) ? tr(captions[type]) : QString();
}

QString capitalised(QString text)
{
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
    if (first.isEmpty())
        return second;
    return second.isEmpty() ? first : first + QStringLiteral(", ") + second;
}

} // namespace

AddressBookModel::AddressBookModel(Sources sources, QObject *parent)
    : AbstractDataModel(parent)
    , m_sources(std::move(sources))
{
    m_busyTimer.setInterval(kBusyTimeoutMs);
    connect(&m_busyTimer, &QTimer::timeout, this, [this] { setBusy(false); });
    connect(this, &AbstractDataModel::busyChanged, this, &AddressBookModel::onBusyChanged);
}

AddressBookModel::~AddressBookModel() = default;

int AddressBookModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_contacts.size() + m_externalContacts.size()) + (m_newContact ? 1 : 0) + 2;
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
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int row = index.row();
    const int rows = rowCount();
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
    if (!contact)
        return {};
    switch (role) {
    case IdentifierRole:
        return contact->GetId();
    case NameRole:
        if (isNew)
            return tr("Новый контакт");
        if (m_sources.ownContactId && contact->GetId() == m_sources.ownContactId())
            return tr("Вы");
        return contact->GetTitle();
    case StatusRole: {
        const int status = contact->GetStatus();
        return status >= 0 && status <= 2 ? status : 4;
    }
    case StatusDescriptionRole:
        return statusDescription(contact);
    case AvatarIdRole: {
        if (isNew)
            return QString::fromLatin1(kNewContactId);
        const QString own = contact->property("avatarId").toString();
        return !own.isEmpty()
            ? own
            : ks::addressbook::GetAvatarImageId(contact->GetAvatarPath(), contact->GetType());
    }
    case InitialsRole:
        return ks::addressbook::GetInitials(contact->GetTitle());
    case NameFilterRole:
        return ks::gui::history::GetSearchVariants(contact->GetTitle().toLower(), m_filter).first;
    case DescriptionFilterRole:
        if (m_filter.isEmpty() || titleMatches(contact))
            return QString();
        return ks::gui::history::MatchesSearchWords(contact, m_filter, false).first;
    case AccountRole:
        return contact->GetAccount();
    case TalkingRole:
        return false;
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
    case PhoneNumbersRole: {
        QJsonArray numbers;
        for (const auto &number : contact->GetPhoneNumbers()) {
            if (number->GetType() == kAddressBookInnerNumberType)
                continue;
            numbers.append(QJsonObject { { "number", number->GetNumber() },
                { "type", capitalised(numberTypeCaption(number->GetType())) },
                { "comment", number->GetComment() } });
        }
        return numbers;
    }
    case EmailsRole: {
        QJsonArray emails;
        for (const auto &email : contact->GetEMails())
            emails.append(QJsonObject {
                { "number", email->GetNumber() }, { "comment", email->GetComment() } });
        return emails;
    }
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
        return isNew ? kSectionUnknown : sectionOf(contact);
    case MenuPhoneNumbersRole: {
        QJsonArray numbers;
        QSet<QString> taken;
        for (const auto &list :
            { contact->GetPhoneNumbers(), contact->GetExtraNumbers(), contact->GetSipIds() }) {
            for (const auto &number : list) {
                const QString text = number->GetNumber();
                const int kind = number->GetNumberKind();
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
    case MenuFaxNumbersRole:
    case MenuHistoryNumbersRole:
        // Filled in by the page's actions once SMS, fax and history are reachable.
        return QJsonArray();
    default:
        return {};
    }
}

QString AddressBookModel::statusDescription(const IContactPtr &contact) const
{
    if (!m_filter.isEmpty() && !titleMatches(contact))
        return ks::gui::history::MatchesSearchWords(contact, m_filter, false).second;
    const QString company = contact->GetCompany();
    const QString department = contact->GetDepartment();
    const QString position = contact->GetJobTitle();
    switch (contact->GetType()) {
    case ks::addressbook::Personal:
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
    return ks::gui::history::GetSearchVariants(contact->GetTitle().toLower(), m_filter).second;
}

int AddressBookModel::sectionOf(const IContactPtr &contact) const
{
    if (!contact)
        return kSectionUnknown;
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
    return m_sources.hasAccessRight && m_sources.hasAccessRight(right);
}

bool AddressBookModel::externalSearchable() const
{
    return m_externalAddressBook && hasRight(kAddressBookRightExternalView) &&
        m_sources.shownExternalSources && !m_sources.shownExternalSources().isEmpty();
}

bool AddressBookModel::canFetchMore(const QModelIndex &parent) const
{
    // One directory request at a time: the busy timer clears the spinner, not the request.
    return !parent.isValid() && externalSearchable() && !m_requestPending &&
        !m_externalAddressBook->IsAllContactsLoaded() && !busy();
}

void AddressBookModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    m_requestPending = true;
    m_requestedSearch = m_filter;
    if (!m_externalContacts.isEmpty())
        m_externalAddressBook->LoadNextPage();
    else
        m_externalAddressBook->ReloadContacts();
    setBusy(true);
}

void AddressBookModel::setAddressBooks(const ks::addressbook::IAddressBookPtr &book,
    const ks::addressbook::IExternalAddressBookPtr &externalBook, bool force)
{
    if (!force && book == m_addressBook && externalBook == m_externalAddressBook)
        return;
    if (m_addressBook)
        disconnect(m_addressBook.data(), nullptr, this, nullptr);
    if (m_externalAddressBook)
        disconnect(m_externalAddressBook.data(), nullptr, this, nullptr);
    m_searchPending = false;
    m_requestPending = false;
    m_addressBook = book;
    m_externalAddressBook = externalBook;

    beginResetModel();
    m_contactRows.clear();
    m_contacts.clear();
    if (book) {
        using Book = ks::addressbook::IAddressBook;
        connect(book.data(), &Book::contactAdded, this, &AddressBookModel::onContactAdded);
        connect(book.data(), &Book::contactRemoved, this, &AddressBookModel::onContactRemoved);
        connect(book.data(), &Book::contactUpdated, this, &AddressBookModel::onContactUpdated);
        connect(book.data(), &Book::contactsAdded, this, &AddressBookModel::onContactsAdded);
        connect(book.data(), &Book::contactsRemoved, this, &AddressBookModel::onContactsRemoved);
        for (const IContactPtr &contact : book->GetContacts()) {
            if (!contact || m_contactRows.contains(contact->GetId()))
                continue;
            m_contactRows.insert(contact->GetId(), int(m_contacts.size()));
            m_contacts.append(contact);
        }
    }
    m_externalContacts.clear();
    if (externalBook) {
        using External = ks::addressbook::IExternalAddressBook;
        connect(externalBook.data(), &External::contactsChanged, this,
            &AddressBookModel::onExternalContactsChanged);
        connect(externalBook.data(), &External::sourcesChanged, this,
            &AddressBookModel::externalSourcesChanged);
        connect(externalBook.data(), &External::contactsRequestError, this,
            &AddressBookModel::onExternalRequestFailed);
        connect(externalBook.data(), &ks::addressbook::IAddressBook::contactAddFailed, this,
            [this](const IContactPtr &contact) { emit externalContactAddFailed(contact); });
        connect(externalBook.data(), &ks::addressbook::IAddressBook::stopCreateContact, this,
            &AddressBookModel::externalContactAdded);
        connect(externalBook.data(), &External::getContactsRequestNetworkTime, this,
            [this](qlonglong time) { m_networkTime = time; });
        m_externalContacts = externalBook->GetContacts();
    }
    endResetModel();
}

QStringList AddressBookModel::externalSources() const
{
    QStringList kinds;
    if (m_externalAddressBook) {
        for (const auto &source : m_externalAddressBook->GetSources(false))
            kinds.append(source.first);
    }
    return kinds;
}

IContactPtr AddressBookModel::contactAt(int row) const
{
    const int own = int(m_contacts.size());
    const int external = int(m_externalContacts.size());
    if (row < 0)
        return {};
    if (row < own)
        return m_contacts.at(row);
    if (row < own + external)
        return m_externalContacts.at(row - own);
    return row == own + external ? m_newContact : IContactPtr();
}

int AddressBookModel::rowOfContact(const IContactPtr &contact) const
{
    if (!contact)
        return -1;
    const int own = int(m_contacts.size());
    if (contact == m_newContact)
        return own + int(m_externalContacts.size());
    const QString id = contact->GetId();
    const auto positionIn = [&id](const IContactList &list) {
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i) && list.at(i)->GetId() == id)
                return i;
        }
        return -1;
    };
    if (contact->GetType() == ks::addressbook::External) {
        const int position = positionIn(m_externalContacts);
        return position < 0 ? -1 : own + position;
    }
    return m_contactRows.value(id, -1);
}

QModelIndex AddressBookModel::rowById(const QString &id) const
{
    for (int row = 0; row < rowCount() - 2; ++row) {
        const IContactPtr contact = contactAt(row);
        if (contact && contact->GetId() == id)
            return index(row, 0);
    }
    return {};
}

void AddressBookModel::emitAllChanged(const QList<int> &roles)
{
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), roles);
}

void AddressBookModel::setFilter(const QString &text, bool force)
{
    if (text == m_filter && !force)
        return;
    m_filter = text;
    emitAllChanged({ NameRole, NameFilterRole, StatusDescriptionRole, DescriptionFilterRole });
    if (!externalSearchable())
        return;
    m_searchPending = true;
    if (!busy() && !m_requestPending)
        onBusyChanged(false);
}

void AddressBookModel::onBusyChanged(bool busy)
{
    if (busy) {
        m_busyTimer.start();
        return;
    }
    // A search waits for the request under way.
    if (!m_searchPending || !externalSearchable() || m_requestPending)
        return;
    m_searchPending = false;
    m_requestPending = true;
    m_requestedSearch = m_filter;
    m_networkTime = -1;
    m_searchClock.start();
    m_externalAddressBook->SearchContacts(m_filter);
    setBusy(true);
}

void AddressBookModel::onExternalRequestFailed()
{
    if (m_sources.showError)
        m_sources.showError(tr("Ошибка загрузки контактов"));
    m_searchPending = false;
    m_requestPending = false;
    m_searchClock.invalidate();
    m_networkTime = -1;
    setBusy(false);
}

void AddressBookModel::onExternalContactsChanged()
{
    if (!m_externalAddressBook)
        return;
    const bool current = !m_requestPending || m_requestedSearch == m_filter;
    m_requestPending = false;
    if (!current) {
        // Typed over: the reply is for an older text; the queued search asks again.
        m_searchPending = true;
        setBusy(false);
        onBusyChanged(false);
        return;
    }

    const int own = int(m_contacts.size());
    const IContactList fresh = m_externalAddressBook->GetContacts();
    const int known = int(m_externalContacts.size());
    bool appended = false;
    if (busy() && known > 0 && fresh.size() >= known) {
        appended = std::equal(m_externalContacts.cbegin(), m_externalContacts.cend(),
            fresh.cbegin(), [](const IContactPtr &a, const IContactPtr &b) { return a == b; });
    }
    if (appended) {
        if (fresh.size() > known) {
            beginInsertRows({}, own + known, own + int(fresh.size()) - 1);
            m_externalContacts = fresh;
            endInsertRows();
        }
    } else {
        if (known > 0) {
            beginRemoveRows({}, own, own + known - 1);
            m_externalContacts.clear();
            endRemoveRows();
        }
        if (!fresh.isEmpty()) {
            beginInsertRows({}, own, own + int(fresh.size()) - 1);
            m_externalContacts = fresh;
            endInsertRows();
        }
    }
    setBusy(false);

    if (m_searchClock.isValid()) {
        const qint64 elapsed = m_searchClock.elapsed();
        if ((elapsed >= kAddressBookInstantReplyMs || m_networkTime >= 1) &&
            m_sources.reportSearchTime)
            m_sources.reportSearchTime(elapsed, m_networkTime);
        m_searchClock.invalidate();
        m_networkTime = -1;
    }
    emit externalContactsChanged();
}

void AddressBookModel::onContactAdded(const IContactPtr &contact)
{
    if (!contact || m_contactRows.contains(contact->GetId()))
        return;
    const int row = int(m_contacts.size());
    beginInsertRows({}, row, row);
    m_contacts.append(contact);
    m_contactRows.insert(contact->GetId(), row);
    endInsertRows();
}

void AddressBookModel::onContactsAdded(const IContactList &contacts)
{
    for (const IContactPtr &contact : contacts)
        onContactAdded(contact);
}

void AddressBookModel::onContactRemoved(const IContactPtr &contact)
{
    if (!contact)
        return;
    const int row = rowOfContact(contact);
    if (row < 0 || row >= m_contacts.size())
        return;
    beginRemoveRows({}, row, row);
    m_contactRows.remove(m_contacts.takeAt(row)->GetId());
    indexRowsFrom(row);
    endRemoveRows();
    if (m_currentContact && m_currentContact->GetId() == contact->GetId())
        m_currentContact.reset();
}

void AddressBookModel::indexRowsFrom(int first)
{
    for (int row = first; row < m_contacts.size(); ++row)
        m_contactRows[m_contacts.at(row)->GetId()] = row;
}

void AddressBookModel::onContactsRemoved(const IContactList &)
{
    setAddressBooks(m_addressBook, m_externalAddressBook, true);
}

void AddressBookModel::onContactUpdated(const IContactPtr &contact)
{
    if (!contact)
        return;
    const int row = rowOfContact(contact);
    if (row < 0 || row >= m_contacts.size())
        return;
    const IContactPtr &listed = m_contacts.at(row);
    const QString picture =
        ks::addressbook::GetAvatarImageId(listed->GetAvatarPath(), listed->GetType());
    // A fresh id on every update makes the page ask for the picture again.
    if (!picture.isEmpty())
        listed->setProperty("avatarId",
            QStringLiteral("%1/%2").arg(picture, QUuid::createUuid().toString(QUuid::Id128)));
    else if (!listed->property("avatarId").toString().isEmpty())
        listed->setProperty("avatarId", QVariant());
    emit dataChanged(index(row, 0), index(row, 0));
}

void AddressBookModel::setCurrentContact(int row)
{
    if (row < 0 || row >= rowCount() - 2)
        return;
    m_currentContact = contactAt(row);
}

bool AddressBookModel::startNewContact(const ks::addressbook::IAddressBookPtr &book)
{
    removeNewContact();
    const IContactPtr contact = book ? book->CreateContact() : IContactPtr();
    if (!contact)
        return false;
    const int row = rowCount() - 2;
    beginInsertRows({}, row, row);
    m_newContact = contact;
    endInsertRows();
    return true;
}

void AddressBookModel::removeNewContact()
{
    if (!m_newContact)
        return;
    const int row = rowCount() - 3;
    beginRemoveRows({}, row, row);
    m_newContact.reset();
    endRemoveRows();
}

void AddressBookModel::clearAll()
{
    removeNewContact();
    setAddressBooks({}, {}, false);
    m_currentContact.reset();
}

void AddressBookModel::clear()
{
    // Only through reset(): the rows go, the books stay bound.
    m_contacts.clear();
    m_contactRows.clear();
    m_externalContacts.clear();
    m_newContact.reset();
    m_currentContact.reset();
}

} // namespace Models
