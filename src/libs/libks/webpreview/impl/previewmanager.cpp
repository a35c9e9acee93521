/*
 * Keeps one record per URL and decides when requests that missed the store may use the network.
 * AddRequest inserts a pending record and starts the look-up; a miss comes back through
 * OnLinkPreviewNotFound onto a stack that NextHttpRequest empties from the top, and a finished
 * request triggers the next. The hash and the list of uses describe the same records and must
 * change together, as each entry holds an iterator into the list.
 */
#include "libks/webpreview/impl/previewmanager.h"

#include <QtNetwork/QNetworkAccessManager>

#include <kschat/linkpreviewstore.h>

#include "common/logger/logger.h"
#include "libks/webpreview/impl/addressguard.h"
#include "libks/webpreview/impl/linkpreviewrequest.h"
#include "libks/webpreview/previewlinkdata.h"

KS_LOG_CATEGORY("libks.webpreview");

namespace ks::webpreview {

PreviewManager::PreviewManager(
    QNetworkAccessManager *networkManager, StoreProvider store, QObject *parent)
    : IPreviewManager(parent)
    , m_networkManager(networkManager)
    , m_store(std::move(store))
{
}

PreviewManager::~PreviewManager() = default;

bool PreviewManager::AddRequest(const QString &url)
{
    if (url.isEmpty())
        return false;
    // A failed link keeps its record as well, so it is not fetched again until that record is
    // evicted.
    if (auto it = m_previews.find(url); it != m_previews.end()) {
        Touch(*it);
        return false;
    }
    auto item = LinkPreviewItemPtr::create(url);
    // Inserted before Get, which can finish the request, and so call back into this class, before
    // it returns.
    Insert(url, item);
    auto *request = new LinkPreviewRequest(
        item, m_networkManager.data(), m_store ? m_store() : nullptr, this, 0);
    request->Get();
    return true;
}

QSharedPointer<PreviewLinkData> PreviewManager::Find(const QString &url)
{
    auto it = m_previews.find(url);
    if (url.isEmpty() || it == m_previews.end())
        return nullptr;
    Touch(*it);
    return it->item->status == LinkPreviewItem::Ready ? it->item->previewData : nullptr;
}

bool PreviewManager::IsProcessed(const QString &url) const
{
    const auto it = m_previews.constFind(url);
    return !url.isEmpty() && it != m_previews.constEnd() &&
        it->item->status != LinkPreviewItem::Pending;
}

void PreviewManager::OnLinkPreviewNotFound()
{
    auto *request = qobject_cast<LinkPreviewRequest *>(sender());
    if (!request)
        return;
    LOG_DEBUG() << "Not found in db, host: " << HostForLog(request->GetItem()->url);
    m_requestStack.append(request);
    NextHttpRequest();
}

void PreviewManager::NextHttpRequest()
{
    LOG_DEBUG() << "NextHttpRequest, requestStack.size = " << m_requestStack.size()
                << ", current requestCounter = " << m_requestCounter;
    // If A, B and C are waiting, C goes first. A request destroyed while it waited reads as null
    // and is skipped.
    while (m_requestCounter < 1 && !m_requestStack.isEmpty()) {
        const QPointer<LinkPreviewRequest> next = m_requestStack.takeLast();
        if (!next)
            continue;
        ++m_requestCounter;
        next->GetHttp();
        return;
    }
}

void PreviewManager::OnLinkPreviewRequestReady()
{
    auto *request = qobject_cast<LinkPreviewRequest *>(sender());
    if (!request)
        return;
    m_requestCounter = qMax(0, m_requestCounter - 1);
    const LinkPreviewItemPtr item = request->GetItem();
    LOG_DEBUG() << "Ready(" + QString(item->status == LinkPreviewItem::Ready ? "success" : "fail") +
            ") host: " + HostForLog(item->url);
    NextHttpRequest();
    // A redirect's own request was not started by AddRequest, so its target URL gets a record
    // here.
    if (!m_previews.contains(item->url))
        Insert(item->url, item);
    emit ready(item->url);
}

// The URL must not be in the map yet: a second insert would leave its old node behind in the list.
void PreviewManager::Insert(const QString &url, const LinkPreviewItemPtr &item)
{
    m_uses.push_back(url);
    m_previews.insert(url, Entry { item, std::prev(m_uses.end()) });
    while (m_previews.size() > MaxEntries)
        EvictOldest();
}

void PreviewManager::Touch(Entry &entry)
{
    // Splicing moves the node without invalidating its iterator, so entry.use stays correct.
    m_uses.splice(m_uses.end(), m_uses, entry.use);
}

void PreviewManager::EvictOldest()
{
    // A record whose fetch still runs stays: its answer is still awaited.
    for (auto it = m_uses.begin(); it != m_uses.end(); ++it) {
        auto entry = m_previews.find(*it);
        if (entry->item->status == LinkPreviewItem::Pending)
            continue;
        m_previews.erase(entry);
        m_uses.erase(it);
        return;
    }
    // Every record is pending: the oldest goes anyway, the map stays bounded.
    m_previews.remove(m_uses.front());
    m_uses.pop_front();
}

} // namespace ks::webpreview
