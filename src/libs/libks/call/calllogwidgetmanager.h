#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/addressbook/icontact.h"
#include "libks/addressbook/icontactnumber.h"
#include "libks/libks_export.h"

namespace ks::addressbook {
class IAddressBook;
}
namespace ks::login {
class Login;
}
namespace ks::phone {
class ICall;
}

namespace ks::gui::calllog {

class CallLogSeenCountUpdater;
class CallLogWatcher;
class CallLogWindowState;
class CallsSearcher;

/// The first of the phone's calls whose context id is the number; null when none.
LIBKS_EXPORT QSharedPointer<ks::phone::ICall> GetPhoneCall(
    quint32 contextId, const QList<QSharedPointer<ks::phone::ICall>> &phoneCalls);

/// What the call-log controller is given by the service hub.
struct LIBKS_EXPORT CallLogSources
{
    /// The signed-in chat session, or null.
    std::function<ks::chat::ISessionPtr()> chatSession;
    /// The union of every address book, or null.
    std::function<QSharedPointer<ks::addressbook::IAddressBook>()> fullAddressBook;
    /// False while the chat service is not signed in, after telling the user so.
    std::function<bool()> checkChatLogin;
    CallLogWindowState *window = nullptr;
};

/// The controller of the call history: makes the watcher, the searcher and the seen counter
/// on first demand, hands them the chat session while the user is signed in and removes
/// calls from the history.
class LIBKS_EXPORT CallLogWidgetManager : public QObject
{
    Q_OBJECT

public:
    static std::unique_ptr<CallLogWidgetManager> CreateInstance(CallLogSources sources);

    explicit CallLogWidgetManager(CallLogSources sources);
    ~CallLogWidgetManager() override;

    /// Follows the login: the first of authorized and registered initialises, unregistering
    /// and unregistered clear.
    void ConnectLogin(const ks::login::Login *login);

    QSharedPointer<CallLogWatcher> GetCallLogWatcher();
    QSharedPointer<CallsSearcher> GetCallsSearcher();
    QSharedPointer<CallLogSeenCountUpdater> GetSeenCountUpdater();
    /// The session's call history, or null.
    ks::chat::IRecentCallsPtr GetRecentCalls() const;
    bool IsInitialised() const { return m_initialised; }

signals:
    void showContact(const ks::addressbook::IContactPtr &contact,
        const ks::addressbook::IContactNumberList &numberList);
    void makeCall(const QString &number, bool video);
    void makeCall(const QStringList &numbers, bool video);
    void sendMessage(const QString &account);
    void sendSms(const QString &number, const QString &account);
    void goToCall();

public slots:
    void Init();
    void Clear();
    /// Removes the call, with every call of its group, from the history.
    void RemoveCall(const ks::chat::IMessagePtr &call);

private slots:
    void OnRegistered();
    void OnAuthorized();
    void OnUnregistered();

private:
    CallLogSources m_sources;
    QSharedPointer<CallLogWatcher> m_watcher;
    QSharedPointer<CallsSearcher> m_searcher;
    QSharedPointer<CallLogSeenCountUpdater> m_seenCounter;
    bool m_initialised = false;
};

} // namespace ks::gui::calllog
