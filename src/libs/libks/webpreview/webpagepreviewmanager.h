#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <functional>

#include "libks/libks_export.h"
#include "libks/webpreview/impl/previewmanager.h"
#include "libks/webpreview/previewlinkdata.h"

class QNetworkAccessManager;

namespace ks::webpreview {

/// The client's link-preview service, made and owned by the service hub.
class LIBKS_EXPORT WebPagePreviewManager : public QObject
{
    Q_OBJECT

public:
    /// `enabled` tells whether previews are switched on (the profile's setting); empty: on.
    WebPagePreviewManager(QNetworkAccessManager *networkManager,
        PreviewManager::StoreProvider store, std::function<bool()> enabled = {});
    ~WebPagePreviewManager() override;

    bool IsEnabled() const { return !m_enabled || m_enabled(); }
    /// Starts the fetch of the normalized URL; true when one started.
    bool Request(const QString &url);
    /// The preview of the URL as given (one that FindUrls or ready produced).
    QSharedPointer<PreviewLinkData> Find(const QString &url);
    bool IsProcessed(const QString &url) const;
    PreviewManager *GetPreviewManager() const { return m_previewManager; }

    /// The text read as a user's URL, empty when it is not valid.
    static QString NormalizeUrl(const QString &text);

signals:
    /// A fetch for that URL has finished.
    void ready(const QString &url);

private:
    PreviewManager *m_previewManager;
    std::function<bool()> m_enabled;
};

} // namespace ks::webpreview
