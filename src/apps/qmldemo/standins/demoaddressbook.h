#pragma once

#include "libks/addressbook/iaddressbook.h"

namespace standins {

/// The address book the demo's contacts scenes show: two employees, two personal contacts
/// (one a favourite) with numbers, addresses, a site and a note. Kept in memory.
ks::addressbook::IAddressBookPtr DemoAddressBook();

} // namespace standins
