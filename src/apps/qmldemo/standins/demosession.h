#pragma once

#include <QtCore/QString>

#include "kschat/types.h"

namespace standins {

/// A session of the process's simulated chat service signed in as the account (added to the
/// service before), its profile cached in cacheFolder; null when it was not online in time.
ks::chat::ISessionPtr SignInToService(const QString &cacheFolder, const QString &account,
    const QString &sipId, const QString &password);

} // namespace standins
