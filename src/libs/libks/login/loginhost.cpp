#include "libks/login/loginhost.h"

namespace ks::login {

ILoginHost::~ILoginHost() = default;

} // namespace ks::login
