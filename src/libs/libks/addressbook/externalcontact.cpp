/*
 * Presents one directory record as a contact, reading from and writing to the record in m_record.
 * Save and Remove hand that record to the provider, whose signals are matched by record identifier
 * and passed on as the contact's own. When the provider brings another object for the same record,
 * Adopt swaps it in and announces the change. Phones, emails and the title are built on demand and
 * cached, so code that changes them has to clear or rewrite the matching cache.
 */
#include "libks/addressbook/externalcontact.h"

#include <QtCore/QSignalBlocker>

#include "common/logger/logger.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/externalemailnumber.h"
#include "libks/addressbook/externalphonenumber.h"
#include "libks/addressbook/iexternaladdressbook.h"
#include "vpbx/addressbook/iemail.h"
#include "vpbx/addressbook/iphone.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

namespace {

// Saving and removal go to the virtual PBX, and log apart from the address book.
const char *const kExternalContactLogCategory = "libks.externalcontact";

// Keys of the user data that carries record fields along with a number. The getters write them and
// the setters read them back, so both sides must use the same keys or the identifier, extension
// and default mark are lost on the way.
const QString kDefault = QStringLiteral("is_default");
const QString kExtension = QStringLiteral("extension");
const QString kPhoneId = QStringLiteral("phone_id");
const QString kEmailId = QStringLiteral("email_id");

// The directory's phone kinds: 0 home, 1 mobile, 2 SIP, 3 Skype, 4 other, 5 fax.
NumberType TypeFromRecord(int type)
{
    // Kind 4 needs no case, as the default covers it. An unlisted kind also reads as Other, so a 7
    // would be written back as 4.
    switch (type) {
    case 0:
        return NumberType::Home;
    case 1:
        return NumberType::Mobile;
    case 2:
        return NumberType::Sip;
    case 3:
        return NumberType::Skype;
    case 5:
        return NumberType::Fax;
    default:
        return NumberType::Other;
    }
}

int TypeToRecord(int type)
{
    // The reverse of TypeFromRecord. Types without a kind of their own, such as Unknown, are
    // written as 4.
    switch (NumberType(type)) {
    case NumberType::Home:
        return 0;
    case NumberType::Mobile:
        return 1;
    case NumberType::Sip:
        return 2;
    case NumberType::Skype:
        return 3;
    case NumberType::Fax:
        return 5;
    default:
        return 4;
    }
}

QString Cut(const QString &text, int limit)
{
    // Trimmed before cutting, so outer spaces do not use up the limit: "  Anna" cut to 3 gives
    // "Ann". The cut itself may leave a space at the end, as "ab cd" cut to 3 gives "ab ".
    return text.trimmed().left(limit);
}

bool SameNumbers(const IContactNumberList &a, const IContactNumberList &b)
{
    // Compares position by position: the same numbers in another order count as different, while
    // comments and user data are not looked at.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i)->GetType() != b.at(i)->GetType() ||
            a.at(i)->GetNumber() != b.at(i)->GetNumber())
            return false;
    }
    return true;
}

} // namespace

ExternalContact::ExternalContact(const vpbx::IContactPtr &record,
    const QSharedPointer<vpbx::IAddressBookProvider> &provider, IExternalAddressBook *book)
    : ContactBase(Edits::Ignored)
    , m_record(record)
    , m_provider(provider)
    , m_book(book)
{
    if (m_provider) {
        auto *p = m_provider.data();
        using P = vpbx::IAddressBookProvider;
        // Each contact hears the provider's signals for all records, so every handler first checks
        // that the record is its own.
        connect(p, &P::contactUpdateFailed, this,
            [this](const vpbx::IContactPtr &ext, int code, const QString &text) {
                if (IsOwnRecord(ext))
                    emit contactUpdateFailed(code, text);
            });
        connect(
            p, &P::contactAdded, this, [this](const vpbx::IContactPtr &ext, const QString &oldId) {
                // Matched by the old identifier, which the record held here must still carry at
                // this point.
                if (oldId != GetRecordId())
                    return;
                // Adopted before idChanged goes out, so the book already reads the new identifier
                // when it files the contact anew.
                if (ext && ext != m_record)
                    Adopt(ext);
                emit idChanged(oldId);
            });
        connect(p, &P::contactAddFailed, this,
            [this](const vpbx::IContactPtr &ext, int code, const QString &text) {
                if (IsOwnRecord(ext))
                    emit contactAddFailed(code, text);
            });
        connect(p, &P::contactDeleted, this, [this](const vpbx::IContactPtr &ext) {
            if (IsOwnRecord(ext))
                emit contactRemoved();
        });
        connect(p, &P::contactDeleteFailed, this, [this](const vpbx::IContactPtr &ext) {
            if (IsOwnRecord(ext))
                emit contactRemoveFailed();
        });
        connect(p, &P::contactsChanged, this, [this] {
            const vpbx::IContactPtr newer = m_provider->FindContact(GetRecordId());
            // If the provider still holds the same object, nothing is swapped and no signal is
            // sent.
            if (newer && newer != m_record)
                Adopt(newer);
        });
        connect(p, &P::contactsByPhones, this, [this](const vpbx::PhoneContactsMap &map) {
            for (const auto &records : map) {
                for (const auto &ext : records) {
                    if (ext && ext != m_record && IsOwnRecord(ext))
                        Adopt(ext);
                }
            }
        });
    }
    // Whoever emits contactDataUpdated also drops the caches, so the next read goes back to the
    // record.
    connect(this, &IContact::contactDataUpdated, this, &ExternalContact::OnContactDataUpdated);
}

ExternalContact::~ExternalContact() = default;

vpbx::IContactPtr ExternalContact::GetRecord() const
{
    return m_record;
}

QString ExternalContact::GetRecordId() const
{
    return m_record ? m_record->GetId() : QString();
}

bool ExternalContact::IsOwnRecord(const vpbx::IContactPtr &record) const
{
    // Compared by identifier and not by pointer, as the provider may hand out another object for
    // the same record. Two missing records do not match.
    return record && m_record && record->GetId() == m_record->GetId();
}

void ExternalContact::Adopt(const vpbx::IContactPtr &record)
{
    m_record = record;
    // Cleared directly although contactDataUpdated does it too: contactAvatarUpdated goes out
    // earlier, and its listeners would still read the old record's phones and title.
    OnContactDataUpdated();
    NotifyAll();
}

void ExternalContact::NotifyAll()
{
    emit contactAvatarUpdated();
    emit contactDataUpdated();
    emit contactUpdated();
}

void ExternalContact::OnContactDataUpdated()
{
    m_phoneCache.clear();
    m_emailCache.clear();
    m_titleCache.clear();
}

vpbx::IOrganizationPtr ExternalContact::GetOrganization() const
{
    return m_record ? m_record->GetOrganization() : vpbx::IOrganizationPtr();
}

void ExternalContact::SetOrganization(const vpbx::IOrganizationPtr &organization)
{
    if (m_record)
        m_record->SetOrganization(organization);
}

QString ExternalContact::GetDefaultPhone() const
{
    return m_record ? m_record->GetDefaultPhone() : QString();
}

QString ExternalContact::GetSourceKind() const
{
    return m_record ? m_record->GetSourceType() : QString();
}

int ExternalContact::GetType() const
{
    return External;
}

QString ExternalContact::GetTitle() const
{
    if (m_titleCache.isEmpty()) {
        const QString name = GetName();
        // The placeholder appears only in the title. GetName stays empty, so IsValid still tells a
        // nameless contact apart.
        m_titleCache = name.isEmpty() ? tr("Контакт без имени") : name;
    }
    return m_titleCache;
}

QString ExternalContact::GetName() const
{
    return m_record ? m_record->GetName() : QString();
}

bool ExternalContact::SetName(const QString &name)
{
    if (!m_record)
        return false;
    m_record->SetName(Cut(name, 100));
    // The cache takes the name as the record holds it after trimming and cutting. An empty name
    // leaves the cache empty, and GetTitle falls back to the placeholder.
    m_titleCache = m_record->GetName();
    return true;
}

QString ExternalContact::GetJobTitle() const
{
    return m_record ? m_record->GetVozaze() : QString();
}

bool ExternalContact::SetJobTitle(const QString &jobTitle)
{
    if (!m_record)
        return false;
    m_record->SetVozaze(Cut(jobTitle, 50));
    return true;
}

QString ExternalContact::GetCompany() const
{
    const vpbx::IOrganizationPtr organization = GetOrganization();
    return organization ? organization->GetName() : QString();
}

bool ExternalContact::SetCompany(const QString &company)
{
    if (!m_record)
        return false;
    m_record->SetOrganizationName(Cut(company, 128));
    return true;
}

QString ExternalContact::GetSite() const
{
    return m_record ? m_record->GetSite() : QString();
}

bool ExternalContact::SetSite(const QString &site)
{
    if (!m_record)
        return false;
    m_record->SetSite(Cut(site, 255));
    return true;
}

QString ExternalContact::GetNote() const
{
    return m_record ? m_record->GetComment() : QString();
}

bool ExternalContact::SetNote(const QString &note)
{
    if (!m_record)
        return false;
    m_record->SetComment(Cut(note, 1000));
    return true;
}

QDate ExternalContact::GetBirthday() const
{
    return m_record ? m_record->GetBirthday() : QDate();
}

bool ExternalContact::SetBirthday(const QDate &birthday)
{
    if (!m_record)
        return false;
    m_record->SetBirthday(birthday);
    return true;
}

QColor ExternalContact::GetAvatarColor() const
{
    // A new record's identifier may change once it is added, and a colour derived from it would
    // change too, so new contacts get a fixed translucent grey.
    if (m_record && !m_record->IsNew())
        return addressbook::GetAvatarColor(m_record->GetId());
    return QColor(150, 150, 150, 128);
}

bool ExternalContact::IsEditable() const
{
    // Records from other sources stay read-only whatever rights the user has.
    return m_record && m_record->IsVpbxSource() && m_book && m_book->CanEdit();
}

bool ExternalContact::IsRemovable() const
{
    return m_record && m_record->IsVpbxSource() && m_book && m_book->CanDelete();
}

bool ExternalContact::IsValid() const
{
    return !GetName().isEmpty();
}

bool ExternalContact::IsValid(const IContactPtr &contact) const
{
    return contact && !contact->GetName().isEmpty();
}

IContactNumberList ExternalContact::GetPhoneNumbers() const
{
    // The first read fills the cache, and later reads return the same number objects until it is
    // cleared. A record without phones leaves the cache empty and is simply asked again.
    if (!m_record || !m_phoneCache.isEmpty())
        return m_phoneCache;
    for (const auto &phone : m_record->GetPhones()) {
        const IContactNumberPtr number = CreatePhoneNumber();
        number->SetNumber(phone->GetPhone());
        number->SetType(TypeFromRecord(phone->GetType()));
        number->SetComment(phone->GetComment());
        number->SetUserData(QVariantMap { { kDefault, phone->IsDefault() },
            { kExtension, phone->GetExt() }, { kPhoneId, phone->GetId() } });
        m_phoneCache.append(number);
    }
    return m_phoneCache;
}

IContactNumberList ExternalContact::GetEMails() const
{
    if (!m_record || !m_emailCache.isEmpty())
        return m_emailCache;
    for (const auto &email : m_record->GetEmails()) {
        const IContactNumberPtr number = CreateEMail();
        number->SetNumber(email->GetEmail());
        number->SetComment(email->GetComment());
        number->SetUserData(
            QVariantMap { { kDefault, email->IsDefault() }, { kEmailId, email->GetId() } });
        m_emailCache.append(number);
    }
    return m_emailCache;
}

bool ExternalContact::SetPhoneNumbers(const IContactNumberList &numbers)
{
    if (!m_record)
        return false;
    vpbx::PhoneList phones;
    for (const auto &number : numbers) {
        const vpbx::IPhonePtr phone = vpbx::IPhone::CreatePhone();
        // A number without user data gives an empty map, hence no default mark and an empty
        // extension.
        const QVariantMap data = number->GetUserData().toMap();
        phone->SetPhone(number->GetNumber());
        phone->SetType(TypeToRecord(number->GetType()));
        phone->SetComment(number->GetComment());
        phone->SetDefault(data.value(kDefault).toBool());
        phone->SetExt(data.value(kExtension).toString());
        // A number typed in by the user has no id: the service takes it as new.
        if (!data.value(kPhoneId).toString().isEmpty())
            phone->SetId(data.value(kPhoneId).toString());
        phones.append(phone);
    }
    // Dropped rather than filled with the given numbers, so the next read shows what the record
    // has taken.
    m_phoneCache.clear();
    m_record->SetPhones(phones);
    return true;
}

bool ExternalContact::SetEMails(const IContactNumberList &numbers)
{
    if (!m_record)
        return false;
    vpbx::EmailList emails;
    for (const auto &number : numbers) {
        const vpbx::IEmailPtr email = vpbx::IEmail::CreateEmail();
        const QVariantMap data = number->GetUserData().toMap();
        email->SetEmail(number->GetNumber());
        email->SetComment(number->GetComment());
        email->SetDefault(data.value(kDefault).toBool());
        // As with phones, an address read from the record keeps its identifier, and one typed in
        // goes without.
        if (!data.value(kEmailId).toString().isEmpty())
            email->SetId(data.value(kEmailId).toString());
        emails.append(email);
    }
    m_emailCache.clear();
    m_record->SetEmails(emails);
    return true;
}

IContactNumberPtr ExternalContact::CreatePhoneNumber() const
{
    return ExternalPhoneNumber::Create({}, NumberType::Unknown);
}

IContactNumberPtr ExternalContact::CreateEMail() const
{
    return ExternalEMailNumber::Create({});
}

bool ExternalContact::AddPhoneNumber(const IContactNumberPtr &number)
{
    if (!number) {
        LOG_WARN() << "Null phone number pointer";
        return false;
    }
    // The number is appended to a copy of the list; the cache itself changes only through
    // SetPhoneNumbers.
    return SetPhoneNumbers(GetPhoneNumbers() << number);
}

bool ExternalContact::RemovePhoneNumber(int index)
{
    IContactNumberList numbers = GetPhoneNumbers();
    // An index out of range removes nothing, yet the list is written back all the same. The result
    // tells only whether there is a record, not whether a number went.
    if (index >= 0 && index < numbers.size())
        numbers.removeAt(index);
    return SetPhoneNumbers(numbers);
}

bool ExternalContact::RemovePhoneNumber(const IContactNumberPtr &number)
{
    IContactNumberList numbers = GetPhoneNumbers();
    // removeOne compares pointers, so the number must come from the current cache. A copy, or a
    // number read before the last change, is not found and the list stays the same.
    numbers.removeOne(number);
    return SetPhoneNumbers(numbers);
}

void ExternalContact::ClearPhoneNumbers()
{
    SetPhoneNumbers({});
}

bool ExternalContact::AddEMail(const IContactNumberPtr &number)
{
    if (!number) {
        LOG_WARN() << "Null email pointer";
        return false;
    }
    return SetEMails(GetEMails() << number);
}

bool ExternalContact::RemoveEMail(int index)
{
    IContactNumberList numbers = GetEMails();
    if (index >= 0 && index < numbers.size())
        numbers.removeAt(index);
    return SetEMails(numbers);
}

bool ExternalContact::RemoveEMail(const IContactNumberPtr &number)
{
    IContactNumberList numbers = GetEMails();
    // Matches by pointer, as for phones, so the address must come from the latest GetEMails.
    numbers.removeOne(number);
    return SetEMails(numbers);
}

void ExternalContact::ClearEMails()
{
    SetEMails({});
}

IContactPtr ExternalContact::Clone() const
{
    // The clone is a plain Contact with no record or provider behind it, so edits to it reach the
    // directory only when it is assigned back and saved.
    auto *clone = new Contact;
    clone->SetId(GetId());
    clone->SetType(External);
    clone->SetAvatarColor(GetAvatarColor());
    clone->SetName(GetName());
    clone->SetJobTitle(GetJobTitle());
    clone->SetCompany(GetCompany());
    for (const auto &number : GetPhoneNumbers()) {
        // Numbers are copied one by one; sharing the cached objects would let an edit of the clone
        // show in this contact.
        const IContactNumberPtr copy = CreatePhoneNumber();
        *copy = *number;
        clone->AddPhoneNumber(copy);
    }
    for (const auto &number : GetEMails()) {
        const IContactNumberPtr copy = CreateEMail();
        *copy = *number;
        clone->AddEMail(copy);
    }
    clone->SetBirthday(GetBirthday());
    clone->SetNote(GetNote());
    clone->SetSite(GetSite());
    return IContactPtr(clone);
}

IContact &ExternalContact::operator=(const IContact &other)
{
    if (&other == this)
        return *this;
    {
        // Listeners must not see a half-copied contact, so signals stay blocked until all fields
        // are set. The inner scope ends the block before NotifyAll, whose signals would otherwise
        // be lost.
        const QSignalBlocker blocker(this);
        // The usual limits apply here too: a name of 120 characters is stored as its first 100,
        // and the two contacts then compare as different.
        SetName(other.GetName());
        SetJobTitle(other.GetJobTitle());
        SetCompany(other.GetCompany());
        IContactNumberList phones;
        for (const auto &number : other.GetPhoneNumbers()) {
            const IContactNumberPtr copy = CreatePhoneNumber();
            *copy = *number;
            phones.append(copy);
        }
        SetPhoneNumbers(phones);
        IContactNumberList emails;
        for (const auto &number : other.GetEMails()) {
            const IContactNumberPtr copy = CreateEMail();
            *copy = *number;
            emails.append(copy);
        }
        SetEMails(emails);
        SetBirthday(other.GetBirthday());
        SetNote(other.GetNote());
        SetSite(other.GetSite());
    }
    // The setters cleared the caches, but reads during the copying may have filled them again, so
    // they are dropped once more before listeners look.
    OnContactDataUpdated();
    NotifyAll();
    return *this;
}

bool ExternalContact::operator==(const IContact &other) const
{
    // Compares what the user can edit, not identifiers, types or sources: two separate records
    // with the same data are equal.
    return GetName() == other.GetName() && GetJobTitle() == other.GetJobTitle() &&
        GetCompany() == other.GetCompany() && GetBirthday() == other.GetBirthday() &&
        GetNote() == other.GetNote() && GetSite() == other.GetSite() &&
        SameNumbers(GetPhoneNumbers(), other.GetPhoneNumbers()) &&
        SameNumbers(GetEMails(), other.GetEMails());
}

bool ExternalContact::CheckCanSend() const
{
    if (!m_record) {
        KS_LOG_TO(kExternalContactLogCategory, ::common::logger::Warning)
            << "Contact doesn't contain pointer to VPBX contact";
        return false;
    }
    if (!m_provider) {
        KS_LOG_TO(kExternalContactLogCategory, ::common::logger::Warning)
            << "No VPBX addressbook provider is specified";
        return false;
    }
    return true;
}

void ExternalContact::Save()
{
    if (!CheckCanSend())
        return;
    // A new record is added and a stored one updated. The outcome comes back through the handlers
    // set up in the constructor, as idChanged or one of the failure signals.
    if (m_record->IsNew())
        m_provider->AddContact(m_record);
    else
        m_provider->UpdateContact(m_record);
}

void ExternalContact::Remove()
{
    // Once the request is sent, the contact waits for the provider's contactDeleted or
    // contactDeleteFailed before it tells its own listeners.
    if (!CheckCanSend())
        return;
    // A record the service never stored, or a request that cannot leave, is gone at once.
    if (!m_provider->DeleteContact(m_record))
        emit contactRemoved();
}

// The directory keeps no picture and no SIP ids for its records: both are left empty.
bool ExternalContact::SetAvatarPath(const QString &)
{
    return true;
}

IContactNumberPtr ExternalContact::CreateSipId() const
{
    // Callers get a null pointer and have to test it before use.
    return {};
}

} // namespace ks::addressbook
