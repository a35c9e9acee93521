/*
 * Tests the names both ways, so the number decides only between names that rank equal.
 */
#include "models/contactnumbers/contactnumberdto.h"

namespace Models {

bool ContactNumberDto::operator<(const ContactNumberDto &other) const
{
    if (m_name < other.m_name)
        return true;
    if (other.m_name < m_name)
        return false;
    return m_number < other.m_number;
}

} // namespace Models
