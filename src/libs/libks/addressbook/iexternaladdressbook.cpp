/*
 * Holds the out-of-line constructor and destructor of the abstract corporate directory.
 */
#include "libks/addressbook/iexternaladdressbook.h"

namespace ks::addressbook {

IExternalAddressBook::IExternalAddressBook() = default;

IExternalAddressBook::~IExternalAddressBook() = default;

} // namespace ks::addressbook
