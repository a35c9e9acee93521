#include "common/tools/svgicon.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtSvg/QSvgRenderer>

namespace tools::svg {

const QList<int> &SvgIcon::Sizes()
{
    static const QList<int> sizes { 16, 24, 32, 48, 64, 128 };
    return sizes;
}

QIcon SvgIcon::CreateFromSvg(const QString &path)
{
    QSvgRenderer renderer(path);
    QIcon icon;
    for (int size : Sizes()) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        if (renderer.isValid()) {
            QPainter painter(&pixmap);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        // A pixmap that was drawn on keeps its paint engine, with the engine's path buffers
        // (hundreds of kilobytes after a drawing's curves), for as long as it lives; the icon
        // keeps a copy of the pixels without it.
        icon.addPixmap(pixmap.copy(), QIcon::Normal, QIcon::Off);
    }
    return icon;
}

QList<QIcon> SvgIcon::CreateFromTwoSvgWithOverlay(
    const QString &basePath, const QString &overlayPath, int count)
{
    QList<QIcon> icons;
    if (count <= 0)
        return icons;
    const QIcon base = CreateFromSvg(basePath);
    const QIcon overlay = CreateFromSvg(overlayPath);
    icons.reserve(count);
    for (int i = 1; i <= count; ++i) {
        QIcon icon;
        for (int size : Sizes()) {
            const QSize square(size, size);
            QPixmap pixmap(square);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.drawPixmap(0, 0, base.pixmap(square, 1.0, QIcon::Normal, QIcon::Off));
            painter.setOpacity(qreal(i) / count);
            painter.drawPixmap(0, 0, overlay.pixmap(square, 1.0, QIcon::Normal, QIcon::Off));
            painter.end();
            icon.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
        }
        icons.append(icon);
    }
    return icons;
}

} // namespace tools::svg
