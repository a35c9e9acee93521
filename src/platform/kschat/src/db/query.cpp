#include "kschat/db/query.h"

namespace ks::chat::db {

Query::~Query() = default;

} // namespace ks::chat::db
