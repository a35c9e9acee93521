#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <memory>

#include "libks/app/iloginservice.h"
#include "libks/app/isettingsmanager.h"
#include "libks/app/iupdateservice.h"
#include "libks/app/servicefactory.h"
#include "libks/app/servicesfwd.h"
#include "libks/libks_export.h"
#include "libks/tracker/itrackerservice.h"
#include "webapi/apiclient/apienvironment.h"

namespace ks {

/// The client's one service container. It creates the long-lived services in a fixed
/// order, connects them and owns them until the client exits:
/// - the constructor makes the phone, the login object, the video-call manager and the
///   link-preview service and clears
///   old caches after an upgrade;
/// - the first Initialize asks the update service for an update already downloaded;
/// - its localUpdateNotAvailable runs Initialize again, which makes the notice manager, the
///   headset library, the settings manager, the address book and its contact cards, the call
///   log, the call cards, the tracker (bound to the tracker front, with the catalogue's
///   milestone counters) and the CTI call manager, wires them and emits
///   initialized (connect it to the phone's Start).
/// Owned services are destroyed in the reverse order of their creation.
class LIBKS_EXPORT Services : public QObject
{
    Q_OBJECT

public:
    explicit Services(app::ServiceFactory factory);
    ~Services() override;

    bool IsInitialized() const { return m_initialized; }
    QSharedPointer<ks::phone::IPhone> GetPhone() const { return m_phone; }
    /// Null without a login factory.
    app::ILoginService *GetLogin() const { return m_login; }
    /// What the web API clients follow; null without a login or its factory.
    ChatApi::ApiEnvironment *GetApiEnvironment() const { return m_apiEnvironment; }
    /// The sign-in behind the login service; null without one or when the factory's login
    /// service is not the client's.
    login::Login *GetSignIn() const;
    /// Null before the second phase.
    app::ISettingsManager *GetSettingsManager() const { return m_settingsManager.get(); }
    /// The settings manager as the client's own class; null before the second phase or when
    /// the factory made another.
    settings::SettingsManager *GetClientSettings() const;
    /// The video-call manager; null without its factory.
    QObject *GetVideoCallManager() const { return m_videoCallManager; }
    /// The headset library; null before the second phase or without its factory.
    hid::HidDeviceManager *GetHeadsets() const { return m_headsets.get(); }
    /// Null before the second phase or without its factory.
    QSharedPointer<addressbook::AddressBookManager> GetAddressBookManager() const
    {
        return m_addressBookManager;
    }
    /// Null before the second phase or without an address-book manager.
    gui::addressbook::ContactCardManager *GetContactCardManager() const
    {
        return m_contactCardManager.get();
    }
    /// Null before the second phase or without its factory.
    gui::calllog::CallLogWidgetManager *GetCallLogManager() const { return m_callLogManager.get(); }
    /// Null before the second phase or without a phone.
    gui::callcard::CallCardManager *GetCallCardManager() const { return m_callCardManager.get(); }
    /// Null before the second phase or without a phone.
    call::CtiCallManager *GetCtiCallManager() const { return m_ctiCallManager.get(); }
    /// Where the client's services put notices for the user; null before the second phase.
    app::NoticeManager *GetNoticeManager() const { return m_noticeManager.get(); }
    /// Applies the tray's presence choices to the chat session; null before the second phase.
    gui::status::StatusWidgetManager *GetStatusManager() const { return m_statusManager.get(); }
    /// The chat tab's controller (notices and unread badges); null before the second phase.
    gui::history::HistoryWidgetManager *GetHistoryManager() const { return m_historyManager.get(); }
    /// The customer inquiries' controller; null before the second phase.
    gui::history::TreatmentWidgetManager *GetTreatmentManager() const
    {
        return m_treatmentManager.get();
    }
    /// The tray icon; null before the second phase or when the factory asks for none.
    QSharedPointer<gui::TrayIcon> GetTrayIcon() const { return m_trayIcon; }
    app::IUpdateService *GetUpdateService() const { return m_updateService.get(); }
    tracker::ITrackerService *GetTrackerService() const { return m_trackerService.get(); }
    /// Null before the second phase or without a provisioning factory.
    app::Provisioning *GetProvisioning() const { return m_provisioning.get(); }
    /// The link previews; null without a network access manager.
    webpreview::WebPagePreviewManager *GetWebPagePreviewManager() const
    {
        return m_webPagePreviews.get();
    }

    /// The call-to commands' calls go to the call cards, their SMS and faxes to the chat tab's
    /// controller: once the second phase has made them, or at once when it has run.
    void ConnectCallTo(app::CallToHandler *commands);

    /// "Windows" and "MacOS" for Qt's product types of those systems, others unchanged.
    static QString GetOsName(const QString &productType);

public slots:
    /// False once initialized; true from either phase.
    bool Initialize();

signals:
    void initialized();
    /// A batch of new messages wants the new-message sound.
    void notificationSoundRequested();

private slots:
    void OnCallCreated(QSharedPointer<ks::phone::ICall> call);
    void OnCallAnswered();
    void OnCallFinished();
    void OnCallConfirmed();
    void OnLoginReady();
    void OnChatStatusChanged();
    void CheckWhatsNew();
    void OnDtmfChanged();

private:
    void ClearCachesAfterUpgrade();
    void InitializeServices();
    void InitializeAddressBook();
    void InitializeCallCards();
    void InitializeCallManagers();
    void ConnectServices();
    void ConnectContactCards();
    void ConnectCallToCommands();
    void InitializeProvisioning();
    /// What the chat tab's conversations manager reaches of the client.
    gui::history::ConversationsEnvironment ConversationsEnvironment();
    void InitializeChatNotices();
    void Track(const QString &category, const QString &action);

    app::ServiceFactory m_factory;
    bool m_initialized = false;
    QSharedPointer<ks::phone::IPhone> m_phone;
    // Released after every owned service and before the phone.
    QSharedPointer<addressbook::AddressBookManager> m_addressBookManager;
    QPointer<app::ILoginService> m_login;
    QPointer<QObject> m_videoCallManager;
    QPointer<ChatApi::ApiEnvironment> m_apiEnvironment;
    // Released after the settings manager and the call cards, which both use it.
    std::unique_ptr<hid::HidDeviceManager> m_headsets;
    std::unique_ptr<gui::addressbook::ContactCardManager> m_contactCardManager;
    std::unique_ptr<gui::calllog::CallLogWidgetManager> m_callLogManager;
    std::unique_ptr<gui::callcard::CallCardManager> m_callCardManager;
    std::unique_ptr<app::NoticeManager> m_noticeManager;
    // Shows its warnings through the notice manager, so it goes first.
    std::unique_ptr<gui::status::StatusWidgetManager> m_statusManager;
    // Draws on the tray icon and shows through the notice manager, so both outlive it.
    QSharedPointer<gui::TrayIcon> m_trayIcon;
    std::unique_ptr<gui::history::HistoryWidgetManager> m_historyManager;
    std::unique_ptr<gui::history::TreatmentWidgetManager> m_treatmentManager;
    std::unique_ptr<app::IUpdateService> m_updateService;
    std::unique_ptr<tracker::ITrackerService> m_trackerService;
    // The event catalogue's occurrence counters; written once more when they go.
    std::unique_ptr<tracker::helper::MilestoneCounters> m_milestones;
    // Reads the call-log watcher, so it goes first.
    std::unique_ptr<call::CtiCallManager> m_ctiCallManager;
    std::unique_ptr<app::ISettingsManager> m_settingsManager;
    std::unique_ptr<app::Provisioning> m_provisioning;
    std::unique_ptr<webpreview::WebPagePreviewManager> m_webPagePreviews;
    QPointer<app::CallToHandler> m_callTo;
};

/// Removes the "*.db" files one level under the cache folder: in each sub-folder, not in the
/// folder itself nor deeper. A file that cannot be removed is logged and left.
LIBKS_EXPORT void clearCaches(const QString &cachePath);

} // namespace ks
