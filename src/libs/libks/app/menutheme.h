#pragma once

#include "libks/libks_export.h"

class QEvent;
class QObject;

namespace ks::app {

/// Menus carry the colour theme in their dynamic property "darkTheme" ("true" or "false"),
/// on which the style sheet's menu rules select.
class LIBKS_EXPORT MenuTheme
{
public:
    /// For a Show or Polish event of a menu: when its "darkTheme" differs from `dark`, sets
    /// it and polishes the menu again so that the rules apply; true when it did. Any other
    /// event or object is left alone.
    static bool Update(QObject *watched, const QEvent *event, bool dark);
};

} // namespace ks::app
