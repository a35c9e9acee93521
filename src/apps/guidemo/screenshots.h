#pragma once

#include <QtCore/QString>

class QWidget;

namespace guidemo {

/// A message dialog as the programs show them, with a server's reply in its body.
QWidget *CreateDemoDialog(QWidget *parent);

/// Shows each demo window, saves it as a PNG file in the folder and closes it again.
/// Returns the number of pictures that could not be made (0 on success).
int RenderScreenshots(const QString &folder);

} // namespace guidemo
