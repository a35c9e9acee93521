/*
 * Declares the object that a stack account calls back and that the rest of the program listens to.
 * It is a QObject and a stack event handler at once: the overridden methods are the input, the
 * signals the output, and nothing is stored in between. The account adapter owns it by value and
 * passes Interface() to the stack, so its lifetime follows C++ ownership and not the stack's
 * reference calls.
 */
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include "KavroSIP/account.h"
#include "useragent/kavrosipadapter.h"

namespace KavroSIPAdapter {

/// Receives a stack account's callbacks, on the stack's threads, and turns each into a
/// signal at once; the account adapter takes them on its own thread.
class KUA_EXPORT CAccountEventHandler : public QObject, public KavroSIP::IAccount::IEventHandlerEx
{
    Q_OBJECT

public:
    // With a parent, QObject ownership would delete the handler; as a value member of CAccount it
    // needs none.
    explicit CAccountEventHandler(QObject *parent = nullptr);
    ~CAccountEventHandler() override;

    /// The handler as the stack takes it.
    KavroSIP::IAccount::IEventHandlerEx *Interface() { return this; }

    // Reference operations: the handler lives as long as its account.
    uint32_t AddRef() override { return 0; }
    // Destroys nothing and returns 0 however often it is called, so an unbalanced Release cannot
    // delete a handler that is a member of another object.
    uint32_t Release() override { return 0; }
    KavroSIP::IReference *QueryInterface(const char *iid) override;

    // The overrides run on the thread the stack calls from, so they should stay short and leave
    // the work to the slots.
    void OnRegStateChanged(KavroSIP::IAccount *account) override;
    void OnIncomingCall(KavroSIP::IAccount *account, KavroSIP::ICall *call) override;
    void OnCallNotify(KavroSIP::IAccount *account, KavroSIP::ICallInfo *info) override;
    void OnMessageReceived(
        KavroSIP::IAccount *account, const char *number, const char *text) override;
    void OnMessageStatus(KavroSIP::IAccount *account, void *userData, const char *number, int code,
        const char *status) override;
    void OnCallRecordNotify(KavroSIP::IAccount *account, KavroSIP::ICallRecordInfo *info) override;
    void OnRegisterError(KavroSIP::IAccount *account, int error, const char *status) override;
    void OnRegisterFailed(KavroSIP::IAccount *account, int error, const char *status) override;
    void OnUnRegisterError(KavroSIP::IAccount *account, int error, const char *status) override;
    void OnUnRegisterFailed(KavroSIP::IAccount *account, int error, const char *status) override;
    void OnPresenceUpdated(KavroSIP::IAccount *account, const char *number, int state) override;

signals:
    // Argument types are written with their namespace because moc records them as text, and Qt may
    // look a queued argument's type up by that name.
    void regStateChanged(KavroSIPAdapter::IAccount account, int state, int code, QString status);
    void registerError(KavroSIPAdapter::IAccount account, int state, int error, QString status);
    void registerFailed(KavroSIPAdapter::IAccount account, int state, int error, QString status);
    void unRegisterError(KavroSIPAdapter::IAccount account, int state, int error, QString status);
    void unRegisterFailed(KavroSIPAdapter::IAccount account, int state, int error, QString status);
    void incomingCall(KavroSIPAdapter::IAccount account, KavroSIPAdapter::ICall call);
    void callNotify(KavroSIPAdapter::IAccount account, KavroSIPAdapter::ICallInfo info);
    void callRecordNotify(KavroSIPAdapter::IAccount account, KavroSIPAdapter::ICallRecordInfo info);
    void smsReceived(KavroSIPAdapter::IAccount account, QString number, QString text);
    // userData is the pointer the stack reported for the message; the signal neither owns nor
    // frees it.
    void smsDeliveryStatus(KavroSIPAdapter::IAccount account, void *userData, QString number,
        int code, QString status);
    void presenceUpdated(KavroSIPAdapter::IAccount account, QString number, int state);
};

} // namespace KavroSIPAdapter
