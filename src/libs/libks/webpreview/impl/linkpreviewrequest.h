#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QUrl>

#include <optional>

#include "libks/libks_export.h"
#include "libks/webpreview/impl/linkpreviewitem.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace common::http {
class IHttpRequest;
}

namespace ks::chat {
class LinkPreviewStore;
}

class QHostAddress;

namespace ks::webpreview {

class IPreviewManager;

/// The fetch of one link's preview: the store first, then (when the manager says so) the
/// page and its image over HTTP, following at most three redirects. Only http and https
/// links to public addresses are fetched, without cookies or credentials. Reports `ready`
/// once and then deletes itself.
class LIBKS_EXPORT LinkPreviewRequest : public QObject
{
    Q_OBJECT

public:
    enum State { Created = 0, LookingUp = 1, Fetching = 2, Finished = 3 };

    LinkPreviewRequest(const LinkPreviewItemPtr &item, QNetworkAccessManager *networkManager,
        const QSharedPointer<chat::LinkPreviewStore> &store, IPreviewManager *parent,
        int redirectCount = 0);
    ~LinkPreviewRequest() override;

    /// Looks the link up in the store.
    void Get();
    /// Fetches the link over HTTP, all of it (redirects and picture too) within the fetch
    /// deadline: a server that answers a byte at a time cannot hold the fetch for long.
    void GetHttp();

    LinkPreviewItemPtr GetItem() const { return m_item; }
    int GetState() const { return m_state; }

signals:
    void notFound();
    void ready();

private slots:
    void GetHtmlPreview();
    void GetImagePreview();
    void OnDbQueryReady(const QString &url, const QString &text, const QByteArray &image);
    void OnRequestFinished(const QByteArray &data);
    void OnRequestImageFinished(const QByteArray &data);
    void OnRequestError(int code, const QString &text);
    void OnRedirectRequestReady();

private:
    /// Checks the address and sends the GET; the answer goes to onFinished.
    void StartFetch(const QUrl &url, bool page);
    void SendFetch(const QUrl &url, const QHostAddress &address, bool page);
    void ProcessHtml(const QByteArray &data, const QByteArray &charset);
    void Redirect(const QUrl &target);
    void RedirectImage(const QUrl &target);
    void Ready(bool success);
    /// What a finished request answered; the request goes, and without a reply the fetch
    /// ends failed.
    struct Answer
    {
        QNetworkReply *reply = nullptr;
        int status = 0;
        /// The target of a redirect, resolved against the URL asked.
        QUrl redirect;
    };
    std::optional<Answer> TakeAnswer();
    void StartDeadline();

    int m_state = Created;
    QPointer<QNetworkAccessManager> m_networkManager;
    LinkPreviewItemPtr m_item;
    QSharedPointer<chat::LinkPreviewStore> m_store;
    int m_redirectCount = 0;
    QPointer<IPreviewManager> m_manager;
    /// Set by the first fetch; a redirect's fetch inherits it.
    std::optional<QDeadlineTimer> m_deadline;
};

} // namespace ks::webpreview
