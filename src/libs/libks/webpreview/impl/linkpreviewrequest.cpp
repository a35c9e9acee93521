/*
 * Takes one link from the store look-up to a rendered preview. Get asks the store: a hit is loaded
 * into the item and ends in Ready, while a miss emits notFound and leaves the request waiting
 * until GetHttp is called. A fetch then runs through StartFetch, the host check and SendFetch, and
 * the answer slots parse the page, keep the image or follow a redirect. The shared item carries
 * results from one step to the next, and m_state tells late callbacks that the fetch has already
 * ended.
 */
#include "libks/webpreview/impl/linkpreviewrequest.h"

#include <QtCore/QMetaObject>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <kschat/linkpreviewstore.h>

#include "common/http/ihttprequest.h"
#include "common/logger/logger.h"
#include "libks/webpreview/impl/addressguard.h"
#include "libks/webpreview/impl/htmlparser.h"
#include "libks/webpreview/impl/ipreviewmanager.h"
#include "libks/webpreview/impl/previewrender.h"
#include "libks/webpreview/impl/testhooks.h"

KS_LOG_CATEGORY("libks.webpreview");

namespace ks::webpreview {

namespace {

// Applies to each answer on its own: a page and its image may each reach this size.
constexpr qint64 kFetchMaxBody = 5242880; // 5 MiB
constexpr int kFetchMaxRedirects = 3;

bool IsWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Other 3xx codes, 304 for instance, count as unsuccessful answers in the slots below.
bool IsRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303;
}

} // namespace

LinkPreviewRequest::LinkPreviewRequest(const LinkPreviewItemPtr &item,
    QNetworkAccessManager *networkManager, const QSharedPointer<chat::LinkPreviewStore> &store,
    IPreviewManager *parent, int redirectCount)
    : QObject(parent)
    , m_networkManager(networkManager)
    , m_item(item)
    , m_store(store)
    , m_redirectCount(redirectCount)
    , m_manager(parent)
{
    if (m_store)
        connect(m_store.data(), &chat::LinkPreviewStore::ready, this,
            &LinkPreviewRequest::OnDbQueryReady);
    // The manager is connected before anyone else can be, so with direct connections it handles
    // `ready` ahead of a request that is waiting for this one as its redirect.
    if (parent) {
        connect(
            this, &LinkPreviewRequest::ready, parent, &IPreviewManager::OnLinkPreviewRequestReady);
        connect(
            this, &LinkPreviewRequest::notFound, parent, &IPreviewManager::OnLinkPreviewNotFound);
    }
    // Deletion is deferred to the event loop, so slots that run on `ready` can still read the item
    // through sender().
    connect(this, &LinkPreviewRequest::ready, this, &QObject::deleteLater);
    // The item can outlive the request, since others share it; its page text and image bytes are
    // dropped with the request, while previewData and status stay.
    if (m_item)
        connect(this, &QObject::destroyed, m_item.data(), &LinkPreviewItem::ReleaseData);
}

LinkPreviewRequest::~LinkPreviewRequest() = default;

void LinkPreviewRequest::Get()
{
    const QUrl url = QUrl::fromUserInput(m_item->url);
    if (url.isLocalFile() || url.isRelative() || !url.isValid() || !IsWebScheme(url)) {
        Ready(false);
        return;
    }
    LOG_DEBUG() << "Search in db, host: " << HostForLog(m_item->url);
    m_state = LookingUp;
    if (m_store) {
        m_store->Find(m_item->url);
        return;
    }
    // Without a store every link is a miss. The signal is queued so that Get returns before the
    // listener reacts to it.
    QMetaObject::invokeMethod(
        this, [this] { emit notFound(); }, Qt::QueuedConnection);
}

void LinkPreviewRequest::OnDbQueryReady(
    const QString &url, const QString &text, const QByteArray &image)
{
    // The store answers every look-up to every fetch: only the answer for this link counts.
    if (m_state != LookingUp || url != m_item->url)
        return;
    // An empty text is the store's way of saying that it has no record. The state stays LookingUp
    // until GetHttp is called, which may be much later if other fetches come first.
    if (text.isEmpty()) {
        emit notFound();
        return;
    }
    m_item->LoadCache(text, image);
    Ready(true);
}

void LinkPreviewRequest::GetHttp()
{
    if (m_state == Finished)
        return;
    LOG_DEBUG() << "Http request, host: " << HostForLog(m_item->url);
    // Ready saves to the store only in this state, which is why a preview that came from the store
    // is not written back.
    m_state = Fetching;
    StartDeadline();
    if (m_item->type == LinkPreviewItem::Image)
        GetImagePreview();
    else
        GetHtmlPreview();
}

void LinkPreviewRequest::StartDeadline()
{
    // A redirect's request already holds its parent's deadline here, so following a redirect never
    // buys more time. If the first request has used 4 of, say, 10 seconds, the next one gets the
    // remaining 6.
    if (!m_deadline)
        m_deadline = QDeadlineTimer(qMax(0, testing::FetchDeadline()));
    // The timer is bound to this object and dies with it. With no time left the delay is 0, and
    // the fetch ends on the next pass of the event loop.
    QTimer::singleShot(qMax<qint64>(0, m_deadline->remainingTime()), this, [this] {
        if (m_state == Finished)
            return;
        LOG_DEBUG() << "Request error: the preview took too long, host: "
                    << HostForLog(m_item->url);
        Ready(false);
    });
}

void LinkPreviewRequest::GetHtmlPreview()
{
    StartFetch(QUrl(m_item->url, QUrl::TolerantMode), true);
}

// Serves links that are images themselves as well as the second step of a page, after ProcessHtml
// has stored the image URL. In both cases a failed image fetch fails the whole preview.
void LinkPreviewRequest::GetImagePreview()
{
    StartFetch(QUrl(m_item->GetImageUrl(), QUrl::TolerantMode), false);
}

// Every outgoing request passes here, redirect targets and page images included, so the checks on
// scheme and host hold for each hop.
void LinkPreviewRequest::StartFetch(const QUrl &requested, bool page)
{
    // Never the user's name or password of a link, nor another scheme than the web's.
    QUrl url = requested.adjusted(QUrl::RemoveUserInfo);
    if (!url.isValid() || url.isRelative() || !IsWebScheme(url)) {
        LOG_DEBUG() << "Request error: not a web link";
        Ready(false);
        return;
    }
    CheckPublicHost(url, this, [this, url, page](const QHostAddress &address) {
        // The host check may answer after the deadline has ended the fetch; nothing must be sent
        // then.
        if (m_state == Finished)
            return;
        if (address.isNull()) {
            LOG_DEBUG() << "Request error: the host is not public: " << url.host();
            Ready(false);
            return;
        }
        SendFetch(url, address, page);
    });
}

void LinkPreviewRequest::SendFetch(const QUrl &url, const QHostAddress &address, bool page)
{
    common::http::IHttpRequest *request =
        common::http::CreateHttpRequest(m_networkManager.data(), this);
    if (!request) {
        LOG_ERROR() << "Failed to create HTTP-request!";
        Ready(false);
        return;
    }
    connect(request, &common::http::IHttpRequest::requestFinishedWithBinaryData, this,
        page ? &LinkPreviewRequest::OnRequestFinished
             : &LinkPreviewRequest::OnRequestImageFinished);
    connect(request, &common::http::IHttpRequest::requestError, this,
        [this](int code, const QString &text) { OnRequestError(code, text); });
    // The total is -1 while the server has not told the length, so the received count is tested
    // too. An announced total of 6000000 stops the download at the first progress signal, whereas
    // exactly 5242880 bytes still pass. Should Abort report an error at once, the Ready call below
    // finds the fetch finished and does nothing.
    connect(request, &common::http::IHttpRequest::downloadProgress, this,
        [this, request](qint64 received, qint64 total) {
            if (received <= kFetchMaxBody && total <= kFetchMaxBody)
                return;
            LOG_DEBUG() << "Ignore download from " + HostForLog(m_item->url) + " : size > 5 MB";
            request->Abort();
            request->deleteLater();
            Ready(false);
        });
    // To the address that was checked, under the link's own name for the server and its
    // certificate: the name is not resolved a second time.
    request->SetUrl(PinnedUrl(url, address));
    request->SetPrivateUrl(true);
    // A link that names an address already has nothing to resolve.
    if (QHostAddress literal; !literal.setAddress(url.host())) {
        const QString host = url.host(QUrl::FullyEncoded);
        request->SetRawHeader(QStringLiteral("Host"),
            url.port() < 0 ? host : host + QLatin1Char(':') + QString::number(url.port()));
        // The certificate is matched against this name; otherwise TLS would compare it with the
        // numeric address in the URL.
        request->SetPeerVerifyName(url.host());
    }
    request->SetAttemptCountOnNetworkProblem(0);
    request->SetTimeout(testing::FetchTimeout());
    request->SetIgnoreSSLErrors(false);
    // HTTP/2 names the server from the URL, which holds the address now.
    request->SetAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Redirects come back here, so that every target is checked before it is asked.
    request->SetAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Manual keeps the network manager's shared state out of the exchange: its stored cookies and
    // cached credentials are not sent, and cookies in the answer are not kept.
    request->SetAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request->SetAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request->SetAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    if (!request->Get()) {
        request->deleteLater();
        Ready(false);
    }
}

// Must be called from within a slot run by the request's signal, because it finds the request
// through sender(). The deferred deletion leaves the request readable for the rest of that slot.
// On an empty result the fetch has already ended, and the caller just returns.
std::optional<LinkPreviewRequest::Answer> LinkPreviewRequest::TakeAnswer()
{
    QObject *origin = sender();
    if (origin)
        origin->deleteLater();
    auto *request = qobject_cast<common::http::IHttpRequest *>(origin);
    if (!request || !request->Reply()) {
        Ready(false);
        return std::nullopt;
    }
    QNetworkReply *reply = request->Reply();
    Answer answer;
    answer.reply = reply;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (IsRedirectStatus(answer.status))
        answer.redirect = request->GetUrl().resolved(
            reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
    return answer;
}

void LinkPreviewRequest::OnRequestFinished(const QByteArray &data)
{
    const std::optional<Answer> answer = TakeAnswer();
    if (!answer)
        return;
    const int status = answer->status;
    if (status == 200 || status == 203) {
        const QString contentType =
            answer->reply->header(QNetworkRequest::ContentTypeHeader).toString();
        // Stays utf-8 when the content type does not mention a charset, as in plain "text/html".
        QByteArray charset("utf-8");
        const qsizetype at = contentType.lastIndexOf(QLatin1String("charset"));
        if (at >= 0)
            charset = contentType.mid(at + 7).toUtf8();
        ProcessHtml(data, charset);
    } else if (IsRedirectStatus(status)) {
        Redirect(answer->redirect);
    } else {
        LOG_DEBUG() << "Unsuccessful request (" + HostForLog(m_item->url) +
                "), status: " + QString::number(status);
        Ready(false);
    }
}

void LinkPreviewRequest::ProcessHtml(const QByteArray &data, const QByteArray &charset)
{
    QMap<QString, QString> map;
    ParseHtml(data, charset, map);
    // Has to come before the image test, which reads the item and not the parsed map.
    m_item->SetMetaTags(map);
    if (m_item->HasImageUrl())
        GetImagePreview();
    else
        Ready(true);
}

// Hands the rest of the work to a second request with its own item for the target; this one stays
// in Fetching until that one reports. The count goes along: 0, 1 and 2 may still redirect, and 3
// fails.
void LinkPreviewRequest::Redirect(const QUrl &target)
{
    if (m_redirectCount >= kFetchMaxRedirects) {
        LOG_DEBUG() << "Exceeded the max number of redirect, host: " + HostForLog(m_item->url);
        Ready(false);
        return;
    }
    auto item = LinkPreviewItemPtr::create(target.toString());
    auto *next = new LinkPreviewRequest(
        item, m_networkManager.data(), m_store, m_manager.data(), m_redirectCount + 1);
    if (!m_manager)
        next->setParent(parent());
    connect(next, &LinkPreviewRequest::ready, this, &LinkPreviewRequest::OnRedirectRequestReady);
    // Must be set before GetHttp, which would otherwise start a fresh deadline.
    next->m_deadline = m_deadline;
    next->GetHttp();
}

void LinkPreviewRequest::OnRedirectRequestReady()
{
    auto *next = qobject_cast<LinkPreviewRequest *>(sender());
    if (!next) {
        Ready(false);
        return;
    }
    // The other request is only marked for deletion at this point, so its item still has the
    // working data to copy from.
    m_item->CopyFrom(*next->GetItem());
    Ready(next->GetItem()->status == LinkPreviewItem::Ready);
}

void LinkPreviewRequest::OnRequestImageFinished(const QByteArray &data)
{
    const std::optional<Answer> answer = TakeAnswer();
    if (!answer)
        return;
    const int status = answer->status;
    if (status == 200 || status == 203) {
        m_item->SetImageData(data);
        Ready(true);
    } else if (IsRedirectStatus(status)) {
        RedirectImage(answer->redirect);
    } else {
        LOG_DEBUG() << "Unsuccessful request, status: " + QString::number(status);
        Ready(false);
    }
}

// Unlike a page redirect, this stays in the same request and only replaces the image URL. Both
// kinds share one count: a page reached after two redirects leaves its image one.
void LinkPreviewRequest::RedirectImage(const QUrl &target)
{
    if (m_redirectCount >= kFetchMaxRedirects) {
        LOG_DEBUG() << "Exceeded the max number of redirect, host: " +
                HostForLog(m_item->GetImageUrl());
        Ready(false);
        return;
    }
    ++m_redirectCount;
    m_item->SetImageUrl(target.toString());
    GetImagePreview();
}

void LinkPreviewRequest::OnRequestError(int /*code*/, const QString &text)
{
    if (sender())
        sender()->deleteLater();
    LOG_DEBUG() << "Request error: " + text;
    Ready(false);
}

// Every ending comes through here, and the first one wins: a timeout, an abort and an error may
// all call it, but `ready` is emitted once.
void LinkPreviewRequest::Ready(bool success)
{
    if (m_state == Finished)
        return;
    bool valid = false;
    if (success) {
        // A fetch that succeeded can still end as Failed, when what it brought is not enough to
        // show.
        valid = m_item->IsValid();
    } else {
        LOG_DEBUG() << "Request to " + HostForLog(m_item->url) + " failed!";
    }
    // Comes before the save, because rendering is what writes the thumbnail that goes to the
    // store.
    m_item->previewData = CreatePreviewLinkData(m_item);
    if (m_state == Fetching) {
        if (valid && m_store && m_item->HasData())
            m_store->Save(m_item->url, m_item->GetData()->cacheText, m_item->GetData()->thumbnail);
        else if (!valid)
            LOG_DEBUG() << "Din't save in to db, host: " + HostForLog(m_item->url);
    }
    // Status and state are final before the signal goes out, since listeners read the status
    // straight away.
    m_item->SetStatus(valid);
    m_state = Finished;
    emit ready();
}

} // namespace ks::webpreview
