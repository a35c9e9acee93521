/*
 * Looks up the colour enumeration in Qt's meta-object once and translates its values to key names.
 */
#include "ksgui/gui/cs/colors.h"

namespace common::gui::cs {

Colors::Colors()
    : m_enum(staticMetaObject.enumerator(staticMetaObject.indexOfEnumerator("Color")))
{
}

const char *Colors::key(Color color) const
{
    return m_enum.valueToKey(color);
}

} // namespace common::gui::cs
