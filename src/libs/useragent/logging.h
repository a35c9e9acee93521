#pragma once

#include <QtCore/QLoggingCategory>

// The user agent's logging categories, "useragent.<area>" (QT_LOGGING_RULES switches them).
Q_DECLARE_LOGGING_CATEGORY(lcUaCall)
Q_DECLARE_LOGGING_CATEGORY(lcUaCallManager)
Q_DECLARE_LOGGING_CATEGORY(lcUaMedia)
