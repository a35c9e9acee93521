#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "libks/libks_export.h"
#include "libks/webpreview/previewlinkdata.h"

namespace ks::webpreview {

class WebPagePreviewManager;

/// The preview of a message's first link, asked once: exactly one of previewReady and
/// previewFailed follows, or nothing for a text without links.
class LIBKS_EXPORT PreviewRequest : public QObject
{
    Q_OBJECT

public:
    /// `service` may be null (no previews: every request fails).
    explicit PreviewRequest(WebPagePreviewManager *service, QObject *parent = nullptr);

    void Request(const QString &text);

    /// At most five links of the text's first 1024 characters, normalized; ftp links left out.
    static QStringList FindUrls(const QString &text);
    static bool HasUrls(const QString &text);

signals:
    void previewReady(const ks::webpreview::PreviewLinkData &data);
    void previewFailed();

private slots:
    void OnPreviewCacheChanged(const QString &url);

private:
    bool IsEnabled() const;
    void Disconnect();

    QPointer<WebPagePreviewManager> m_service;
    QSet<QString> m_pendingUrls;
};

} // namespace ks::webpreview
