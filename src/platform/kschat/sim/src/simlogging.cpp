/*
 * Defines the logging category that is named chat.service at run time.
 */
#include "simlogging.h"

Q_LOGGING_CATEGORY(lcChatService, "chat.service")
