#pragma once

#include "libks/addressbook/contact.h"

namespace abtest {

/// A plain contact with line numbers, as server contacts have them.
class ExtraNumbersContact : public ks::addressbook::Contact
{
public:
    ks::addressbook::IContactNumberList GetExtraNumbers() const override { return m_extra; }
    ks::addressbook::IContactNumberList m_extra;
};

} // namespace abtest
