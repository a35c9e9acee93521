/*
 * Turns a message text into one preview answer: its first link is looked up in the shared service
 * and, if not yet processed, requested there. The pending set ties the service's ready signal,
 * which names a URL, to the link this object waits for. An answer may be emitted inside Request
 * itself, so receivers must connect before calling it. Once nothing is pending, the object stops
 * listening to the service.
 */
#include "libks/webpreview/previewrequest.h"

#include <QtCore/QUrl>

#include "common/tools/url.h"
#include "libks/webpreview/webpagepreviewmanager.h"

namespace ks::webpreview {

namespace {

constexpr int kRequestTextLimit = 1024;
constexpr int kRequestMaxUrls = 5;

} // namespace

PreviewRequest::PreviewRequest(WebPagePreviewManager *service, QObject *parent)
    : QObject(parent)
    , m_service(service)
{
    if (IsEnabled())
        connect(
            m_service, &WebPagePreviewManager::ready, this, &PreviewRequest::OnPreviewCacheChanged);
}

bool PreviewRequest::IsEnabled() const
{
    return m_service && m_service->IsEnabled();
}

void PreviewRequest::Disconnect()
{
    if (m_service)
        disconnect(
            m_service, &WebPagePreviewManager::ready, this, &PreviewRequest::OnPreviewCacheChanged);
}

QStringList PreviewRequest::FindUrls(const QString &text)
{
    const QString head = text.left(kRequestTextLimit);
    QStringList urls;
    for (const tools::url::UrlRange &range : tools::url::FindUrlRanges(head)) {
        // Counts accepted links only, so skipped ones take no place: two ftp links followed by
        // five web links still give five.
        if (urls.size() >= kRequestMaxUrls)
            break;
        const QString piece = head.mid(range.start, range.length);
        if (piece.startsWith(QLatin1String("ftp:"), Qt::CaseInsensitive))
            continue;
        const QUrl url = QUrl::fromUserInput(piece);
        if (!url.isValid() || url.isEmpty())
            continue;
        urls.append(url.toString());
    }
    return urls;
}

bool PreviewRequest::HasUrls(const QString &text)
{
    return !FindUrls(text).isEmpty();
}

void PreviewRequest::Request(const QString &text)
{
    if (!IsEnabled()) {
        emit previewFailed();
        return;
    }
    const QStringList urls = FindUrls(text);
    if (urls.isEmpty()) {
        m_pendingUrls.clear();
        return;
    }
    const QString url = urls.first();
    // Must precede the handler call below, which ignores a URL that is not pending.
    m_pendingUrls.insert(url);
    if (m_service->IsProcessed(url)) {
        OnPreviewCacheChanged(url);
        if (m_pendingUrls.isEmpty())
            Disconnect();
        return;
    }
    m_service->Request(url);
}

void PreviewRequest::OnPreviewCacheChanged(const QString &url)
{
    if (m_pendingUrls.contains(url)) {
        const bool enabled = IsEnabled();
        const QSharedPointer<PreviewLinkData> data = m_service ? m_service->Find(url) : nullptr;
        // Removed before the signals go out, so a repeated ready for this URL gives no second
        // answer.
        m_pendingUrls.remove(url);
        if (enabled) {
            if (data)
                emit previewReady(*data);
            else
                emit previewFailed();
        }
    }
    // Members are read here after the signals, so a slot must not delete this object directly;
    // deleteLater is fine.
    if (m_pendingUrls.isEmpty() && IsEnabled())
        Disconnect();
}

} // namespace ks::webpreview
