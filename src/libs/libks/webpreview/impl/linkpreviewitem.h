#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <memory>

#include "libks/libks_export.h"

namespace ks::webpreview {

struct PreviewLinkData;

/// One link whose preview is shown under a message: its kind, how far its fetch came, the
/// page's metadata and image while the fetch runs, and the rendered preview afterwards.
class LIBKS_EXPORT LinkPreviewItem : public QObject
{
    Q_OBJECT

public:
    enum Type { WebPage = 0, Image = 1 };
    enum Status { Pending = 0, Failed = 1, Ready = 2 };

    /// What the fetch works with; freed with the fetch (ReleaseData).
    struct Data
    {
        QString cacheText;
        QString html;
        QString imageName;
        QByteArray thumbnail;
        QByteArray imageData;
        QMap<QString, QString> metaTags;
    };

    explicit LinkPreviewItem(const QString &url, QObject *parent = nullptr);
    ~LinkPreviewItem() override;

    /// Image (1) when the file name ends in .jpg or .png (any case), else web page (0).
    static int TypeFromUrl(const QString &url);

    int type = WebPage;
    int status = Pending;
    QString url;
    QSharedPointer<PreviewLinkData> previewData;

    bool HasData() const { return m_data != nullptr; }
    /// Null once released.
    Data *GetData() const { return m_data.get(); }

    QString GetMetaTag(const QString &key) const;
    QString GetTitle() const;
    QString GetDescription() const;
    QString GetImageUrl() const;
    void SetImageUrl(const QString &url);
    bool HasImageUrl() const;
    void SetImageData(const QByteArray &bytes);
    void SetStatus(bool valid);
    void CopyFrom(const LinkPreviewItem &other);
    /// Takes a store record: its JSON text and thumbnail.
    void LoadCache(const QString &text, const QByteArray &image);
    /// Takes the page parser's map (title, description and image with their fall-backs).
    void SetMetaTags(const QMap<QString, QString> &parsed);
    void UpdateCacheText();
    /// Whether the fetched preview can be shown.
    bool IsValid() const;

    /// Non-empty value of `first`, else the value of `second`.
    static QString GetFirstMetaTag(
        const QMap<QString, QString> &map, const QString &first, const QString &second);
    /// The image URL of `key` made absolute against the page's URL; the site's favicon when
    /// the page names none; empty when it cannot be made valid.
    static QString ResolveImageUrl(
        const QMap<QString, QString> &map, const QString &key, const QString &pageUrl);

public slots:
    void ReleaseData();

private:
    std::unique_ptr<Data> m_data;
};

using LinkPreviewItemPtr = QSharedPointer<LinkPreviewItem>;

} // namespace ks::webpreview
