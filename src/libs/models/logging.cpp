/*
 * Defines the logging categories the header declares, each with its filter name.
 */
#include "models/logging.h"

Q_LOGGING_CATEGORY(lcModelsAutoAttendant, "models.autoattendant")
Q_LOGGING_CATEGORY(lcModelsCallLog, "models.calllog")
Q_LOGGING_CATEGORY(lcModelsMessages, "models.messages")
Q_LOGGING_CATEGORY(lcModelsSupport, "models.support")
