/*
 * Defines the lcAddressBook logging category under the name "addressbook".
 */
#include "libks/addressbook/addressbooklogging.h"

namespace ks::addressbook {

Q_LOGGING_CATEGORY(lcAddressBook, "addressbook")

} // namespace ks::addressbook
