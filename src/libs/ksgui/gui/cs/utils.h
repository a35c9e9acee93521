#pragma once

#include "ksgui/ksgui_export.h"

namespace common::gui::cs {

class ColorSchemeReader;

/// Where widgets find the palette of the running program.
class KSGUI_EXPORT Utils
{
public:
    /// The colour-scheme reader of the running application object. Outside a program built
    /// on the application frame it answers an empty palette.
    static ColorSchemeReader &GetColorSchemeReader();
};

} // namespace common::gui::cs
