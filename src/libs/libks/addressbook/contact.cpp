#include "libks/addressbook/contact.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSignalBlocker>
#include <QtCore/QUuid>

#include "libks/addressbook/addressbooklogging.h"
#include "libks/addressbook/avatarimages.h"
#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/contactnumber.h"

namespace ks::addressbook {

namespace {

QImage LoadImage(const QString &path)
{
    return path.isEmpty() ? QImage() : QImage(path);
}

void CopyNumbers(const IContactNumberList &from, const IContact &maker,
    IContactNumberPtr (IContact::*create)() const, IContact &to,
    bool (IContact::*add)(const IContactNumberPtr &))
{
    for (const auto &source : from) {
        const IContactNumberPtr number = (maker.*create)();
        if (!number)
            continue;
        number->SetType(source->GetType());
        number->SetNumber(source->GetNumber());
        (to.*add)(number);
    }
}

} // namespace

Contact::Contact(QObject *parent)
    : IContact(parent)
    , m_id(QUuid::createUuid().toString(QUuid::WithBraces))
    , m_avatarColor(GetRandomAvatarColor())
{
}

Contact::~Contact() = default;

IContactPtr Contact::Create()
{
    return IContactPtr(new Contact);
}

IContactPtr Contact::Clone() const
{
    auto *clone = new Contact;
    clone->SetId(GetId());
    clone->SetType(GetType());
    clone->SetAvatarPath(GetAvatarPath());
    clone->SetAvatarColor(GetAvatarColor());
    CopyData(*this, *clone, *this);
    return IContactPtr(clone);
}

void Contact::CopyData(const IContact &from, IContact &to, const IContact &maker)
{
    to.SetName(from.GetName());
    to.SetJobTitle(from.GetJobTitle());
    to.SetDepartment(from.GetDepartment());
    to.SetCompany(from.GetCompany());
    to.SetFavorite(from.IsFavorite());
    to.SetFavoriteValue(from.GetFavoriteValue());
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

int Contact::GetType() const
{
    return m_type;
}

void Contact::SetType(int type)
{
    m_type = type;
}

bool Contact::IsEditable() const
{
    return true;
}

bool Contact::IsRemovable() const
{
    return IsEditable();
}

bool Contact::IsChatAvailable() const
{
    return false;
}

bool Contact::IsValid() const
{
    return true;
}

bool Contact::IsValid(const IContactPtr &) const
{
    return true;
}

bool Contact::SetText(QString &field, const QString &value)
{
    if (field == value)
        return true;
    field = value;
    NotifyDataChanged();
    return true;
}

void Contact::NotifyDataChanged()
{
    emit contactDataUpdated();
    emit contactUpdated();
}

bool Contact::SetId(const QString &id)
{
    return SetText(m_id, id);
}

QString Contact::GetId() const
{
    return m_id;
}

QString Contact::GetTitle() const
{
    if (!m_name.isEmpty())
        return m_name;
    for (const auto *list : { &m_phoneNumbers, &m_sipIds, &m_emails }) {
        if (!list->isEmpty() && !list->constFirst()->GetNumber().isEmpty())
            return list->constFirst()->GetNumber();
    }
    return !m_company.isEmpty() ? m_company : m_jobTitle;
}

bool Contact::SetName(const QString &name)
{
    return SetText(m_name, name);
}

QString Contact::GetName() const
{
    return m_name;
}

bool Contact::SetAvatarPath(const QString &path)
{
    return SetText(m_avatarPath, path);
}

QString Contact::GetAvatarPath() const
{
    return m_avatarPath;
}

QImage Contact::GetAvatar(bool) const
{
    const QImage image = LoadImage(m_avatarPath);
    return image.isNull() ? CreateInitialsAvatar(m_name, m_avatarColor) : image;
}

bool Contact::IsAvatarEmpty() const
{
    return m_avatarPath.isEmpty() || !QFileInfo::exists(m_avatarPath) ||
        LoadImage(m_avatarPath).isNull();
}

bool Contact::SetBirthday(const QDate &birthday)
{
    if (m_birthday != birthday) {
        m_birthday = birthday;
        NotifyDataChanged();
    }
    return true;
}

QDate Contact::GetBirthday() const
{
    return m_birthday;
}

bool Contact::SetJobTitle(const QString &jobTitle)
{
    return SetText(m_jobTitle, jobTitle);
}

QString Contact::GetJobTitle() const
{
    return m_jobTitle;
}

bool Contact::SetCompany(const QString &company)
{
    return SetText(m_company, company);
}

QString Contact::GetCompany() const
{
    return m_company;
}

bool Contact::SetSite(const QString &site)
{
    return SetText(m_site, site);
}

QString Contact::GetSite() const
{
    return m_site;
}

bool Contact::SetNote(const QString &note)
{
    return SetText(m_note, note);
}

QString Contact::GetNote() const
{
    return m_note;
}

bool Contact::IsFavorite() const
{
    return m_favorite;
}

bool Contact::SetFavorite(bool favorite)
{
    if (m_favorite != favorite) {
        m_favorite = favorite;
        NotifyDataChanged();
    }
    return true;
}

int Contact::GetFavoriteValue() const
{
    return m_favoriteValue;
}

bool Contact::SetFavoriteValue(int value)
{
    m_favoriteValue = value;
    return true;
}

QColor Contact::GetAvatarColor() const
{
    return m_avatarColor;
}

bool Contact::SetAvatarColor(const QColor &color)
{
    if (m_avatarColor != color) {
        m_avatarColor = color;
        NotifyDataChanged();
    }
    return true;
}

bool Contact::SetDepartment(const QString &department)
{
    return SetText(m_department, department);
}

QString Contact::GetDepartment() const
{
    return m_department;
}

QString Contact::GetInternalNumber() const
{
    return {};
}

IContactNumberPtr Contact::GetInternalContactNumber() const
{
    return {};
}

QString Contact::GetOutgoingNumber() const
{
    return {};
}

int Contact::GetStatus() const
{
    return m_status;
}

void Contact::SetStatus(int status)
{
    m_status = status;
}

QDateTime Contact::GetLastSeen() const
{
    return {};
}

IContactNumberPtr Contact::CreateAccountNumber() const
{
    return {};
}

IContactNumberPtr Contact::GetAccountContactNumber() const
{
    return {};
}

QString Contact::GetAccount() const
{
    return {};
}

bool Contact::AddNumber(IContactNumberList &list, const IContactNumberPtr &number, const char *what)
{
    if (!number) {
        qCWarning(lcAddressBook) << what;
        return false;
    }
    list.append(number);
    NotifyDataChanged();
    return true;
}

bool Contact::RemoveNumberAt(IContactNumberList &list, int index)
{
    if (index < 0 || index >= list.size())
        return false;
    list.removeAt(index);
    NotifyDataChanged();
    return true;
}

bool Contact::RemoveNumber(IContactNumberList &list, const IContactNumberPtr &number)
{
    const auto found = std::find(list.begin(), list.end(), number);
    if (!number || found == list.end())
        return false;
    list.erase(found);
    NotifyDataChanged();
    return true;
}

void Contact::ClearNumbers(IContactNumberList &list)
{
    if (list.isEmpty())
        return;
    list.clear();
    NotifyDataChanged();
}

IContactNumberPtr Contact::CreatePhoneNumber() const
{
    return CreateContactNumber({}, 12);
}

bool Contact::AddPhoneNumber(const IContactNumberPtr &number)
{
    return AddNumber(m_phoneNumbers, number, "Null phone number pointer");
}

bool Contact::RemovePhoneNumber(int index)
{
    return RemoveNumberAt(m_phoneNumbers, index);
}

bool Contact::RemovePhoneNumber(const IContactNumberPtr &number)
{
    return RemoveNumber(m_phoneNumbers, number);
}

IContactNumberList Contact::GetPhoneNumbers() const
{
    return m_phoneNumbers;
}

void Contact::ClearPhoneNumbers()
{
    ClearNumbers(m_phoneNumbers);
}

IContactNumberPtr Contact::CreateSipId() const
{
    return CreateContactNumber({}, 12);
}

bool Contact::AddSipId(const IContactNumberPtr &number)
{
    return AddNumber(m_sipIds, number, "Null sip id pointer");
}

bool Contact::RemoveSipId(int index)
{
    return RemoveNumberAt(m_sipIds, index);
}

bool Contact::RemoveSipId(const IContactNumberPtr &number)
{
    return RemoveNumber(m_sipIds, number);
}

IContactNumberList Contact::GetSipIds() const
{
    return m_sipIds;
}

void Contact::ClearSipIds()
{
    ClearNumbers(m_sipIds);
}

IContactNumberList Contact::GetExtraNumbers() const
{
    return {};
}

IContactNumberPtr Contact::CreateEMail() const
{
    return CreateContactNumber({}, 12);
}

bool Contact::AddEMail(const IContactNumberPtr &number)
{
    return AddNumber(m_emails, number, "Null email pointer");
}

bool Contact::RemoveEMail(int index)
{
    return RemoveNumberAt(m_emails, index);
}

bool Contact::RemoveEMail(const IContactNumberPtr &number)
{
    return RemoveNumber(m_emails, number);
}

IContactNumberList Contact::GetEMails() const
{
    return m_emails;
}

void Contact::ClearEMails()
{
    ClearNumbers(m_emails);
}

bool Contact::operator==(const IContact &other) const
{
    if (&other == this)
        return true;
    return GetAvatar(false) == other.GetAvatar(false) && GetName() == other.GetName() &&
        GetJobTitle() == other.GetJobTitle() && GetDepartment() == other.GetDepartment() &&
        GetCompany() == other.GetCompany() && GetBirthday() == other.GetBirthday() &&
        GetNote() == other.GetNote() && GetSite() == other.GetSite() &&
        IsFavorite() == other.IsFavorite() &&
        AreNumbersEqual(GetPhoneNumbers(), other.GetPhoneNumbers()) &&
        AreNumbersEqual(GetSipIds(), other.GetSipIds()) &&
        AreNumbersEqual(GetEMails(), other.GetEMails());
}

IContact &Contact::operator=(const IContact &other)
{
    if (&other == this || *this == other)
        return *this;
    {
        const QSignalBlocker blocker(this);
        SetAvatarPath(other.GetAvatarPath());
        CopyData(other, *this, *this);
    }
    emit contactAvatarUpdated();
    emit contactDataUpdated();
    emit contactUpdated();
    return *this;
}

void Contact::Save() { }

void Contact::Remove() { }

} // namespace ks::addressbook
