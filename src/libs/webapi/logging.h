#pragma once

#include <QtCore/QLoggingCategory>

// The web API client's logging categories, "webapi.<area>" (QT_LOGGING_RULES switches them).
Q_DECLARE_LOGGING_CATEGORY(lcApiClient)
Q_DECLARE_LOGGING_CATEGORY(lcApiTransfer)
Q_DECLARE_LOGGING_CATEGORY(lcApiTransport)
