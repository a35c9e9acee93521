#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "phone/call/icall.h"
#include "phone/ksphoneexport.h"
#include "phone/phonetypes.h"
#include "phone/sms/isms.h"

namespace ks::phone {

class IPhone;

/// The phone's SIP account: registration, outgoing calls and SMS, presence.
class KSPHONE_EXPORT IAccount : public QObject
{
    Q_OBJECT

public:
    IAccount();
    ~IAccount() override;

    virtual QString GetSipID() const = 0;
    virtual QString GetPassword() const = 0;
    virtual IPhone *GetPhone() const = 0;
    virtual ICallPtr MakeCall(
        const QString &number, bool video, bool parseNumber, bool repeate) = 0;
    /// The SMS object, also when the user agent refused it (it then carries the code).
    virtual ISMSPtr SendSMS(const QString &number, const QString &text) = 0;
    virtual QString BuildUri(const QString &number) = 0;
    virtual int GetKeepAliveInterval() const = 0;
    virtual bool SetKeepAliveInterval(int seconds) = 0;
    virtual int GetRegistrationExpires() const = 0;
    virtual bool SetRegistrationExpires(int seconds) = 0;
    /// Used at the next login.
    virtual bool SetOutboundProxy(const QString &proxy) = 0;
    virtual QString GetOutboundProxy() const = 0;
    virtual void UnsubscribeFromAllPresence() = 0;
    virtual bool SubscribeToPresence(const QString &sipId) = 0;
    virtual void UnsubscribeFromPresence(const QString &sipId) = 0;
    virtual int GetPresenceState(const QString &sipId) const = 0;
    virtual bool GetAccountOption() const = 0;
    virtual void EnableAccountOption() = 0;

public slots:
    virtual void Login(const QString &user, const QString &password) = 0;
    virtual void Logout() = 0;
    /// Registers again while registered (the connection came back, the computer woke).
    virtual void RefreshRegistration() = 0;

signals:
    void initializing();
    void ready();
    void registering();
    void registered();
    void unregistering();
    void unregistered();
    void registerError(int error, QString status);
    void registerFailed(int error, QString status);
    void unRegisterError(int error, QString status);
    void unRegisterFailed(int error, QString status);
    void authFailed(int error, QString status);
    void registerLost();
    void registerRecovered();
    void incomingCall(ks::phone::ICallPtr call);
    void incomingSMS(ks::phone::ISMSPtr sms);
    /// A delivery report for the outgoing SMS whose GetID is smsId.
    void smsDeliveryStatus(QString smsId, QString number, int code, QString status);
    void presenceUpdated(QString sipID, int state);
};

} // namespace ks::phone
