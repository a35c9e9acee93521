#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQuick/QQuickTextDocument>

#include "libks/webpreview/previewlinkdata.h"

/// A link's preview block (site, title, description, picture) for a read-only Qt Quick text
/// editor: `html` is the rendered block, with its text colour placeholder taking `textColor`,
/// for the editor's text; its picture goes into the editor's document as a resource.
class LinkPreviewDocument : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickTextDocument *document READ document WRITE setDocument NOTIFY documentChanged)
    /// A ks::webpreview::PreviewLinkData, as the message models hand it out; anything else
    /// empties the block.
    Q_PROPERTY(QVariant preview READ preview WRITE setPreview NOTIFY previewChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    /// The title's colour where the application's colour scheme left it unfilled.
    Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor NOTIFY linkColorChanged)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY previewChanged)
    /// The block for the editor's text; empty without a preview.
    Q_PROPERTY(QString html READ html NOTIFY htmlChanged)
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
    QColor linkColor() const { return m_linkColor; }
    void setLinkColor(const QColor &color);
    bool hasPreview() const { return m_hasPreview; }
    QString html() const;
    QString url() const { return m_preview.url; }
    QString title() const;

    /// Only web links leave the block.
    Q_INVOKABLE static bool isOpenableLink(const QString &link);

signals:
    void documentChanged();
    void previewChanged();
    void textColorChanged();
    void linkColorChanged();
    void htmlChanged();

private:
    void AddResources();

    QPointer<QQuickTextDocument> m_document;
    ks::webpreview::PreviewLinkData m_preview;
    bool m_hasPreview = false;
    QColor m_textColor;
    QColor m_linkColor;
};
