/*
 * Looks up the desktop icon for a made-up file name with the requested suffix and returns it in
 * the available size whose width is nearest to the request.
 */
#include "solvek/ui/fileimageprovider.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QFileIconProvider>

namespace ks::gui {

FileImageProvider::FileImageProvider(QFileIconProvider *icons)
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
    , m_icons(icons)
{
}

QPixmap FileImageProvider::requestPixmap(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QIcon icon = m_icons ? m_icons->icon(QFileInfo(QStringLiteral("sample.") + id)) : QIcon();
    const QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
    QSize chosen(0, 0);
    int best = -1;
    // On a tie the earlier size stays: for a width of 40 with 16, 32 and 48 listed in that order,
    // 32 wins. A missing request width (0 or -1) selects the narrowest. With no sizes at all the
    // result is reported as 0 × 0.
    for (const QSize &candidate : sizes) {
        const int distance = qAbs(candidate.width() - requestedSize.width());
        if (best < 0 || distance < best) {
            best = distance;
            chosen = candidate;
        }
    }
    if (size)
        *size = chosen;
    return icon.pixmap(chosen, QIcon::Normal, QIcon::Off);
}

} // namespace ks::gui
