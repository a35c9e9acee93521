#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QWeakPointer>

#include <functional>

#include "kschat/types.h"

namespace ks::phone {
class IPhone;
}

class VideoCallFactory;

/// Opens the service's video meetings in the web browser: meeting links, chat video links
/// and the join links of incoming chat video calls, which it hands to the phone so that
/// they ring like calls.
class VideoCallManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ksWebUrl READ ksWebUrl WRITE setKsWebUrl NOTIFY ksWebUrlChanged)
    // The message list tells meeting links by this site.
    Q_PROPERTY(QString joinHost READ joinHost CONSTANT)

public:
    /// The deployment's addresses.
    struct Sites
    {
        /// Scheme and host of the meeting join site, without a path.
        QString joinHost;
        /// The meeting web site until the login names another.
        QString ksWebUrl;
    };

    VideoCallManager(Sites sites, QWeakPointer<ks::phone::IPhone> phone, VideoCallFactory *factory,
        std::function<ks::chat::ISessionPtr()> chatSession, QObject *parent = nullptr);
    ~VideoCallManager() override;

    QString ksWebUrl() const { return m_ksWebUrl; }
    QString joinHost() const { return m_joinHost; }
    void setKsWebUrl(const QString &url);

signals:
    void ksWebUrlChanged();

public slots:
    /// Listens to the chat session's incoming video calls; again for the same session changes
    /// nothing.
    void initialize();
    /// Opens the link; a meeting link ("/meetings/<id>") opens the join site's link of it.
    void openVideoLink(const QString &link, bool video);
    void openVideoLink(const QString &link) { openVideoLink(link, false); }
    void openVideoLinkWithoutRefresh(const QString &link) { openVideoLink(link, false); }
    /// Opens a chat video link with the chat's parameters added to its query.
    void openChatVideoLink(const QString &link, const QString &chatAccount, bool isInitiator);
    void openChatVideoLink(const QString &link, const QString &chatAccount)
    {
        openChatVideoLink(link, chatAccount, false);
    }

private slots:
    void onVideoCallReceived(const QString &fromAccount, const QString &accessKey);
    void openVideoLinkByAccessKey(const QString &accessKey, bool video);

private:
    QString m_joinHost;
    QString m_ksWebUrl;
    QWeakPointer<ks::phone::IPhone> m_phone;
    VideoCallFactory *m_factory;
    std::function<ks::chat::ISessionPtr()> m_chatSession;
};
