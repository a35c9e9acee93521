/*
 * Answers presence calls from three sets of SIP ids that a test fills and reads directly. A
 * subscription request consults refused before it touches subscribed, while the presence state is
 * taken from online alone. The other overrides store nothing and give empty, fixed or echoed
 * answers.
 */
#pragma once

#include <QtCore/QSet>

#include "phone/account/iaccount.h"

namespace abtest {

// The presence side of a SIP account; the rest is never asked for.
class FakeAccount : public ks::phone::IAccount
{
public:
    QString GetSipID() const override { return {}; }
    QString GetPassword() const override { return {}; }
    ks::phone::IPhone *GetPhone() const override { return nullptr; }
    ks::phone::ICallPtr MakeCall(const QString &, bool, bool, bool) override { return {}; }
    ks::phone::ISMSPtr SendSMS(const QString &, const QString &) override { return {}; }
    QString BuildUri(const QString &number) override { return number; }
    int GetKeepAliveInterval() const override { return 0; }
    bool SetKeepAliveInterval(int) override { return false; }
    int GetRegistrationExpires() const override { return 0; }
    bool SetRegistrationExpires(int) override { return false; }
    bool SetOutboundProxy(const QString &) override { return false; }
    QString GetOutboundProxy() const override { return {}; }
    void UnsubscribeFromAllPresence() override { subscribed.clear(); }
    bool SubscribeToPresence(const QString &sipId) override
    {
        // The refusal comes first, so a refused id is not added to subscribed. An id subscribed
        // earlier stays there even if it is put into refused afterwards.
        if (refused.contains(sipId))
            return false;
        subscribed.insert(sipId);
        return true;
    }
    void UnsubscribeFromPresence(const QString &sipId) override { subscribed.remove(sipId); }
    int GetPresenceState(const QString &sipId) const override
    {
        // Reports 1 for an id in online and 0 for any other, whether or not it was subscribed.
        return online.contains(sipId) ? 1 : 0;
    }
    bool GetAccountOption() const override { return false; }
    void EnableAccountOption() override { }
    void Login(const QString &, const QString &) override { }
    void Logout() override { }
    void RefreshRegistration() override { }

    QSet<QString> subscribed;
    QSet<QString> refused;
    QSet<QString> online;
};

} // namespace abtest
