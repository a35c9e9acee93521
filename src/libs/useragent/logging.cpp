#include "useragent/logging.h"

Q_LOGGING_CATEGORY(lcUaCall, "useragent.call")
Q_LOGGING_CATEGORY(lcUaCallManager, "useragent.callmanager")
Q_LOGGING_CATEGORY(lcUaMedia, "useragent.media")
