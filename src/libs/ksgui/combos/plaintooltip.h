#pragma once

#include <QtCore/QString>

namespace common::gui::ext {

/// `text` as a tooltip shows it literally: a text that the tooltip would take for rich text is
/// turned into escaped rich text, any other text stays as it is.
QString PlainToolTipText(const QString &text);

} // namespace common::gui::ext
