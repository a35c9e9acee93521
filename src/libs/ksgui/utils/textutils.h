#pragma once

#include <QtCore/QString>

#include "ksgui/ksgui_export.h"

namespace common::utils {

/// Plain-text helpers of the widget kit.
class KSGUI_EXPORT TextUtils
{
public:
    /// Wraps every line longer than maxLineLength at its last white space (or hard at the
    /// limit when there is none). A limit below 1 leaves the text unchanged.
    static QString SplitText(const QString &text, int maxLineLength);
};

} // namespace common::utils
