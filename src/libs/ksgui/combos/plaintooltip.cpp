#include "ksgui/combos/plaintooltip.h"

#include <QtGui/QTextDocument>

namespace common::gui::ext {

QString PlainToolTipText(const QString &text)
{
    // Item texts come from outside (contacts, addresses): never let markup in them render.
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap);
}

} // namespace common::gui::ext
