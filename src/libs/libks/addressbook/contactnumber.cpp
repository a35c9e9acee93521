/*
 * Stores a contact's number with its type, comment and marks, and derives the dial, display and
 * full forms from it on demand. Setters pass their input through the virtual CleanNumber,
 * CleanComment and MapType, and types are checked against the virtual GetAvailableTypes, so a
 * subclass changes the rules without replacing the setters. The derived forms come from a number
 * context that Context() creates at first use and SetNumber discards when the text changes.
 */
#include "libks/addressbook/contactnumber.h"

#include "common/contact/number/inumbercontext.h"

namespace ks::addressbook {

IContactNumber::~IContactNumber() = default;

ContactNumber::ContactNumber() = default;

ContactNumber::ContactNumber(const ContactNumber &other) = default;

ContactNumber::~ContactNumber() = default;

// Compares through the interface, so numbers of different classes are equal when these five values
// match.
bool ContactNumber::operator==(const IContactNumber &other) const
{
    return GetNumber() == other.GetNumber() && GetType() == other.GetType() &&
        GetComment() == other.GetComment() && IsExtraNumber() == other.IsExtraNumber() &&
        GetUserData() == other.GetUserData();
}

// Goes through the setters so that this object's own cleaning and type rules apply to the copied
// values, and a changed text drops the cached context.
IContactNumber &ContactNumber::operator=(const IContactNumber &other)
{
    if (&other == this)
        return *this;
    SetNumber(other.GetNumber());
    SetType(other.GetType());
    SetComment(other.GetComment());
    SetExtraNumber(other.IsExtraNumber());
    SetUserData(other.GetUserData());
    return *this;
}

IContactNumberPtr ContactNumber::Clone() const
{
    // The copy shares the cached context until either side changes its text; SetNumber then resets
    // only its own pointer.
    return IContactNumberPtr(new ContactNumber(*this));
}

QList<int> ContactNumber::GetAvailableTypes() const
{
    return TypeValues({ NumberType::Home, NumberType::Work, NumberType::Mobile, NumberType::Main,
        NumberType::HomeFax, NumberType::WorkFax, NumberType::Fax, NumberType::Inner,
        NumberType::Sip, NumberType::Skype, NumberType::Other, NumberType::EMail });
}

int ContactNumber::GetDefaultType() const
{
    // A subclass must keep its list of types non-empty, because the first entry is taken
    // unchecked.
    return GetAvailableTypes().constFirst();
}

bool ContactNumber::IsExternal() const
{
    return false;
}

QString ContactNumber::GetComment() const
{
    return m_comment;
}

bool ContactNumber::SetComment(const QString &comment)
{
    m_comment = CleanComment(comment);
    return true;
}

bool ContactNumber::SetType(int type)
{
    // A type outside the list is replaced, not refused: here it becomes Home, and the result is
    // still true.
    const int mapped = MapType(type);
    m_type = GetAvailableTypes().contains(mapped) ? mapped : GetDefaultType();
    return true;
}

int ContactNumber::GetType() const
{
    return m_type;
}

bool ContactNumber::SetNumber(const QString &number)
{
    const QString cleaned = CleanNumber(number);
    if (cleaned == m_number)
        return true;
    m_number = cleaned;
    // The context was built for the old text; keeping it would leave the display and call forms
    // stale.
    m_numberContext.reset();
    return true;
}

QString ContactNumber::GetNumber() const
{
    return m_number;
}

bool ContactNumber::IsExtraNumber() const
{
    return m_extra;
}

void ContactNumber::SetExtraNumber(bool extra)
{
    m_extra = extra;
}

void ContactNumber::SetUserData(const QVariant &data)
{
    m_userData = data;
}

QVariant ContactNumber::GetUserData() const
{
    return m_userData;
}

QPair<int, QString> ContactNumber::GetTypedNumber() const
{
    return { m_type, m_number };
}

int ContactNumber::GetNumberKind() const
{
    // Numbers with this prefix count as phones without a context being created.
    if (m_number.startsWith(QLatin1String("fmc:")))
        return common::contact::number::INumberContext::Phone;
    const auto *context = Context();
    return context ? context->Type() : common::contact::number::INumberContext::Phone;
}

QString ContactNumber::GetFullNumber() const
{
    const auto *context = Context();
    return context ? context->Address() : QString();
}

QString ContactNumber::GetDisplayNumber() const
{
    const auto *context = Context();
    return context ? context->DisplayString() : QString();
}

QString ContactNumber::GetCallNumber() const
{
    const auto *context = Context();
    return context ? context->DialString() : QString();
}

QString ContactNumber::CleanNumber(const QString &number) const
{
    return number;
}

QString ContactNumber::CleanComment(const QString &comment) const
{
    return comment;
}

int ContactNumber::MapType(int type) const
{
    return type;
}

const common::contact::number::INumberContext *ContactNumber::Context() const
{
    // The member is mutable so that const getters can fill it. If no context results, the next
    // call tries again; meanwhile the getters give empty texts and the kind Phone.
    if (!m_numberContext)
        m_numberContext = common::contact::number::CreateInstance(m_number);
    return m_numberContext.data();
}

IContactNumberPtr CreateContactNumber(const QString &number, int type, bool extra)
{
    IContactNumberPtr result(new ContactNumber);
    result->SetNumber(number);
    result->SetType(type);
    result->SetExtraNumber(extra);
    return result;
}

} // namespace ks::addressbook
