#pragma once

#include <QtCore/QString>

class ConfigSectionPrivate;

/// Log file names of the configuration are joined to the logs folder, so a value has to be
/// a bare file name: no folder separator and not "." or "..".
namespace configfilename {

bool isPlain(const QString &name);

/// Stores the name as the section's value of the key (emitting its notify signal) when it
/// is a bare file name; otherwise logs a warning and keeps the earlier value.
void store(ConfigSectionPrivate *d, const char *key, const QString &name);

} // namespace configfilename
