#pragma once

#include <QtCore/QPair>
#include <QtCore/QString>

namespace Models {

/// A server time ("dd.MM.yyyy hh:mm", UTC) as the Moscow date and time shown; a text that is
/// not such a time is split at its one blank as it stands, anything else gives two empties.
QPair<QString, QString> splitServerDateTime(const QString &serverTime);
/// The Moscow date and time shown, back to the server's UTC text; empty when `convert` is
/// false, the joined text itself when it cannot be read.
QString joinServerDateTime(const QString &date, const QString &time, bool convert);

} // namespace Models
