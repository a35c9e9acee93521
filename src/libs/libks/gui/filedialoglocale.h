#pragma once

#include <QtCore/QIdentityProxyModel>

#include "libks/libks_export.h"

class QFileDialog;

namespace ks::gui {

/// Qt's own file dialog writes its files' sizes and dates in the system's locale; this view
/// of its file list writes them in the interface language (the default QLocale), as every
/// other date the window shows.
class LIBKS_EXPORT FileDialogLocale : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    /// Gives the dialog this view of its files, unless it has a view of its own already.
    static void Apply(QFileDialog *dialog);

    QVariant data(const QModelIndex &index, int role) const override;
};

} // namespace ks::gui
