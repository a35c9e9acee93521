#pragma once

#include <QtCore/QString>

namespace ks::installer::gui {

/// Asks the user to close the running client: 1 when they chose OK, 0 otherwise.
int AskToCloseApplications(const QString &applicationName);

} // namespace ks::installer::gui
