/*
 * Defines the destructor of the access-rights interface out of line.
 */
#include "libks/login/iaccessrights.h"

namespace ks::login {

IAccessRights::~IAccessRights() = default;

} // namespace ks::login
