#pragma once

#include <QtCore/QCommandLineOption>
#include <QtCore/QList>

namespace ks::watchdog {

/// The watchdog's command-line options, in the order the launcher shows them.
QList<QCommandLineOption> Options();

} // namespace ks::watchdog
