/*
 * Defines the single category object behind lcWebPreview, filtered under the name "webpreview".
 */
#include "libks/webpreview/impl/webpreviewlogging.h"

namespace ks::webpreview {

Q_LOGGING_CATEGORY(lcWebPreview, "webpreview")

} // namespace ks::webpreview
