/*
 * Hands out the running application's palette reader, or a shared fallback when there is no such
 * application or it has no reader yet.
 */
#include "ksgui/gui/cs/utils.h"

#include "ksgui/app/application.h"
#include "ksgui/gui/cs/colorschemecontainer.h"
#include "ksgui/gui/cs/colorschemereader.h"

namespace common::gui::cs {

ColorSchemeReader &Utils::GetColorSchemeReader()
{
    auto *application = qobject_cast<common::app::Application *>(QCoreApplication::instance());
    if (application && application->ColorSchemeReader())
        return *application->ColorSchemeReader();
    // Declared before the fallback reader, which keeps a pointer to it, so it is also destroyed
    // after it.
    static const ColorSchemeContainer empty;
    static ColorSchemeReader fallback(&empty);
    return fallback;
}

} // namespace common::gui::cs
