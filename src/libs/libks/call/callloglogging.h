/*
 * Declares the call-history logging categories, so that several sources can log to them.
 */
#pragma once

#include <QtCore/QLoggingCategory>

namespace ks::gui::calllog {

Q_DECLARE_LOGGING_CATEGORY(lcCallLog)
Q_DECLARE_LOGGING_CATEGORY(lcCallsMissed)
Q_DECLARE_LOGGING_CATEGORY(lcCallsSearch)

} // namespace ks::gui::calllog
