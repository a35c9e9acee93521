/*
 * Defines the category that the hot keys' warnings are logged under.
 */
#include "globalkeys/logging.h"

Q_LOGGING_CATEGORY(lcGlobalKeys, "globalkeys.grab")
