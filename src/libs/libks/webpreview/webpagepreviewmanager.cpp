/*
 * Puts the user's setting and URL normalization in front of the preview manager and passes its
 * ready signal on. Request and IsProcessed normalize their argument while Find takes it as given,
 * so a lookup needs the normalized form. Of these, only Request checks the setting.
 */
#include "libks/webpreview/webpagepreviewmanager.h"

#include <QtCore/QUrl>

namespace ks::webpreview {

WebPagePreviewManager::WebPagePreviewManager(QNetworkAccessManager *networkManager,
    PreviewManager::StoreProvider store, std::function<bool()> enabled)
    : m_previewManager(new PreviewManager(networkManager, std::move(store), this))
    , m_enabled(std::move(enabled))
{
    // Lets the struct travel through queued connections under its full name.
    qRegisterMetaType<PreviewLinkData>("ks::webpreview::PreviewLinkData");
    connect(m_previewManager, &PreviewManager::ready, this, &WebPagePreviewManager::ready);
}

WebPagePreviewManager::~WebPagePreviewManager()
{
    // Deleted while m_enabled and the QObject base still exist; the child leaves its parent's
    // list, so it is not deleted twice.
    delete m_previewManager;
}

bool WebPagePreviewManager::Request(const QString &url)
{
    // Fetching a link tells its server the user's address: only while the user allows it.
    if (!IsEnabled())
        return false;
    return m_previewManager->AddRequest(NormalizeUrl(url));
}

QSharedPointer<PreviewLinkData> WebPagePreviewManager::Find(const QString &url)
{
    return m_previewManager->Find(url);
}

bool WebPagePreviewManager::IsProcessed(const QString &url) const
{
    return m_previewManager->IsProcessed(NormalizeUrl(url));
}

QString WebPagePreviewManager::NormalizeUrl(const QString &text)
{
    const QUrl url = QUrl::fromUserInput(text);
    return url.isValid() ? url.toString() : QString();
}

} // namespace ks::webpreview
