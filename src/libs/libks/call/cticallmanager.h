#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <functional>

#include "kschat/imessage.h"
#include "kschat/types.h"
#include "libks/libks_export.h"
#include "phone/phonetypes.h"

namespace ks::phone {
class IPhone;
}

namespace ks::call {

/// Turns the calls that the PBX reports in the recent-calls list while the user is signed
/// in into call objects of the phone, feeds them each new version of their message, ends
/// one when the SIP stack gets the same call, and brings one back when a SIP call that rang
/// here was taken on another device. Everything is off unless the profile asks for CTI.
/// GUI thread only.
class LIBKS_EXPORT CtiCallManager : public QObject
{
    Q_OBJECT

public:
    /// What the manager reads of the rest of the client.
    struct Sources
    {
        /// The profile setting "UseCTI".
        std::function<bool()> useCti;
        /// The SIP, chat and virtual-PBX logins are all registered.
        std::function<bool()> isRegistered;
        /// The call history, newest first.
        std::function<ks::chat::IMessagePtrList()> history;
    };

    /// Follows the phone's calls when there is a phone. The hub connects the login's
    /// `anyUnregistered` to `SilentDrop` and the call-log watcher to the two history slots.
    CtiCallManager(ks::phone::IPhone *phone, Sources sources, QObject *parent = nullptr);
    ~CtiCallManager() override;

public slots:
    /// A live insertion or update of the history: its call may become a CTI call.
    void OnCallEventReceived(int row, const ks::chat::IMessagePtr &call);
    void OnCallsAddedOrUpdated(const ks::chat::IMessagePtrList &calls);
    void OnPhoneCallAdded(const ks::phone::ICallPtr &call);
    void OnPhoneCallRemoved(const ks::phone::ICallPtr &call);
    /// Ends every CTI call here without asking the PBX (a login was lost).
    void SilentDrop();

private:
    bool UseCti() const;
    bool IsRegistered() const;
    void CreateAndUpdateCtiCall(const ks::chat::IMessagePtr &message);
    bool HasCallWithId(quint32 id) const;

    QPointer<ks::phone::IPhone> m_phone;
    Sources m_sources;
    QSet<quint32> m_knownCallIds;
};

} // namespace ks::call
