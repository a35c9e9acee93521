#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQuick/QQuickTextDocument>

#include "libks/webpreview/previewlinkdata.h"

/// Shows a link's preview block (site, title, description, picture) in a read-only Qt Quick
/// text editor's document: the rendered block with its picture as the document's resource.
/// The block's own text colour placeholder takes `textColor`.
class LinkPreviewDocument : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    /// A ks::webpreview::PreviewLinkData, as the message models hand it out; anything else
    /// empties the block.
    Q_PROPERTY(QVariant preview READ preview WRITE setPreview NOTIFY previewChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY previewChanged)
    Q_PROPERTY(QString url READ url NOTIFY previewChanged)
    Q_PROPERTY(QString title READ title NOTIFY previewChanged)

public:
    explicit LinkPreviewDocument(QObject *parent = nullptr);

    QQuickTextDocument *document() const { return m_document; }
    void setDocument(QQuickTextDocument *document);
    QVariant preview() const;
    void setPreview(const QVariant &preview);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    bool hasPreview() const { return m_hasPreview; }
    QString url() const { return m_preview.url; }
    QString title() const;

    /// Only web links leave the block.
    Q_INVOKABLE static bool isOpenableLink(const QString &link);

signals:
    void documentChanged();
    void previewChanged();
    void textColorChanged();

private:
    void Fill();

    QPointer<QQuickTextDocument> m_document;
    ks::webpreview::PreviewLinkData m_preview;
    bool m_hasPreview = false;
    QColor m_textColor;
};
