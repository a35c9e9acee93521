#pragma once

#include <QtCore/QLoggingCategory>

// The models' logging categories, "models.<area>" (QT_LOGGING_RULES switches them).
Q_DECLARE_LOGGING_CATEGORY(lcModelsAutoAttendant)
Q_DECLARE_LOGGING_CATEGORY(lcModelsCallLog)
Q_DECLARE_LOGGING_CATEGORY(lcModelsMessages)
Q_DECLARE_LOGGING_CATEGORY(lcModelsSupport)
