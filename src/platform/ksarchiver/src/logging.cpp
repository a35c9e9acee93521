/*
 * Defines the category whose name Qt's logging rules can filter on.
 */
#include "logging.h"

Q_LOGGING_CATEGORY(lcArchiver, "ksarchiver.archive")
