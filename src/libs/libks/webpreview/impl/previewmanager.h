#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <functional>
#include <list>

#include "libks/libks_export.h"
#include "libks/webpreview/impl/ipreviewmanager.h"
#include "libks/webpreview/impl/linkpreviewitem.h"

class QNetworkAccessManager;

namespace ks::chat {
class LinkPreviewStore;
}

namespace ks::webpreview {

class LinkPreviewRequest;
struct PreviewLinkData;

/// The link previews of the running client: one record per URL, fetched once; fetches that
/// miss the store go out over HTTP one at a time, newest first. At most 500 records stay in
/// memory (least recently used out first); the store keeps the rest.
class LIBKS_EXPORT PreviewManager : public IPreviewManager
{
    Q_OBJECT

public:
    using StoreProvider = std::function<QSharedPointer<chat::LinkPreviewStore>()>;
    static constexpr int MaxEntries = 500;

    PreviewManager(
        QNetworkAccessManager *networkManager, StoreProvider store, QObject *parent = nullptr);
    ~PreviewManager() override;

    /// Starts a preview for the URL unless it has one; true when a fetch started.
    bool AddRequest(const QString &url);
    /// The preview of a successfully fetched URL, else null.
    QSharedPointer<PreviewLinkData> Find(const QString &url);
    /// Whether the URL's fetch has finished, successfully or not.
    bool IsProcessed(const QString &url) const;
    void NextHttpRequest();
    int EntryCount() const { return int(m_previews.size()); }

public slots:
    void OnLinkPreviewRequestReady() override;
    void OnLinkPreviewNotFound() override;

signals:
    void ready(const QString &url);

private:
    struct Entry
    {
        LinkPreviewItemPtr item;
        std::list<QString>::iterator use;
    };

    void Insert(const QString &url, const LinkPreviewItemPtr &item);
    void Touch(Entry &entry);
    void EvictOldest();

    QPointer<QNetworkAccessManager> m_networkManager;
    StoreProvider m_store;
    QHash<QString, Entry> m_previews;
    std::list<QString> m_uses; // most recently used at the back
    QList<QPointer<LinkPreviewRequest>> m_requestStack;
    int m_requestCounter = 0;
};

} // namespace ks::webpreview
