/*
 * Renders the frames an icon animation steps through, with an overlay fading in over a base image.
 * The PNG path paints each frame here, and the SVG path hands the whole job to SvgIcon.
 */
#include "ksgui/animation/animationutils.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include "common/tools/svgicon.h"

namespace common::gui::ext {

QList<QIcon> AnimationUtils::BuildIconSequenceFromTwoPngWithOverlay(
    const QString &basePath, const QString &overlayPath, int steps)
{
    const QImage base(basePath);
    const QImage overlay(overlayPath);
    if (steps < 1 || base.isNull())
        return {};

    QList<QIcon> icons;
    icons.reserve(steps);
    const double n = steps;
    for (int i = 0; i < steps; ++i) {
        const double rest = steps - 1 - i;
        // Quadratic ease-out: the overlay gains quickly at first, then slows. With 4 steps the
        // opacities are 0.4375, 0.75, 0.9375 and 1.0, so the last frame shows it in full.
        const double opacity = 1.0 - (rest * rest) / (n * n);

        QImage frame(base.size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the frame is turned into a pixmap.
            QPainter painter(&frame);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(frame.rect(), base);
            if (!overlay.isNull()) {
                painter.setOpacity(opacity);
                painter.drawImage(frame.rect(), overlay);
            }
        }
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(frame), QIcon::Normal, QIcon::Off);
        icons.append(icon);
    }
    return icons;
}

QList<QIcon> AnimationUtils::BuildIconSequenceFromTwoSvgWithOverlay(
    const QString &basePath, const QString &overlayPath, int steps)
{
    return tools::svg::SvgIcon::CreateFromTwoSvgWithOverlay(basePath, overlayPath, steps);
}

} // namespace common::gui::ext
