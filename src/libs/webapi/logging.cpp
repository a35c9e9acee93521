#include "webapi/logging.h"

Q_LOGGING_CATEGORY(lcApiClient, "webapi.client")
Q_LOGGING_CATEGORY(lcApiTransfer, "webapi.transfer")
Q_LOGGING_CATEGORY(lcApiTransport, "webapi.transport")
