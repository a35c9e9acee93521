#pragma once

#include <QtCore/QString>

namespace Models {

/// A program, a script or a desktop entry: opening a received one would run it, so it is
/// only shown in the file manager.
bool IsExecutableFile(const QString &path);

} // namespace Models
