/*
 * Makes the square avatar images and draws badges on them. Images start from a transparent square
 * of 200 pixels, and most kinds are painted over a coloured disc. Discs, picture avatars and icon
 * avatars are kept in caches shared by the whole process, while initials and round photos are
 * drawn anew on each call. The badge functions paint into the caller's image and return the same
 * reference. The caches and the theme flag have no lock, so calls from several threads need one
 * outside.
 */
#include "libks/addressbook/avatarimages.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRandomGenerator>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include "libks/addressbook/contacthelpers.h"

namespace ks::addressbook {

namespace {

constexpr int kAvatarSize = 200;
bool g_darkTheme = false;

// Slot 0 holds plain discs, 1 picture avatars and 2 icon avatars; the index isn't checked.
// Separate slots keep a picture and an icon with the same colour and path apart.
QHash<QString, QImage> &Cache(int which)
{
    static QHash<QString, QImage> caches[3];
    return caches[which];
}

QString ColorKey(const QColor &color)
{
    // The alpha part belongs in the key: without it a half-transparent disc and an opaque one of
    // the same colour would share an entry.
    return color.name(QColor::HexArgb);
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage BlankImage()
{
    QImage image(kAvatarSize, kAvatarSize, QImage::Format_ARGB32);
    // A new QImage of a given size has undefined pixels, so without the fill garbage would show
    // around the disc.
    image.fill(Qt::transparent);
    return image;
}

void RenderSvg(QPainter &painter, const QString &svgPath, const QRectF &bounds)
{
    QSvgRenderer renderer(ReadFile(svgPath));
    // A file that can't be read arrives here as empty data, which makes the renderer invalid, and
    // nothing is drawn.
    if (renderer.isValid())
        renderer.render(&painter, bounds);
}

} // namespace

QList<QColor> GetAvatarColors(bool dark)
{
    // Both lists have the same length and the same order of hues, so a key that maps to the blue
    // of one theme maps to the blue of the other.
    static const QList<QColor> light { QColor(QStringLiteral("#e57373")),
        QColor(QStringLiteral("#fbc02d")), QColor(QStringLiteral("#66bb6a")),
        QColor(QStringLiteral("#64b5f6")), QColor(QStringLiteral("#ba68c8")) };
    static const QList<QColor> darkColors { QColor(QStringLiteral("#e98989")),
        QColor(QStringLiteral("#fbc846")), QColor(QStringLiteral("#78c37b")),
        QColor(QStringLiteral("#7cc0f7")), QColor(QStringLiteral("#c27bcf")) };
    return dark ? darkColors : light;
}

QList<QColor> GetAvatarColors()
{
    return GetAvatarColors(g_darkTheme);
}

void SetDarkAvatarTheme(bool dark)
{
    g_darkTheme = dark;
}

QColor GetAvatarColor(const QString &key, bool dark)
{
    const auto colors = GetAvatarColors(dark);
    // The fixed seed avoids the random one QHash uses in each process. The remainder picks the
    // slot: a hash of 12 gives 12 % 5 = 2, the third colour. Adding or reordering colours would
    // give existing keys new ones.
    return colors.at(int(qHash(QStringView(key), 0) % size_t(colors.size())));
}

QColor GetAvatarColor(const QString &key)
{
    return GetAvatarColor(key, g_darkTheme);
}

QColor GetRandomAvatarColor()
{
    const auto colors = GetAvatarColors();
    return colors.at(int(QRandomGenerator::global()->generate() % quint32(colors.size())));
}

int GetAvatarSize()
{
    return kAvatarSize;
}

QImage GetColoredCircle(const QColor &color)
{
    auto &cache = Cache(0);
    const QString key = ColorKey(color);
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        QImage image = BlankImage();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(image.rect());
        // Painting ends before the image goes into the cache, so that the cache takes a finished
        // image.
        painter.end();
        found = cache.insert(key, image);
    }
    return *found;
}

QImage CreateInitialsAvatar(const QString &name, const QColor &color)
{
    const QString initials = GetInitials(name);
    // This shares its pixels with the cached disc until the painter writes to it; QImage then
    // detaches, so the initials never get into the cache.
    QImage image = GetColoredCircle(color);
    QPainter painter(&image);
    if (initials.isEmpty()) {
        RenderSvg(painter, QStringLiteral(":/addressbook/empty_avatar.svg"), image.rect());
        return image;
    }
    QFont font(QStringLiteral("Roboto"));
    font.setWeight(QFont::Medium);
    font.setPixelSize(70);
    painter.setFont(font);
    QColor text(Qt::white);
    // The text takes the alpha of the disc, so a translucent avatar fades as a whole.
    text.setAlpha(color.alpha());
    painter.setPen(text);
    painter.drawText(image.rect(), Qt::AlignCenter, initials);
    return image;
}

QImage CreateImageAvatar(const QString &picturePath, const QColor &color, double scale)
{
    auto &cache = Cache(1);
    const QString key = ColorKey(color) + picturePath;
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        QImage image = GetColoredCircle(color);
        const QImage picture(picturePath);
        // A picture that can't be loaded leaves the plain disc.
        if (!picture.isNull()) {
            // With scale 0.5 the box is 100 by 100 at (50, 50). The picture is stretched to fill
            // it, so one that isn't square loses its proportions.
            const int width = int(image.width() * scale);
            const int height = int(image.height() * scale);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(image.width() / 2 - width / 2, image.height() / 2 - height / 2,
                                  width, height),
                picture);
        }
        found = cache.insert(key, image);
    }
    return *found;
}

QImage CreateIconAvatar(const QString &svgPath, const QColor &color, double fill)
{
    auto &cache = Cache(2);
    const QString key = ColorKey(color) + svgPath;
    auto found = cache.constFind(key);
    if (found == cache.constEnd()) {
        QImage image = GetColoredCircle(color);
        const int dx = int(image.width() * (1 - fill));
        const int dy = int(image.height() * (1 - fill));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        RenderSvg(painter, svgPath, image.rect().adjusted(dx, dy, -dx, -dy));
        painter.end();
        found = cache.insert(key, image);
    }
    return *found;
}

QImage CreateSvgImage(const QString &svgPath)
{
    QImage image = BlankImage();
    QPainter painter(&image);
    // The result isn't cached, and a bad SVG gives a fully transparent image, not a null one.
    RenderSvg(painter, svgPath, image.rect());
    return image;
}

QImage MakeRoundAvatar(const QImage &photo)
{
    QImage image = BlankImage();
    if (photo.isNull())
        return image;
    // The shorter side becomes 200 and the longer one overhangs: a 600 by 400 photo is scaled to
    // 300 by 200, then 50 pixels are cut from the left and from the right.
    const QImage scaled = photo.scaled(
        kAvatarSize, kAvatarSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QImage square = scaled.copy((scaled.width() - kAvatarSize) / 2,
        (scaled.height() - kAvatarSize) / 2, kAvatarSize, kAvatarSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The photo serves as the brush, so the antialiased ellipse gives it a smooth edge. The brush
    // starts at (0, 0), as the ellipse does, which keeps the two aligned.
    painter.setBrush(QBrush(square));
    painter.drawEllipse(0, 0, kAvatarSize, kAvatarSize);
    return image;
}

QImage &DrawStatusBadge(QImage &image, int status)
{
    QColor color;
    switch (status) {
    case 0:
        color = QColor(128, 217, 121);
        break;
    case 1:
        color = QColor(240, 194, 104);
        break;
    case 2:
        color = QColor(252, 119, 119);
        break;
    default:
        return image;
    }
    // Sizes and positions come from the height alone, so the image has to be square.
    const int h = image.height();
    const int outer = int(h * 0.3);
    const int inner = int(h * 0.22);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::transparent);
    painter.setBrush(color);
    const auto mode = painter.compositionMode();
    // Clear mode makes the covered pixels transparent, which needs an image with an alpha channel.
    // The old mode must be back before the dot is drawn, or the dot would erase too.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // At height 200 the hole is 60 wide and starts at 148, and the dot is 44 wide and starts at
    // 156. Both are centred on 178, which leaves a clear ring of 8 pixels, cut off at the image
    // edge.
    const int cut = (outer - inner) / 2 - outer + h;
    painter.drawEllipse(cut, cut, outer, outer);
    painter.setCompositionMode(mode);
    painter.drawEllipse(h - inner, h - inner, inner, inner);
    return image;
}

QImage &DrawIconBadge(QImage &image, const QString &svgPath, Qt::Alignment alignment, double size)
{
    const int h = image.height();
    // The extra 0.08 is the gap around the icon, half of it on each side.
    const int outer = int((size + 0.08) * h);
    const int inner = int(h * size);
    // Gives the hole's offset on one axis. For size 0.35 at height 200 the hole is 86 wide and the
    // icon 70, so the offset is -8 at the left or top and 122 at the right or bottom, centred on
    // the icon.
    const auto position = [&](Qt::AlignmentFlag first, Qt::AlignmentFlag last) {
        if (alignment & first)
            return -((outer - inner) / 2);
        return (alignment & last) ? (outer - inner) / 2 - outer + h : 0;
    };
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::transparent);
    painter.setBrush(Qt::transparent);
    const auto mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.drawEllipse(position(Qt::AlignLeft, Qt::AlignRight),
        position(Qt::AlignTop, Qt::AlignBottom), outer, outer);
    painter.setCompositionMode(mode);
    // As in the lambda above, left and top win when opposite flags are both set; the two places
    // must agree, or the icon leaves its hole.
    const int ix = (alignment & Qt::AlignRight) && !(alignment & Qt::AlignLeft) ? h - inner : 0;
    const int iy = (alignment & Qt::AlignBottom) && !(alignment & Qt::AlignTop) ? h - inner : 0;
    RenderSvg(painter, svgPath, QRectF(ix, iy, inner, inner));
    return image;
}

QString GetPersonalAvatarPrefix()
{
    return QStringLiteral("personal/");
}

QString GetAvatarImageId(const QString &avatarPath, int avatarKind)
{
    QString path = avatarPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For "a/b_1.png" start is 2 and end is 3, which gives "b". Without a slash lastIndexOf
    // returns -1, so start becomes 0.
    const int start = int(path.lastIndexOf(QLatin1Char('/'))) + 1;
    const int end = int(path.lastIndexOf(QLatin1Char('_')));
    // Also catches a name that begins with its only underscore, and an underscore found only in a
    // folder name, as in "a_b/c.png".
    if (end < 0 || end <= start)
        return {};
    const QString prefix = avatarKind == 0 ? GetPersonalAvatarPrefix() : QString();
    return prefix + path.mid(start, end - start);
}

} // namespace ks::addressbook
