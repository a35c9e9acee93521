#pragma once

#include <QtCore/QString>

#include "desktop/desktop_export.h"

namespace desktop {

/// The user's folders as the XDG base-directory and user-dirs settings name them. The
/// paths are read at every call (they follow the environment) and are not created.
class KSDESKTOP_EXPORT SpecialFolders
{
public:
    /// Per-user application data ($XDG_DATA_HOME).
    static QString AppData();
    /// Per-user configuration ($XDG_CONFIG_HOME).
    static QString Config();
    /// The desktop folder (XDG_DESKTOP_DIR).
    static QString Desktop();
    /// Where the menu looks for the user's desktop entries ($XDG_DATA_HOME/applications).
    static QString Applications();
    /// Desktop entries started at log-in ($XDG_CONFIG_HOME/autostart).
    static QString Autostart();
    /// The temporary folder ($TMPDIR or /tmp).
    static QString Temp();
};

} // namespace desktop
