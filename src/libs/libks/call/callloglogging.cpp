/*
 * Defines the logging categories that the matching header declares, once for the whole library.
 */
#include "libks/call/callloglogging.h"

namespace ks::gui::calllog {

Q_LOGGING_CATEGORY(lcCallLog, "gui.calllog")
Q_LOGGING_CATEGORY(lcCallsMissed, "gui.calls.missed")
Q_LOGGING_CATEGORY(lcCallsSearch, "gui.calls.search")

} // namespace ks::gui::calllog
