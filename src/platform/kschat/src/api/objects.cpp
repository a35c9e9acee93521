#include "kschat/api/objects.h"

namespace ks::chat::api {

Object::~Object() = default;

} // namespace ks::chat::api
