/*
 * Gives the abstract contact context its out-of-line constructor and destructor, both defaulted.
 */
#include "libks/addressbook/iaddressbookcontactcontext.h"

namespace ks::addressbook::contact {

IAddressBookContactContext::IAddressBookContactContext() = default;

IAddressBookContactContext::~IAddressBookContactContext() = default;

} // namespace ks::addressbook::contact
