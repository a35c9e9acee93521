#include "textinput/linkpreviewdocument.h"

#include <QtCore/QUrl>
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
    Fill();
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
    Fill();
    emit previewChanged();
}

void LinkPreviewDocument::setTextColor(const QColor &color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    Fill();
    emit textColorChanged();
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

void LinkPreviewDocument::Fill()
{
    QTextDocument *document = m_document ? m_document->textDocument() : nullptr;
    if (!document)
        return;
    document->clear();
    if (!m_hasPreview)
        return;
    for (const ks::webpreview::PreviewResource &resource : std::as_const(m_preview.resources)) {
        if (resource.resource.isValid())
            document->addResource(resource.type, resource.name, resource.resource);
    }
    QString html = m_preview.html;
    html.replace(QLatin1String("${LinkPreviewText}"),
        m_textColor.isValid() ? m_textColor.name() : QStringLiteral("black"));
    document->setHtml(html);
}
