#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtWidgets/QFileIconProvider>

#include "ksgui/ksgui_export.h"

namespace tools {

/// The shell icon of a file type, looked up once per file suffix (case kept) and then served
/// from a process-wide cache. For the GUI thread only.
class KSGUI_EXPORT FileIconProvider : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;

private:
    static QMap<QString, QIcon> iconCache_;
};

} // namespace tools
