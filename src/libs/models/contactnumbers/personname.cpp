/*
 * Both functions work on text(), so first and last name count together, with the space between
 * them.
 */
#include "models/contactnumbers/personname.h"

#include "libks/addressbook/contacthelpers.h"

namespace Models {

QString PersonName::initials() const
{
    return ks::addressbook::GetInitials(text());
}

bool PersonName::operator<(const PersonName &other) const
{
    return ks::addressbook::CompareContactNames(text(), other.text());
}

} // namespace Models
