#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

#include "libks/app/clientloginhost.h"
#include "libks/app/reportconsent.h"
#include "libks/app/servicefactory.h"
#include "libks/libks_export.h"

class AppSettings;
class ApplicationPath;
class QNetworkAccessManager;
class QSslCertificate;

namespace ks::addressbook {
class AddressBookManager;
}

namespace ks::chat {
class WebSocketService;
}

namespace ks::gui::calllog {
class CallLogWidgetManager;
class CallLogWindowState;
} // namespace ks::gui::calllog

namespace ks::app {

/// The real services of the running client for the service hub's factory: the sign-in over
/// the operator's virtual PBX, the chat service and the SIP engine, the settings manager,
/// the update service and the tracker. Keeps what those share (the chat connection, the
/// login's host) and must outlive the hub.
class LIBKS_EXPORT ClientServices
{
public:
    struct Environment
    {
        AppSettings *settings = nullptr;
        const ApplicationPath *paths = nullptr;
        /// The process-wide network access manager.
        QNetworkAccessManager *network = nullptr;
        QString version;
        /// The release channel's address.
        QUrl channelUrl;
        /// The predefined release channels: name to update address.
        QMap<QString, QString> channels;
        /// Queues the installation of a verified downloaded package; true when the client
        /// quits for it.
        std::function<bool(const QString &folder)> installDownloaded;
        /// Starts the installed updater program, which checks and installs by itself, and
        /// quits.
        std::function<void()> updateApplication;
        /// Makes and uploads the log report the service asked for, once the user agreed.
        std::function<void(const QString &requestId)> sendReport;
        /// Runs work once the main window drew its first frame (the sign-in waits for it);
        /// empty: from the event loop at once.
        std::function<void(std::function<void()> work)> afterFirstFrame;
    };

    explicit ClientServices(Environment environment);
    ~ClientServices();
    ClientServices(const ClientServices &) = delete;
    ClientServices &operator=(const ClientServices &) = delete;

    ServiceFactory Factory();
    /// The log requests of the service waiting for the user's answer.
    ReportConsent *GetReportConsent() { return &m_reportConsent; }
    /// Hands the meeting web site's address the login names (its "ksweb-url") to `receiver`,
    /// now when it is already known, and on every later change.
    void FollowKsWebUrl(std::function<void(const QString &url)> receiver)
    {
        m_host.SetKsWebUrlReceiver(std::move(receiver));
    }
    /// Calls `receiver` each time the service changed the call encryption, which applies at
    /// the next start.
    void FollowSrtpChange(std::function<void()> receiver)
    {
        m_host.SetSrtpChangeReceiver(std::move(receiver));
    }

    /// The chat service's WebSocket address: "Chat/ws-api" of the settings file, else the
    /// chat API's address with a WebSocket scheme.
    static QUrl ChatServiceUrl(const QString &settingsFile);
    /// The address-book manager over the sign-in of `login` (a LoginService); over anything
    /// else it follows no sign-in.
    static QSharedPointer<ks::addressbook::AddressBookManager> AddressBookFor(ILoginService *login);
    /// The call log over the sign-in of `login` and the books of `addressBook`; over anything
    /// but a LoginService it follows no sign-in.
    static ks::gui::calllog::CallLogWidgetManager *CallLogFor(
        ILoginService *login, ks::addressbook::AddressBookManager *addressBook);
    /// The same, told of the main window by `window` (the interface glue; may be null).
    static ks::gui::calllog::CallLogWidgetManager *CallLogFor(ILoginService *login,
        ks::addressbook::AddressBookManager *addressBook,
        ks::gui::calllog::CallLogWindowState *window);

private:
    ks::chat::WebSocketService *ChatService();

    Environment m_environment;
    ReportConsent m_reportConsent;
    ClientLoginHost m_host;
    QList<QSslCertificate> m_authorities;
    std::unique_ptr<ks::chat::WebSocketService> m_chat;
};

} // namespace ks::app
