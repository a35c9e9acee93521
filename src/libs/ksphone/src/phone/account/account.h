#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include "phone/account/iaccount.h"
#include "useragent/callinfo/icallrecordinfo.h"

class QState;
class QStateMachine;

namespace KUA {
class IAccount;
class ICall;
class ICore;
} // namespace KUA

namespace ks::phone::account {

/// The phone's one SIP account: a state machine over the user-agent account's registration.
/// The password lives only on the user-agent account, and only while it is needed: a refused
/// login and the end of a logout clear it.
class Account final : public IAccount
{
    Q_OBJECT

public:
    /// phone: emits started(), stopping() and failed(int); core: the phone's user agent.
    static QSharedPointer<IAccount> Create(QObject *phone, QSharedPointer<KUA::ICore> core);
    ~Account() override;

    QString GetSipID() const override;
    QString GetPassword() const override;
    IPhone *GetPhone() const override;
    ICallPtr MakeCall(const QString &number, bool video, bool parseNumber, bool repeate) override;
    ISMSPtr SendSMS(const QString &number, const QString &text) override;
    QString BuildUri(const QString &number) override;
    int GetKeepAliveInterval() const override;
    bool SetKeepAliveInterval(int seconds) override;
    int GetRegistrationExpires() const override;
    bool SetRegistrationExpires(int seconds) override;
    bool SetOutboundProxy(const QString &proxy) override;
    QString GetOutboundProxy() const override;
    void UnsubscribeFromAllPresence() override;
    bool SubscribeToPresence(const QString &sipId) override;
    void UnsubscribeFromPresence(const QString &sipId) override;
    int GetPresenceState(const QString &sipId) const override;
    bool GetAccountOption() const override;
    void EnableAccountOption() override;

    /// A user-agent call through the user-agent account; null without one.
    QSharedPointer<KUA::ICall> MakeUserAgentCall(const QString &target, bool flagA, bool flagB);
    /// The name of the state last entered.
    QString StateName() const { return m_stateName; }

public slots:
    void Login(const QString &user, const QString &password) override;
    void Logout() override;
    void RefreshRegistration() override;

signals:
    void login(QString sipID, QString password);
    void logout();
    void accountRegistering();
    void accountRegistered();
    void accountUnregistering();
    void accountUnregistered();
    void callRecordNotify(QSharedPointer<KUA::ICallRecordInfo> info);

protected slots:
    void OnStateEnter();
    void OnStateExit();
    void OnPhoneFailed(int err);
    void OnReady();
    void OnLogin(const QString &sipID, const QString &password);
    void OnLoginFail();
    void OnLogout();
    void OnRegisterError(int state, int error, const QString &status);
    void OnRegisterFailed(int state, int error, const QString &status);
    void OnIncomingSMS(const QString &uri, const QString &text);
    void OnPresenceUpdated(const QString &sipID, int state);
    void OnUnregisteredEntered();

private:
    Account(QObject *phone, QSharedPointer<KUA::ICore> core);
    void BuildStateMachine();
    void ConnectUserAgentAccount();
    void OnIncomingCall(const QSharedPointer<KUA::ICall> &call);
    void OnDeliveryStatus(void *userData, const QString &number, int code, const QString &status);
    void ReportFailure(int code, const QString &status);
    void ClearPassword();
    /// Splits a call target into the dial target and its post-dial digits.
    void DialNumber(const QString &number, QString &target, QString &postDial) const;
    static QString SipForm(const QString &sipId);

    QPointer<QObject> m_phone;
    QSharedPointer<KUA::ICore> m_core;
    QSharedPointer<KUA::IAccount> m_account;
    int m_keepAliveInterval = 15;
    int m_registrationExpires = 300;
    int m_lastPhoneError = 0;
    QString m_stateName = QStringLiteral("UNKNOWN");
    QHash<QString, int> m_presence;
    QString m_outboundProxy;
    // Outgoing SMS by the token handed to the user agent as its user data: a number, never
    // an address, so a report can only ever name a message by its identifier.
    QHash<quintptr, QString> m_pendingSms;
    quintptr m_nextSmsToken = 1;
    bool m_clearPasswordOnUnregistered = false;
    // Asked for before the user-agent account existed: given to it once it does.
    bool m_accountOption = false;
    QStateMachine *m_machine = nullptr;
};

} // namespace ks::phone::account
