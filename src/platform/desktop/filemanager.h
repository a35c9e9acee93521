#pragma once

#include <QtCore/QString>

#include "desktop/desktop_export.h"

namespace desktop {

/// The desktop's file manager, reached over the session bus.
class KSDESKTOP_EXPORT FileManager
{
public:
    FileManager() = delete;

    /// Asks the file manager to open the folder of the file or folder with it selected;
    /// false when no file manager serves the session bus. Not waited for.
    static bool ShowItem(const QString &absolutePath);
};

} // namespace desktop
