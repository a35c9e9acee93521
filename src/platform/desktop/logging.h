#pragma once

#include <QtCore/QLoggingCategory>

// The desktop layer's logging categories, "desktop.<area>" (QT_LOGGING_RULES switches them).
namespace desktop {
Q_DECLARE_LOGGING_CATEGORY(lcColorScheme)
Q_DECLARE_LOGGING_CATEGORY(lcIdle)
Q_DECLARE_LOGGING_CATEGORY(lcUrlHandlers)
} // namespace desktop
