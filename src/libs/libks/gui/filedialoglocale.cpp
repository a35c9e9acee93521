#include "libks/gui/filedialoglocale.h"

#include <QtCore/QLocale>
#include <QtGui/QFileSystemModel>
#include <QtWidgets/QFileDialog>

#include "libks/gui/history/base/utils/formatting.h"

namespace ks::gui {

namespace {

// The columns of Qt's file model.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

} // namespace

void FileDialogLocale::Apply(QFileDialog *dialog)
{
    // A native dialog has no file model of Qt's; a proxy the caller set is left alone.
    if (dialog && !dialog->proxyModel() && dialog->findChild<QFileSystemModel *>())
        dialog->setProxyModel(new FileDialogLocale(dialog));
}

QVariant FileDialogLocale::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid() ||
        (index.column() != kSizeColumn && index.column() != kDateColumn))
        return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    if (index.column() == kDateColumn)
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    // Folders have no size of their own.
    if (files->isDir(source))
        return QIdentityProxyModel::data(index, role);
    // Qt's own Russian sizes read "33 байты" and "1,46 KiB".
    return history::FormatFileSizeLong(files->size(source));
}

} // namespace ks::gui
