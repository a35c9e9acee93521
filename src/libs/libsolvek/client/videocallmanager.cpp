/*
 * Opens video meetings in the system's browser and turns chat invitations into ringing calls.
 * After initialize has connected the session's signal, an invitation goes to the factory for a
 * call object, then to the phone, and then starts ringing. When the user answers, a callback
 * brings the access key back and the join address is opened like any other link. The phone is held
 * weakly and the factory as a plain pointer; neither is owned here.
 */
#include "solvek/client/videocallmanager.h"

#include "common/logger/logger.h"
#include "kschat/isession.h"
#include "phone/call/icall.h"
#include "phone/iphone.h"
#include "solvek/client/videocallfactory.h"

#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>

KS_LOG_CATEGORY("libsolvek.videocall");

namespace {

const QString kMeetingsMarker = QStringLiteral("/meetings/");
const QString kAccessKey = QStringLiteral("accessKey");

} // namespace

VideoCallManager::VideoCallManager(Sites sites, QWeakPointer<ks::phone::IPhone> phone,
    VideoCallFactory *factory, std::function<ks::chat::ISessionPtr()> chatSession, QObject *parent)
    : QObject(parent)
    , m_joinHost(std::move(sites.joinHost))
    , m_ksWebUrl(std::move(sites.ksWebUrl))
    , m_phone(std::move(phone))
    , m_factory(factory)
    , m_chatSession(std::move(chatSession))
{
}

VideoCallManager::~VideoCallManager() = default;

void VideoCallManager::setKsWebUrl(const QString &url)
{
    if (url == m_ksWebUrl)
        return;
    m_ksWebUrl = url;
    emit ksWebUrlChanged();
}

void VideoCallManager::initialize()
{
    // The session is asked for on each call; while there is none, nothing is connected and
    // initialize has to be called again later.
    const ks::chat::ISessionPtr session = m_chatSession ? m_chatSession() : ks::chat::ISessionPtr();
    if (!session)
        return;
    // Unique: a second initialisation must not make every invitation ring twice.
    connect(session.data(), &ks::chat::ISession::videoCallReceived, this,
        &VideoCallManager::onVideoCallReceived, Qt::UniqueConnection);
}

void VideoCallManager::openVideoLink(const QString &link, bool)
{
    QString target = link;
    // If abc follows the last slash of a meeting link, the target is the join host followed by
    // /?accessKey=abc; other links open as they are.
    if (link.contains(kMeetingsMarker)) {
        const QString meeting = link.mid(link.lastIndexOf(QLatin1Char('/')) + 1);
        target = QStringLiteral("%1/?%2=%3").arg(m_joinHost, kAccessKey, meeting);
    }
    const QUrl url(target, QUrl::TolerantMode);
    LOG_DEBUG() << "Opening VCS link: " + url.toString();
    QDesktopServices::openUrl(url);
}

void VideoCallManager::openChatVideoLink(
    const QString &link, const QString &chatAccount, bool isInitiator)
{
    QUrl url(link, QUrl::TolerantMode);
    QUrlQuery query(url.query());
    if (isInitiator)
        query.addQueryItem(QStringLiteral("isInitiator"), QStringLiteral("true"));
    // The original link is percent-encoded first, so its own delimiters stay inside the joinUrl
    // value: a?x=1&y=2 becomes a%3Fx%3D1%26y%3D2.
    query.addQueryItem(
        QStringLiteral("joinUrl"), QString::fromLatin1(QUrl::toPercentEncoding(link)));
    query.addQueryItem(QStringLiteral("chatAccount"), chatAccount);
    url.setQuery(query);
    LOG_DEBUG() << "Opening VCS link: " + url.toString();
    QDesktopServices::openUrl(url);
}

void VideoCallManager::onVideoCallReceived(const QString &fromAccount, const QString &accessKey)
{
    if (!m_factory)
        return;
    // The manager is also the context that bounds the callback's life, which is why capturing this
    // is enough.
    const QSharedPointer<ks::phone::ICall> call = m_factory->Create(fromAccount, accessKey, this,
        [this](const QString &key, bool video) { openVideoLinkByAccessKey(key, video); });
    if (!call)
        return;
    if (const auto phone = m_phone.toStrongRef())
        phone->OnCtiCall(call);
    m_factory->StartRinging(call);
    LOG_DEBUG() << "Call added! " + accessKey;
}

void VideoCallManager::openVideoLinkByAccessKey(const QString &accessKey, bool video)
{
    QUrl url(m_joinHost);
    QUrlQuery query;
    query.addQueryItem(kAccessKey, accessKey);
    url.setQuery(query);
    openVideoLink(url.toString(), video);
}
