#pragma once

#include <QtCore/QString>

namespace guidemo {

/// The application style sheet as the programs get it: every style sheet of ":/styles"
/// with the palette's colours put in for their placeholders.
QString ApplicationStyleSheet();

} // namespace guidemo
