/*
 * Implements the external e-mail number, which knows one type and limits its number and comment to
 * 255 characters after trimming.
 */
#include "libks/addressbook/externalemailnumber.h"

namespace ks::addressbook {

IContactNumberPtr ExternalEMailNumber::Create(const QString &number)
{
    // Created through the interface pointer, so the setters below run with this class's overrides
    // in place.
    IContactNumberPtr result(new ExternalEMailNumber);
    result->SetNumber(number);
    result->SetType(result->GetDefaultType());
    return result;
}

IContactNumberPtr ExternalEMailNumber::Clone() const
{
    return IContactNumberPtr(new ExternalEMailNumber(*this));
}

QList<int> ExternalEMailNumber::GetAvailableTypes() const
{
    return TypeValues({ NumberType::EMail });
}

int ExternalEMailNumber::GetDefaultType() const
{
    return int(NumberType::EMail);
}

bool ExternalEMailNumber::IsExternal() const
{
    return true;
}

QString ExternalEMailNumber::CleanNumber(const QString &number) const
{
    // Trimming comes first, so five leading blanks before a 255-character address do not cost it
    // its last five characters.
    return number.trimmed().left(255);
}

QString ExternalEMailNumber::CleanComment(const QString &comment) const
{
    return comment.trimmed().left(255);
}

} // namespace ks::addressbook
