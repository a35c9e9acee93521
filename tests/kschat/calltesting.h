#pragma once

// The call history tests' account and clock: their call records lie before noon of one day.

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace kschattest::calls {

inline const QString kAlice = QStringLiteral("u-alice");
inline const QDateTime kNoon = QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC);

} // namespace kschattest::calls
