#pragma once

#include <QtCore/QLoggingCategory>

// The hot keys' logging category, "globalkeys.<area>" (QT_LOGGING_RULES switches it).
Q_DECLARE_LOGGING_CATEGORY(lcGlobalKeys)
