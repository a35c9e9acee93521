/*
 * Holds the out-of-line destructor of the abstract avatar handler.
 */
#include "libks/addressbook/iavatarhandler.h"

namespace ks::addressbook {

IAvatarHandler::~IAvatarHandler() = default;

} // namespace ks::addressbook
