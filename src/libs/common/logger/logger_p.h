#pragma once

#include <QtCore/QString>
#include <QtCore/QtMessageHandler>

#include "common/kscommon_export.h"

namespace common::logger::detail {

// The category Qt's own messages are filed under; empty until a logger is configured.
KSCOMMON_EXPORT QString defaultCategoryName();
KSCOMMON_EXPORT void setDefaultCategoryName(const QString &name);

// kscommon's handler for Qt's messages (installed at load; exposed for tests whose
// harness installs its own).
KSCOMMON_EXPORT QtMessageHandler qtMessageHandler();

// Installs kscommon's handler unless it is in place already (done at load).
KSCOMMON_EXPORT void installMessageHandler();

// Puts back the message handler that was installed before kscommon's.
KSCOMMON_EXPORT void restorePreviousMessageHandler();

} // namespace common::logger::detail
