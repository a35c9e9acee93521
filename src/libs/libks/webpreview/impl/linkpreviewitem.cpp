/*
 * Holds the preview of one link: its kind, its status and a data block with meta tags, image
 * bytes, thumbnail and the JSON text for the cache. The tags come either from a parsed page
 * through SetMetaTags, which also rebuilds the JSON, or from stored JSON through LoadCache.
 * IsValid then tells whether there is enough to show. ReleaseData frees the block, after which
 * getters return empty values and setters of its contents do nothing, hence the null checks
 * throughout.
 */
#include "libks/webpreview/impl/linkpreviewitem.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrl>

#include "common/logger/logger.h"
#include "libks/webpreview/previewlinkdata.h"

KS_LOG_CATEGORY("libks.webpreview");

namespace ks::webpreview {

namespace {

// These keys are used in the parsed map and in the cached JSON alike, so after a change here
// LoadCache would no longer yield titles or images from texts stored before.
const QString kItemOgTitle = QStringLiteral("og:title");
const QString kItemOgDescription = QStringLiteral("og:description");
const QString kItemOgImage = QStringLiteral("og:image");

} // namespace

LinkPreviewItem::LinkPreviewItem(const QString &url, QObject *parent)
    : QObject(parent)
    , type(TypeFromUrl(url))
    , url(url)
    , m_data(std::make_unique<Data>())
{
    // A link to an image is its own picture, so the image URL is known without reading a page.
    if (type == Image)
        m_data->metaTags.insert(kItemOgImage, url);
}

LinkPreviewItem::~LinkPreviewItem() = default;

// Judges by the suffix of the last path segment alone, in any letter case and without the query:
// "pic.png?w=200" is an Image, while "photo.jpeg" and a name without a dot are a WebPage.
int LinkPreviewItem::TypeFromUrl(const QString &url)
{
    const QString name = QUrl(url, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return WebPage;
    const QString suffix = name.mid(dot + 1).toUpper();
    return suffix == QLatin1String("JPG") || suffix == QLatin1String("PNG") ? Image : WebPage;
}

QString LinkPreviewItem::GetMetaTag(const QString &key) const
{
    return m_data ? m_data->metaTags.value(key) : QString();
}

QString LinkPreviewItem::GetTitle() const
{
    return GetMetaTag(kItemOgTitle);
}

QString LinkPreviewItem::GetDescription() const
{
    return GetMetaTag(kItemOgDescription);
}

QString LinkPreviewItem::GetImageUrl() const
{
    return GetMetaTag(kItemOgImage);
}

void LinkPreviewItem::SetImageUrl(const QString &imageUrl)
{
    // The cache text keeps its old content until UpdateCacheText runs.
    if (m_data)
        m_data->metaTags.insert(kItemOgImage, imageUrl);
}

bool LinkPreviewItem::HasImageUrl() const
{
    return !GetImageUrl().isEmpty();
}

void LinkPreviewItem::SetImageData(const QByteArray &bytes)
{
    if (m_data)
        m_data->imageData = bytes;
}

void LinkPreviewItem::SetStatus(bool valid)
{
    status = valid ? Ready : Failed;
}

// Takes over kind, status, tags and image bytes; the URL, the cache text and the thumbnail stay
// this item's own. If either block has been released, just kind and status are copied.
void LinkPreviewItem::CopyFrom(const LinkPreviewItem &other)
{
    type = other.type;
    status = other.status;
    if (m_data && other.m_data) {
        m_data->metaTags = other.m_data->metaTags;
        m_data->imageData = other.m_data->imageData;
    }
}

void LinkPreviewItem::LoadCache(const QString &text, const QByteArray &image)
{
    if (!m_data)
        return;
    m_data->cacheText = text;
    m_data->thumbnail = image;
    // Cleared before parsing, so text that is not a JSON object leaves no tags of an earlier load,
    // though the text and the thumbnail are kept.
    m_data->metaTags.clear();
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return;
    const QJsonObject object = document.object();
    // A value that is not a string is stored as an empty one, which the getters report like a
    // missing tag.
    for (auto it = object.begin(); it != object.end(); ++it)
        m_data->metaTags.insert(
            it.key(), it.value().isString() ? it.value().toString() : QString());
}

// Reduces the parsed map to three tags, each present even if empty. The Open Graph value comes
// first, the plain title or description after it. The cache text is rebuilt last so that it
// contains all three.
void LinkPreviewItem::SetMetaTags(const QMap<QString, QString> &parsed)
{
    if (!m_data)
        return;
    m_data->metaTags.clear();
    m_data->metaTags.insert(
        kItemOgTitle, GetFirstMetaTag(parsed, kItemOgTitle, QStringLiteral("title")));
    m_data->metaTags.insert(kItemOgDescription,
        GetFirstMetaTag(parsed, kItemOgDescription, QStringLiteral("description")));
    m_data->metaTags.insert(kItemOgImage, ResolveImageUrl(parsed, kItemOgImage, url));
    UpdateCacheText();
}

void LinkPreviewItem::UpdateCacheText()
{
    if (!m_data)
        return;
    // Just the tags go into the JSON, as string values that LoadCache can read back; image bytes
    // are not part of it.
    QJsonObject object;
    for (auto it = m_data->metaTags.cbegin(); it != m_data->metaTags.cend(); ++it)
        object.insert(it.key(), it.value());
    m_data->cacheText = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool LinkPreviewItem::IsValid() const
{
    if (!m_data)
        return false;
    // Either picture will do: the thumbnail set by LoadCache or the bytes set by SetImageData. A
    // page needs a title and a description besides, so one without a picture is not valid.
    const bool hasImage = !m_data->thumbnail.isEmpty() || !m_data->imageData.isEmpty();
    const bool valid =
        type == Image ? hasImage : hasImage && !GetTitle().isEmpty() && !GetDescription().isEmpty();
    if (!valid)
        LOG_DEBUG() << "Image: " + QString::number(hasImage ? 1 : 0) + ", Title: " + GetTitle() +
                ", Desc: " + GetDescription();
    return valid;
}

QString LinkPreviewItem::GetFirstMetaTag(
    const QMap<QString, QString> &map, const QString &first, const QString &second)
{
    const QString value = map.value(first);
    // An empty first value counts as missing.
    return value.isEmpty() ? map.value(second) : value;
}

QString LinkPreviewItem::ResolveImageUrl(
    const QMap<QString, QString> &map, const QString &key, const QString &pageUrl)
{
    // Also accepts a link typed without a scheme, such as "example.com/news", and supplies one.
    QUrl base = QUrl::fromUserInput(pageUrl);
    const QString value = map.value(key);
    // A page that names no image gets the favicon at its host's root.
    if (value.isEmpty()) {
        base.setPath(QStringLiteral("/favicon.ico"));
        return base.isValid() ? base.toString() : QString();
    }
    QUrl image(value, QUrl::TolerantMode);
    // Lends the page's scheme to "//cdn.example.com/a.png", which has a host but no scheme.
    if (image.scheme().isEmpty())
        image.setScheme(base.scheme());
    QUrl result;
    if (image.isRelative()) {
        base.setPath(base.path() + image.path());
        result = base;
    } else if (!image.host().isEmpty()) {
        result = image;
    } else {
        // The image has no host, so it is looked up on the page's: "/img/a.png" on a page at
        // "example.com/news/1" becomes "example.com/img/a.png" with the page's scheme.
        base.setPath(image.path());
        result = base;
    }
    return result.isValid() ? result.toString() : QString();
}

// Kind, status and URL survive; IsValid returns false from here on, as no setter above makes a new
// block.
void LinkPreviewItem::ReleaseData()
{
    m_data.reset();
}

} // namespace ks::webpreview
