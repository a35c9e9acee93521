#include "qmlapp/services/linkpreviewdocument.h"

#include <QtCore/QBuffer>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QTextDocument>

LinkPreviewDocument::LinkPreviewDocument(QObject *parent)
    : QObject(parent)
{
}

void LinkPreviewDocument::setDocument(QQuickTextDocument *document)
{
    if (document == m_document)
        return;
    m_document = document;
    AddResources();
    emit documentChanged();
}

QVariant LinkPreviewDocument::preview() const
{
    return m_hasPreview ? QVariant::fromValue(m_preview) : QVariant();
}

void LinkPreviewDocument::setPreview(const QVariant &preview)
{
    const bool valid = preview.canConvert<ks::webpreview::PreviewLinkData>();
    m_preview = valid ? preview.value<ks::webpreview::PreviewLinkData>()
                      : ks::webpreview::PreviewLinkData();
    m_hasPreview = valid && !m_preview.html.isEmpty();
    // The picture first: the editor lays the block out as soon as its text changes.
    AddResources();
    emit previewChanged();
    emit htmlChanged();
}

void LinkPreviewDocument::setLinkColor(const QColor &color)
{
    if (color == m_linkColor)
        return;
    m_linkColor = color;
    emit linkColorChanged();
    emit htmlChanged();
}

void LinkPreviewDocument::setTextColor(const QColor &color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    emit textColorChanged();
    emit htmlChanged();
}

QString LinkPreviewDocument::title() const
{
    return m_preview.resources.isEmpty() ? QString() : m_preview.resources.first().title;
}

bool LinkPreviewDocument::isOpenableLink(const QString &link)
{
    const QString scheme = QUrl(link).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString LinkPreviewDocument::html() const
{
    if (!m_hasPreview)
        return {};
    QString html = m_preview.html;
    html.replace(QLatin1String("${LinkPreviewText}"),
        m_textColor.isValid() ? m_textColor.name() : QStringLiteral("black"));
    // A colour the application's scheme did not fill.
    html.replace(QLatin1String("${AccentPrimary}"),
        m_linkColor.isValid() ? m_linkColor.name() : QStringLiteral("blue"));
    // A Qt Quick text editor loads its pictures by address, not from the document's
    // resources: the picture goes in as data.
    for (const ks::webpreview::PreviewResource &resource : std::as_const(m_preview.resources)) {
        const QImage picture = resource.resource.value<QPixmap>().toImage();
        if (picture.isNull())
            continue;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        html.replace(QStringLiteral("src=\"%1\"").arg(resource.name.toString()),
            QStringLiteral("src=\"data:image/png;base64,%1\"")
                .arg(QString::fromLatin1(png.toBase64())));
    }
    return html;
}

void LinkPreviewDocument::AddResources()
{
    QTextDocument *document = m_document ? m_document->textDocument() : nullptr;
    if (!document || !m_hasPreview)
        return;
    for (const ks::webpreview::PreviewResource &resource : std::as_const(m_preview.resources)) {
        if (!resource.resource.isValid())
            continue;
        // A Qt Quick text editor draws its pictures from images: a pixmap would stay blank.
        const QVariant picture = resource.resource.canConvert<QPixmap>()
            ? QVariant(resource.resource.value<QPixmap>().toImage())
            : resource.resource;
        document->addResource(resource.type, resource.name, picture);
    }
    // A block already laid out finds its picture now.
    document->markContentsDirty(0, document->characterCount());
}
