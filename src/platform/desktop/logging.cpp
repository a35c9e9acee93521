#include "desktop/logging.h"

namespace desktop {
Q_LOGGING_CATEGORY(lcColorScheme, "desktop.colorscheme")
Q_LOGGING_CATEGORY(lcIdle, "desktop.idle")
Q_LOGGING_CATEGORY(lcUrlHandlers, "desktop.clicktocall")
} // namespace desktop
