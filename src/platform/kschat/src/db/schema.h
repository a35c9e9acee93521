#pragma once

#include <QtCore/QString>

class QSqlDatabase;

namespace ks::chat::db {

/// Creates the chat tables that do not exist yet; false with error when it fails.
bool CreateSchema(QSqlDatabase &database, QString &error);

} // namespace ks::chat::db
