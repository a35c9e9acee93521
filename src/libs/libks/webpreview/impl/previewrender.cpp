/*
 * Turns a fetched or cached record into what the message view shows: an HTML block and the picture
 * it refers to. CreatePreviewLinkData calls Render, which fills the record's HTML, image name and
 * thumbnail, and then packs them with a rounded pixmap. The HTML and the picture are tied together
 * only by the image name, which comes from a counter shared by all records. Remote text is
 * shortened first and escaped afterwards.
 */
#include "libks/webpreview/impl/previewrender.h"

#include <QtCore/QBuffer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>

#include "ksgui/gui/cs/colorschemereader.h"
#include "ksgui/gui/cs/utils.h"

namespace ks::webpreview {

namespace {

const QString kRenderImageName = QStringLiteral("link_image_%1");
constexpr int kRenderTitleLimit = 64;
constexpr int kRenderDescriptionLimit = 128;
// Larger pictures are not decoded: a small compressed file can claim a huge canvas.
constexpr int kRenderMaxSide = 8192;
// Catches what the side limit lets through: 8000 by 6000 fits both sides but has 48000000 pixels.
constexpr qint64 kRenderMaxPixels = 40'000'000;
constexpr int kRenderPageBox = 100;
constexpr qreal kRenderCornerRadius = 10;

int &ImageCounter()
{
    static int counter = 0;
    return counter;
}

// Built on first use, with the colours of the scheme at that time. Colours are replaced before any
// page text is filled in, so a title containing "${...}" is not treated as a colour name.
const QString &PageTemplate()
{
    static const QString page = [] {
        const QStringList lines = {
            QStringLiteral("<table><tr>"),
            QStringLiteral("    <td><a href=\"%1\"><img src=\"%2\"></img></a></td>"),
            QStringLiteral("    <td width=\"100px\"></td>"),
            QStringLiteral("    <td style=\"vertical-align:top\">"),
            QStringLiteral("    <p style=\"margin-left:8px; margin-top:0px; margin-bottom:4px\">"),
            QStringLiteral("    <a href=\"%3\"style=\"font-family:'Roboto'; font-weight:400; "
                           "text-decoration:none; color:${LinkPreviewText};\">%4</a></p>"),
            QStringLiteral("    <p style=\"margin-left:8px; margin-top:0px; margin-bottom:4px\">"),
            QStringLiteral("    <a href=\"%5\"style=\"font-family:'Roboto'; font-weight:400; "
                           "text-decoration:none; color:${AccentPrimary};\">%6</a></p>"),
            QStringLiteral("    <p style=\"margin-left:8px; margin-top:0px; "
                           "margin-bottom:0px\">%7</p></td>"),
            QStringLiteral("    </tr></table>"),
        };
        QString text = lines.join(QString());
        common::gui::cs::Utils::GetColorSchemeReader().replaceColors(text);
        return text;
    }();
    return page;
}

const QString kRenderImageTemplate =
    QStringLiteral("<br><a href=\"%1\"><img src=\"%2\"></img></a>");

/// The image of `bytes`, or a null image when it does not decode or is too large to.
QImage DecodeLimited(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Comes from the image header, before the pixels are decoded, so an oversized picture costs no
    // canvas memory.
    const QSize size = reader.size();
    if (size.isValid() &&
        (size.width() > kRenderMaxSide || size.height() > kRenderMaxSide ||
            qint64(size.width()) * size.height() > kRenderMaxPixels))
        return QImage();
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}

// Gives the box that Thumbnail then scales into with the aspect ratio kept. An image link of 1200
// by 800 gets 300 by 200; one of 150 by 900 gets 150 by 300 and ends up 50 by 300. For a page, 400
// by 200 gets 100 by 100 and ends up 100 by 50. Page pictures just under the box are enlarged: 80
// by 40 reaches the threshold of 75 and becomes 100 by 50, while 60 by 50 keeps its size.
QSize TargetSize(int type, int w, int h)
{
    if (type == LinkPreviewItem::Image) {
        const QSize box = w < h ? QSize(200, 300) : QSize(300, 200);
        return QSize(qMin(w, box.width()), qMin(h, box.height()));
    }
    QSize target(w, h);
    const int grow = kRenderPageBox * 3 / 4;
    if (w < kRenderPageBox && h < kRenderPageBox && (w >= grow || h >= grow))
        target = QSize(kRenderPageBox, kRenderPageBox);
    return QSize(qMin(target.width(), kRenderPageBox), qMin(target.height(), kRenderPageBox));
}

// Empty when the bytes are missing, too large or not decodable; the caller then keeps the
// thumbnail it has.
QByteArray Thumbnail(int type, const QByteArray &imageData)
{
    const QImage image = DecodeLimited(imageData);
    if (image.isNull())
        return QByteArray();
    const QImage scaled = image.scaled(TargetSize(type, image.width(), image.height()),
        Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!scaled.save(&buffer, "PNG"))
        return QByteArray();
    return png;
}

QPixmap RoundedPixmap(const QByteArray &png)
{
    QPixmap source;
    if (!source.loadFromData(png))
        return QPixmap();
    QPixmap rounded(source.size());
    // A new pixmap has undefined content, and the corners outside the clip path are not painted
    // later.
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rounded.rect()), kRenderCornerRadius, kRenderCornerRadius);
    painter.setClipPath(path);
    painter.drawPixmap(0, 0, source);
    painter.end();
    return rounded;
}

/// Only web links go into the block's href attributes.
QString SafeLink(const QString &url)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QString();
    return url.toHtmlEscaped();
}

} // namespace

void Elide(QString &text, int limit)
{
    if (text.size() <= limit)
        return;
    // With a limit of 64, a last space at 50 is near enough, and the text is cut there. A last
    // space at 40 is 24 away, so the cut falls at 61, inside a word, and the dots bring the text
    // to 64.
    const qsizetype space = text.left(limit).lastIndexOf(QLatin1Char(' '));
    const qsizetype cut = space >= 0 && limit - space < 16 ? space : limit - 3;
    text = text.left(cut) + QStringLiteral("...");
}

bool Render(const LinkPreviewItemPtr &item)
{
    if (!item || !item->HasData())
        return false;
    LinkPreviewItem::Data &data = *item->GetData();
    // HTML that is already there is kept together with its image name, so rendering a record twice
    // does not break the link between them.
    if (data.html.isEmpty()) {
        QString site = QUrl::fromUserInput(item->url).host();
        if (site.startsWith(QLatin1String("www.")))
            site = site.mid(4);
        QString title = item->GetTitle();
        QString description = item->GetDescription();
        data.imageName = kRenderImageName.arg(ImageCounter());
        // Shortened before escaping: a cut made afterwards could split an entity such as "&amp;"
        // and would count its characters as text.
        Elide(title, kRenderTitleLimit);
        Elide(description, kRenderDescriptionLimit);
        // Empty for other schemes, which leaves the block without a target. The values below go
        // into the template in a single arg call, so a "%1" inside a title is not taken for a
        // placeholder.
        const QString link = SafeLink(item->url);
        // Remote texts go in as text, never as markup.
        data.html = item->type == LinkPreviewItem::Image
            ? kRenderImageTemplate.arg(link, data.imageName.toHtmlEscaped())
            : PageTemplate().arg(link, data.imageName.toHtmlEscaped(), link, site.toHtmlEscaped(),
                  link, title.toHtmlEscaped(), description.toHtmlEscaped());
        const QByteArray thumbnail = Thumbnail(item->type, data.imageData);
        if (!thumbnail.isEmpty())
            data.thumbnail = thumbnail;
    }
    // Raised after the name was taken: the first record gets link_image_0 and the next
    // link_image_1.
    ++ImageCounter();
    return true;
}

QSharedPointer<PreviewLinkData> CreatePreviewLinkData(const LinkPreviewItemPtr &item)
{
    if (!Render(item))
        return nullptr;
    const LinkPreviewItem::Data &data = *item->GetData();
    auto preview = QSharedPointer<PreviewLinkData>::create();
    preview->url = item->url;
    preview->html = data.html;
    PreviewResource resource;
    // Must equal the src in the HTML, as that is how the picture is found for the block.
    resource.name = QUrl(data.imageName);
    resource.title = item->GetTitle();
    resource.description = item->GetDescription();
    const QPixmap pixmap = RoundedPixmap(data.thumbnail);
    // Without a usable thumbnail the resource is still appended, with its title and description
    // but no picture.
    if (!pixmap.isNull())
        resource.resource = QVariant::fromValue(pixmap);
    preview->resources.append(resource);
    return preview;
}

} // namespace ks::webpreview
