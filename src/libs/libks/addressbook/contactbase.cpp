/*
 * Holds a contact's data in one record and gives default answers that subclasses can override.
 * Field and number setters go through shared helpers that check whether edits are kept, change the
 * record, and then announce it with contactDataUpdated followed by contactUpdated. When edits are
 * ignored, these helpers still return true and change nothing. Copying and comparing use the
 * getters, not the record, so they also work with contacts that take their data from elsewhere.
 */
#include "libks/addressbook/contactbase.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtCore/QUuid>

#include "common/logger/logger.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contact.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/contactnumber.h"

KS_LOG_CATEGORY("libks.addressbook");

namespace ks::addressbook {

namespace {

// An empty path and an unreadable file both give a null image, so callers need only one test.
QImage LoadImage(const QString &path)
{
    return path.isEmpty() ? QImage() : QImage(path);
}

// Makes a new number object for each source entry, so a later change to a number in one contact
// does not show in the other. The two member pointers choose the kind of number, and calls through
// them still reach a subclass's override.
void CopyNumbers(const IContactNumberList &from, const IContact &maker,
    IContactNumberPtr (IContact::*create)() const, IContact &to,
    bool (IContact::*add)(const IContactNumberPtr &))
{
    for (const auto &source : from) {
        const IContactNumberPtr number = (maker.*create)();
        // A maker may refuse a kind of number by returning null, as a conference room does for SIP
        // ids; such entries are left out.
        if (!number)
            continue;
        number->SetType(source->GetType());
        number->SetNumber(source->GetNumber());
        (to.*add)(number);
    }
}

} // namespace

ContactBase::ContactBase(Edits edits, QObject *parent)
    : ContactBase(edits, Identity::Own, parent)
{
}

ContactBase::ContactBase(Edits edits, Identity identity, QObject *parent)
    : IContact(parent)
    , m_edits(edits)
{
    // With FromSource the id and colour keep the record's defaults, and no id is generated.
    if (identity == Identity::FromSource)
        return;
    // Written straight into the record, because SetId() would do nothing on a contact that ignores
    // edits.
    m_record.id = QUuid::createUuid().toString(QUuid::WithBraces);
    m_record.avatarColor = GetRandomAvatarColor();
}

ContactBase::~ContactBase() = default;

IContactPtr ContactBase::Clone() const
{
    // The copy is a plain Contact whatever the class of the source, so it accepts edits even if
    // the source ignores them. It carries the same id as the source.
    auto *clone = new Contact;
    clone->SetId(GetId());
    clone->SetType(GetType());
    clone->SetAvatarPath(GetAvatarPath());
    clone->SetAvatarColor(GetAvatarColor());
    // The source acts as the maker, so it decides which number objects the copy receives.
    CopyData(*this, *clone, *this);
    return IContactPtr(clone);
}

// Leaves out id, type, status, avatar path and avatar colour, so an assignment does not change who
// the target is; Clone() copies all of these but the status itself. The two contacts must be
// different objects, because the target's numbers are cleared before the source's are read.
void ContactBase::CopyData(const IContact &from, IContact &to, const IContact &maker)
{
    to.SetName(from.GetName());
    to.SetJobTitle(from.GetJobTitle());
    to.SetDepartment(from.GetDepartment());
    to.SetCompany(from.GetCompany());
    to.SetFavorite(from.IsFavorite());
    to.SetFavoriteValue(from.GetFavoriteValue());
    // Cleared first so that the source's numbers replace the target's instead of being added to
    // them.
    to.ClearPhoneNumbers();
    CopyNumbers(
        from.GetPhoneNumbers(), maker, &IContact::CreatePhoneNumber, to, &IContact::AddPhoneNumber);
    to.ClearSipIds();
    CopyNumbers(from.GetSipIds(), maker, &IContact::CreateSipId, to, &IContact::AddSipId);
    to.ClearEMails();
    CopyNumbers(from.GetEMails(), maker, &IContact::CreateEMail, to, &IContact::AddEMail);
    to.SetBirthday(from.GetBirthday());
    to.SetNote(from.GetNote());
    to.SetSite(from.GetSite());
}

int ContactBase::GetType() const
{
    return m_record.type;
}

void ContactBase::SetType(int type)
{
    // The type changes without any signal, unlike the fields set through SetValue().
    if (m_edits == Edits::Kept)
        m_record.type = type;
}

bool ContactBase::IsEditable() const
{
    return m_edits == Edits::Kept;
}

bool ContactBase::IsRemovable() const
{
    return IsEditable();
}

bool ContactBase::IsChatAvailable() const
{
    return false;
}

bool ContactBase::IsValid() const
{
    return true;
}

bool ContactBase::IsValid(const IContactPtr &) const
{
    return true;
}

void ContactBase::NotifyDataChanged()
{
    // The order matters: subclasses clear kept values on contactDataUpdated, so contactUpdated
    // must come second for its listeners to read fresh data.
    emit contactDataUpdated();
    emit contactUpdated();
}

bool ContactBase::SetText(QString &field, const QString &value)
{
    return SetValue(field, value);
}

template<typename T>
bool ContactBase::SetValue(T &field, const T &value)
{
    // An ignored edit and an unchanged value both count as success and stay silent: setting the
    // same new name twice sends the two signals once.
    if (m_edits == Edits::Ignored || field == value)
        return true;
    field = value;
    NotifyDataChanged();
    return true;
}

bool ContactBase::SetId(const QString &id)
{
    return SetText(m_record.id, id);
}

QString ContactBase::GetId() const
{
    return m_record.id;
}

QString ContactBase::GetTitle() const
{
    const QString name = GetName();
    if (!name.isEmpty())
        return name;
    // Without a name, the first phone number, SIP id or e-mail is tried in that order. Only the
    // head of each list counts: if the first phone number is empty, the SIP ids are next even when
    // a second phone number is filled in. Company and then job title are the last resort.
    for (const auto &list : { GetPhoneNumbers(), GetSipIds(), GetEMails() }) {
        if (!list.isEmpty() && !list.constFirst()->GetNumber().isEmpty())
            return list.constFirst()->GetNumber();
    }
    const QString company = GetCompany();
    return !company.isEmpty() ? company : GetJobTitle();
}

bool ContactBase::SetName(const QString &name)
{
    return SetText(m_record.name, name);
}

QString ContactBase::GetName() const
{
    return m_record.name;
}

bool ContactBase::SetAvatarPath(const QString &path)
{
    // Unlike the other text setters, this returns false when edits are ignored, so the caller can
    // tell that the picture was not taken.
    return m_edits == Edits::Kept && SetText(m_record.avatarPath, path);
}

QString ContactBase::GetAvatarPath() const
{
    return m_record.avatarPath;
}

QImage ContactBase::GetAvatar(bool) const
{
    const QImage image = LoadImage(GetAvatarPath());
    // A missing path and a file that cannot be read both end in a picture made from the initials.
    return image.isNull() ? CreateInitialsAvatar(GetName(), GetAvatarColor()) : image;
}

bool ContactBase::IsAvatarEmpty() const
{
    const QString path = GetAvatarPath();
    // The cheap tests come first, so the file is decoded only when it exists. A file that is not a
    // readable image counts as no avatar.
    return path.isEmpty() || !QFileInfo::exists(path) || LoadImage(path).isNull();
}

bool ContactBase::SetBirthday(const QDate &birthday)
{
    return SetValue(m_record.birthday, birthday);
}

QDate ContactBase::GetBirthday() const
{
    return m_record.birthday;
}

bool ContactBase::SetJobTitle(const QString &jobTitle)
{
    return SetText(m_record.jobTitle, jobTitle);
}

QString ContactBase::GetJobTitle() const
{
    return m_record.jobTitle;
}

bool ContactBase::SetCompany(const QString &company)
{
    return SetText(m_record.company, company);
}

QString ContactBase::GetCompany() const
{
    return m_record.company;
}

bool ContactBase::SetSite(const QString &site)
{
    return SetText(m_record.site, site);
}

QString ContactBase::GetSite() const
{
    return m_record.site;
}

bool ContactBase::SetNote(const QString &note)
{
    return SetText(m_record.note, note);
}

QString ContactBase::GetNote() const
{
    return m_record.note;
}

bool ContactBase::IsFavorite() const
{
    return m_record.favorite;
}

bool ContactBase::SetFavorite(bool favorite)
{
    return SetValue(m_record.favorite, favorite);
}

int ContactBase::GetFavoriteValue() const
{
    return m_record.favoriteValue;
}

// The store's own value: kept apart from the flag and announced by nobody.
bool ContactBase::SetFavoriteValue(int value)
{
    if (m_edits == Edits::Kept)
        m_record.favoriteValue = value;
    return true;
}

QColor ContactBase::GetAvatarColor() const
{
    return m_record.avatarColor;
}

bool ContactBase::SetAvatarColor(const QColor &color)
{
    return SetValue(m_record.avatarColor, color);
}

bool ContactBase::SetDepartment(const QString &department)
{
    return SetText(m_record.department, department);
}

QString ContactBase::GetDepartment() const
{
    return m_record.department;
}

QString ContactBase::GetInternalNumber() const
{
    // Goes through the overridable getter, so a subclass that supplies the number object gets this
    // text version with it.
    const IContactNumberPtr number = GetInternalContactNumber();
    return number ? number->GetNumber() : QString();
}

IContactNumberPtr ContactBase::GetInternalContactNumber() const
{
    return {};
}

QString ContactBase::GetOutgoingNumber() const
{
    return {};
}

int ContactBase::GetStatus() const
{
    return m_record.status;
}

void ContactBase::SetStatus(int status)
{
    if (m_edits == Edits::Kept)
        m_record.status = status;
}

QDateTime ContactBase::GetLastSeen() const
{
    return {};
}

IContactNumberPtr ContactBase::CreateAccountNumber() const
{
    return {};
}

IContactNumberPtr ContactBase::GetAccountContactNumber() const
{
    return {};
}

QString ContactBase::GetAccount() const
{
    // Works like GetInternalNumber(): overriding GetAccountContactNumber() is enough. A conference
    // room's id rests on this.
    const IContactNumberPtr number = GetAccountContactNumber();
    return number ? number->GetNumber() : QString();
}

bool ContactBase::AddNumber(
    IContactNumberList &list, const IContactNumberPtr &number, const char *what)
{
    // Checked before the null test, so a contact that ignores edits returns true even for a null
    // number and logs nothing.
    if (m_edits == Edits::Ignored)
        return true;
    if (!number) {
        LOG_WARN() << what;
        return false;
    }
    // Duplicates are not looked for: adding the same number twice gives two entries and two rounds
    // of signals.
    list.append(number);
    NotifyDataChanged();
    return true;
}

bool ContactBase::RemoveNumberAt(IContactNumberList &list, int index)
{
    if (m_edits == Edits::Ignored)
        return true;
    // Valid indexes run from 0 to size minus 1: with two numbers, index 2 returns false and sends
    // no signal.
    if (index < 0 || index >= list.size())
        return false;
    list.removeAt(index);
    NotifyDataChanged();
    return true;
}

bool ContactBase::RemoveNumber(IContactNumberList &list, const IContactNumberPtr &number)
{
    if (m_edits == Edits::Ignored)
        return true;
    // Shared pointers are compared by the object they point to, not by its text. An equal number
    // in another object is not found, and only the first match is removed.
    const auto found = std::find(list.begin(), list.end(), number);
    if (!number || found == list.end())
        return false;
    list.erase(found);
    NotifyDataChanged();
    return true;
}

void ContactBase::ClearNumbers(IContactNumberList &list)
{
    // An already empty list stays silent, so clearing a blank contact announces nothing.
    if (m_edits == Edits::Ignored || list.isEmpty())
        return;
    list.clear();
    NotifyDataChanged();
}

IContactNumberPtr ContactBase::CreatePhoneNumber() const
{
    // The new number is empty and not yet part of the contact; the caller fills it in and passes
    // it to AddPhoneNumber().
    return CreateContactNumber({}, NumberType::Unknown);
}

bool ContactBase::AddPhoneNumber(const IContactNumberPtr &number)
{
    return AddNumber(m_record.phoneNumbers, number, "Null phone number pointer");
}

bool ContactBase::RemovePhoneNumber(int index)
{
    return RemoveNumberAt(m_record.phoneNumbers, index);
}

bool ContactBase::RemovePhoneNumber(const IContactNumberPtr &number)
{
    return RemoveNumber(m_record.phoneNumbers, number);
}

IContactNumberList ContactBase::GetPhoneNumbers() const
{
    return m_record.phoneNumbers;
}

void ContactBase::ClearPhoneNumbers()
{
    ClearNumbers(m_record.phoneNumbers);
}

IContactNumberPtr ContactBase::CreateSipId() const
{
    return CreateContactNumber({}, NumberType::Unknown);
}

bool ContactBase::AddSipId(const IContactNumberPtr &number)
{
    return AddNumber(m_record.sipIds, number, "Null sip id pointer");
}

bool ContactBase::RemoveSipId(int index)
{
    return RemoveNumberAt(m_record.sipIds, index);
}

bool ContactBase::RemoveSipId(const IContactNumberPtr &number)
{
    return RemoveNumber(m_record.sipIds, number);
}

IContactNumberList ContactBase::GetSipIds() const
{
    return m_record.sipIds;
}

void ContactBase::ClearSipIds()
{
    ClearNumbers(m_record.sipIds);
}

IContactNumberList ContactBase::GetExtraNumbers() const
{
    // No extra numbers at this level, so the list is empty unless a subclass overrides this.
    return {};
}

IContactNumberPtr ContactBase::CreateEMail() const
{
    return CreateContactNumber({}, NumberType::Unknown);
}

bool ContactBase::AddEMail(const IContactNumberPtr &number)
{
    return AddNumber(m_record.emails, number, "Null email pointer");
}

bool ContactBase::RemoveEMail(int index)
{
    return RemoveNumberAt(m_record.emails, index);
}

bool ContactBase::RemoveEMail(const IContactNumberPtr &number)
{
    return RemoveNumber(m_record.emails, number);
}

IContactNumberList ContactBase::GetEMails() const
{
    return m_record.emails;
}

void ContactBase::ClearEMails()
{
    ClearNumbers(m_record.emails);
}

bool ContactBase::operator==(const IContact &other) const
{
    if (&other == this)
        return true;
    // Pictures are compared by content, which may load or draw both of them; a difference ends the
    // comparison there. Id, type and status are not looked at, so contacts with different ids can
    // be equal.
    return GetAvatar(false) == other.GetAvatar(false) && HasSameDetails(other) &&
        AreNumbersEqual(GetEMails(), other.GetEMails());
}

bool ContactBase::HasSameDetails(const IContact &other) const
{
    // The favourite flag counts but the store's favourite value does not. Plain fields come before
    // the number lists, so an early difference spares the list comparisons.
    return GetName() == other.GetName() && GetJobTitle() == other.GetJobTitle() &&
        GetDepartment() == other.GetDepartment() && GetCompany() == other.GetCompany() &&
        GetBirthday() == other.GetBirthday() && GetNote() == other.GetNote() &&
        GetSite() == other.GetSite() && IsFavorite() == other.IsFavorite() &&
        AreNumbersEqual(GetPhoneNumbers(), other.GetPhoneNumbers()) &&
        AreNumbersEqual(GetSipIds(), other.GetSipIds());
}

IContact &ContactBase::operator=(const IContact &other)
{
    // Equal contacts return without a signal. Self-assignment must not get past this point, since
    // CopyData() would clear the numbers before reading them.
    if (&other == this || *this == other)
        return *this;
    {
        // Each setter below would announce its own change: a new name, company and note alone
        // would send six signals. The blocker holds them back so that one set follows at the end.
        const QSignalBlocker blocker(this);
        // Set here because CopyData() leaves the avatar out. The target keeps its own id, type and
        // avatar colour.
        SetAvatarPath(other.GetAvatarPath());
        CopyData(other, *this, *this);
    }
    // Sent by hand once the blocker is gone. contactDataUpdated still comes before contactUpdated,
    // as in NotifyDataChanged(), so that kept values are cleared in time.
    emit contactAvatarUpdated();
    emit contactDataUpdated();
    emit contactUpdated();
    return *this;
}

// There is no store at this level, so neither this nor Remove() touches the record or sends a
// signal.
void ContactBase::Save() { }

void ContactBase::Remove() { }

} // namespace ks::addressbook
