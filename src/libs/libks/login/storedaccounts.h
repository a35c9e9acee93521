#pragma once

#include <QtCore/QString>

#include "libks/libks_export.h"

namespace ks::login {

/// Carries the earlier generation's accounts file over into the login cache once and deletes
/// it; returns the remembered password of its last account (empty when nothing complete was
/// carried over).
LIBKS_EXPORT QString migrateStoredAccounts(
    const QString &oldFilePath, const QString &cacheFilePath, const QString &settingsFilePath);

} // namespace ks::login
