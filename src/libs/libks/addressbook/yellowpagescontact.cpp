/*
 * Turns a directory entry, given as JSON, into a contact and keeps the result to the few fields
 * the directory supplies. Create() fills a new object through SetInfo(); Clone() and the
 * assignment copy the same fields by way of CopyNumbers(), which makes new number objects for the
 * target. Setters for fields outside this set store nothing and return false. Comparison and
 * assignment cover the same fields, so assigning an equal contact changes and announces nothing.
 */
#include "libks/addressbook/yellowpagescontact.h"

#include "libks/addressbook/contacthelpers.h"
#include "libks/addressbook/emailcontactnumber.h"

namespace ks::addressbook {

namespace {

QString Text(const QJsonObject &info, const char *key)
{
    // An absent key or a value that is not a string gives an empty string, which callers treat as
    // "not given".
    return info.value(QLatin1String(key)).toString();
}

void AddTypedPhone(IContact &contact, const QString &text, NumberType type)
{
    auto number = contact.CreatePhoneNumber();
    number->SetType(type);
    number->SetNumber(text);
    contact.AddPhoneNumber(number);
}

// The two member pointers let one loop serve phones and e-mails. The target makes each copy
// itself, so a later change to a source number does not reach it.
void CopyNumbers(const IContactNumberList &from, IContact &to,
    IContactNumberPtr (IContact::*make)() const, bool (IContact::*add)(const IContactNumberPtr &))
{
    for (const auto &number : from) {
        auto copy = (to.*make)();
        copy->SetType(number->GetType());
        copy->SetNumber(number->GetNumber());
        (to.*add)(copy);
    }
}

} // namespace

YellowPagesContact::YellowPagesContact(QObject *parent)
    : Contact(parent)
{
}

YellowPagesContact::~YellowPagesContact() = default;

IContactPtr YellowPagesContact::Create(const QJsonObject &info)
{
    auto *contact = new YellowPagesContact;
    contact->SetInfo(info);
    return IContactPtr(contact);
}

void YellowPagesContact::SetInfo(const QJsonObject &info)
{
    const QString name = Text(info, "name");
    const QString fullName = Text(info, "fullname");
    // With "fullname" empty and "name" set to "Cafe", both name and company become "Cafe"; with
    // both given, the full name is shown and the short one stays as the company.
    SetName(fullName.isEmpty() ? name : fullName);
    SetCompany(name);
    ClearEMails();
    const QString email = Text(info, "email");
    if (!email.isEmpty()) {
        auto number = CreateEMail();
        number->SetNumber(email);
        AddEMail(number);
    }
    ClearPhoneNumbers();
    // The key order matters: GetTitle() falls back to the first phone number.
    for (const char *key : { "phone1", "phone2", "phone3" }) {
        const QString phone = Text(info, key);
        if (!phone.isEmpty())
            AddTypedPhone(*this, phone, NumberType::Home);
    }
    const QString fax = Text(info, "fax");
    if (!fax.isEmpty())
        AddTypedPhone(*this, fax, NumberType::Fax);
    SetSite(Text(info, "site"));
    const QString part = Text(info, "part");
    QString category = Text(info, "category");
    // A category that only repeats the part is dropped, or the note would hold the same text
    // twice.
    if (part == category)
        category.clear();
    SetNote(QStringList { Text(info, "address"), part, category }.join(QLatin1Char('\n')));
}

IContactPtr YellowPagesContact::Clone() const
{
    // Built field by field rather than by copying the object. The id goes along here, while
    // operator= leaves the target's id alone.
    auto *clone = new YellowPagesContact;
    clone->SetId(GetId());
    clone->SetName(GetName());
    clone->SetCompany(GetCompany());
    CopyNumbers(GetPhoneNumbers(), *clone, &IContact::CreatePhoneNumber, &IContact::AddPhoneNumber);
    CopyNumbers(GetEMails(), *clone, &IContact::CreateEMail, &IContact::AddEMail);
    clone->SetNote(GetNote());
    clone->SetSite(GetSite());
    return IContactPtr(clone);
}

int YellowPagesContact::GetType() const
{
    return YellowPages;
}

// Ignores the value, since the type is fixed by the class.
void YellowPagesContact::SetType(int) { }

QString YellowPagesContact::GetTitle() const
{
    // The first text that is not empty wins, in the order name, company, note, site; then comes
    // the first phone number, then the first e-mail, and an empty title if there is none.
    for (const QString &text : { GetName(), GetCompany(), GetNote(), GetSite() }) {
        if (!text.isEmpty())
            return text;
    }
    const auto phones = GetPhoneNumbers();
    if (!phones.isEmpty())
        return phones.constFirst()->GetNumber();
    const auto emails = GetEMails();
    return emails.isEmpty() ? QString() : emails.constFirst()->GetNumber();
}

bool YellowPagesContact::SetAvatarPath(const QString &)
{
    // False tells the caller that nothing was stored; the other refusing setters below answer the
    // same way.
    return false;
}

QString YellowPagesContact::GetAvatarPath() const
{
    return {};
}

QColor YellowPagesContact::GetAvatarColor() const
{
    return QColor(0, 204, 120, 255);
}

bool YellowPagesContact::SetAvatarColor(const QColor &)
{
    return false;
}

bool YellowPagesContact::SetBirthday(const QDate &)
{
    return false;
}

bool YellowPagesContact::SetJobTitle(const QString &)
{
    return false;
}

bool YellowPagesContact::SetDepartment(const QString &)
{
    return false;
}

bool YellowPagesContact::SetFavorite(bool)
{
    return false;
}

bool YellowPagesContact::SetFavoriteValue(int)
{
    return false;
}

int YellowPagesContact::GetStatus() const
{
    return NoPresence;
}

IContactNumberPtr YellowPagesContact::CreateEMail() const
{
    return EMailContactNumber::Create(QString());
}

bool YellowPagesContact::AddSipId(const IContactNumberPtr &)
{
    return false;
}

// The id is not compared, so two contacts with equal content count as equal whatever their ids.
bool YellowPagesContact::operator==(const IContact &other) const
{
    return GetName() == other.GetName() && GetCompany() == other.GetCompany() &&
        GetNote() == other.GetNote() && GetSite() == other.GetSite() &&
        AreNumbersEqual(GetPhoneNumbers(), other.GetPhoneNumbers()) &&
        AreNumbersEqual(GetEMails(), other.GetEMails());
}

IContact &YellowPagesContact::operator=(const IContact &other)
{
    // Leaving early on equal content also avoids announcing a change that did not happen.
    if (&other == this || *this == other)
        return *this;
    {
        // Holds back the signals of the single setters, so nobody sees a half-copied contact. The
        // block must end before NotifyDataChanged(), or that one announcement would be held back
        // as well.
        const QSignalBlocker blocker(this);
        SetName(other.GetName());
        SetCompany(other.GetCompany());
        ClearPhoneNumbers();
        CopyNumbers(other.GetPhoneNumbers(), *this, &IContact::CreatePhoneNumber,
            &IContact::AddPhoneNumber);
        ClearEMails();
        CopyNumbers(other.GetEMails(), *this, &IContact::CreateEMail, &IContact::AddEMail);
        SetNote(other.GetNote());
        SetSite(other.GetSite());
    }
    NotifyDataChanged();
    return *this;
}

} // namespace ks::addressbook
