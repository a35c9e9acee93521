#pragma once

#include <QtCore/QString>

#include "ksgui/ksgui_export.h"

namespace common::gui::cs {

/// Multiplies the sizes of a style sheet by the desktop scale.
class KSGUI_EXPORT StyleSheetScaler
{
public:
    /// Every number that follows a blank or a colon and carries a unit (px, pt, em and the
    /// other CSS units) followed by a blank or a semicolon is multiplied by the scale; the
    /// unit stays. Integers stay integers, rounded half away from zero.
    static QString Scale(const QString &styleSheet, double scale);
};

} // namespace common::gui::cs
