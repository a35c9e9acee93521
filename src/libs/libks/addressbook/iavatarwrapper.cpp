/*
 * Holds the out-of-line destructor of the abstract avatar wrapper.
 */
#include "libks/addressbook/iavatarwrapper.h"

namespace ks::addressbook {

IAvatarWrapper::~IAvatarWrapper() = default;

} // namespace ks::addressbook
