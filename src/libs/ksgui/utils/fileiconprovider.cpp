#include "ksgui/utils/fileiconprovider.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

#include "common/tools/svgicon.h"

namespace tools {

QMap<QString, QIcon> FileIconProvider::iconCache_;

QIcon FileIconProvider::icon(const QFileInfo &info) const
{
    const QString suffix = info.suffix();
    const auto cached = iconCache_.constFind(suffix);
    if (cached != iconCache_.constEnd())
        return *cached;

    // The type's icon comes from a real file of that type, not from the caller's file,
    // which may not exist (yet).
    QTemporaryFile probe(QDir::tempPath() + QStringLiteral("/XXXXXX.") + suffix);
    const QIcon shell =
        QFileIconProvider::icon(probe.open() ? QFileInfo(probe.fileName()) : QFileInfo());

    QList<QSize> sizes = shell.availableSizes(QIcon::Normal, QIcon::Off);
    // Scalable theme icons list no sizes; take the usual icon sizes from them.
    if (sizes.isEmpty() && !shell.isNull()) {
        for (int size : svg::SvgIcon::Sizes())
            sizes.append(QSize(size, size));
    }
    QIcon copy;
    for (const QSize &size : std::as_const(sizes)) {
        const QPixmap pixmap = shell.pixmap(size, 1.0, QIcon::Normal, QIcon::Off);
        if (!pixmap.isNull())
            copy.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    }
    if (copy.isNull())
        return QFileIconProvider::icon(QAbstractFileIconProvider::File);

    iconCache_.insert(suffix, copy);
    return copy;
}

} // namespace tools
