#pragma once

#include <QtCore/QString>

#include "common/kscommon_export.h"

namespace common::contact {

/// The order of directory contacts by name: position by position, case-insensitively, a
/// character that is neither letter nor digit before one that is, others by UTF-16 code
/// unit; a name that is a prefix of the other comes first. A strict weak order.
KSCOMMON_EXPORT bool DirectoryNameLessThan(const QString &left, const QString &right);

} // namespace common::contact
