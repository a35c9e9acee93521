/*
 * Exposes a call to QML as properties, signals and slots, with a second call kept beside it for an
 * attended transfer. The two are refreshed apart: callChanged covers most values of the main call,
 * transferCallChanged those of the other. Values such as the status text, quality and microphone
 * level have signals of their own, so a change in one need not make the whole card evaluate its
 * bindings again. Both calls are held weakly and can disappear while the handler lives, whereas
 * the contact contexts, the resolver and the meter are held by shared pointers.
 */
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

#include "libks/addressbook/iaddressbookcontactcontext.h"
#include "libks/call/icallhandler.h"
#include "phone/call/icall.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"
#include "qmlapp/services/callstate.h"

namespace ks::phone {
// A forward declaration is enough for the QSharedPointer member, which binds its deleter where the
// object is created; code that calls the meter needs the full type.
class IPeekMeter;
}

namespace ks::vpbx {
class IPersonalAccountUrlResolver;
}

namespace ks::login {
// QPointer converts through QObject, so code that assigns or reads m_login needs the full class,
// not just this declaration.
class Login;
}

namespace QmlApp {

/// The view model of the call card: the one call the user works with, as the call-card
/// manager hands it over, and the user's commands on it. Everything shown is read on demand
/// from the call and its contact. Pages make one ("CallHandler {}"): it takes the client's
/// services from its engine unless it was given them, and then registers with the call-card
/// manager.
class CallHandler : public ks::gui::callcard::ICallHandler, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QString callId READ callId NOTIFY callChanged)
    Q_PROPERTY(QString avatarId READ avatarId NOTIFY callChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY callChanged)
    Q_PROPERTY(QString contactId READ contactId NOTIFY callChanged)
    Q_PROPERTY(QString name READ name NOTIFY callChanged)
    Q_PROPERTY(QString number READ number NOTIFY callChanged)
    Q_PROPERTY(QString jobOrCompany READ jobOrCompany NOTIFY callChanged)
    Q_PROPERTY(QString department READ department NOTIFY callChanged)
    Q_PROPERTY(bool isKnown READ isKnown NOTIFY callChanged)
    Q_PROPERTY(bool isMessageAvailable READ isMessageAvailable NOTIFY callChanged)
    Q_PROPERTY(bool isMessageSms READ isMessageSms NOTIFY callChanged)
    Q_PROPERTY(bool isFaxAvailable READ isFaxAvailable NOTIFY callChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(bool dropCallAvailable READ dropCallAvailable NOTIFY callChanged)
    Q_PROPERTY(bool acceptCallAvailable READ acceptCallAvailable NOTIFY callChanged)
    Q_PROPERTY(bool acceptCallEnabled READ acceptCallEnabled NOTIFY callChanged)
    Q_PROPERTY(bool isCti READ isCti NOTIFY callChanged)
    Q_PROPERTY(int quality READ quality NOTIFY qualityChanged)
    Q_PROPERTY(bool muted READ muted WRITE setMuted NOTIFY muteChanged)
    Q_PROPERTY(QString dtmf READ dtmf NOTIFY dtmfChanged)
    Q_PROPERTY(int micLevel READ micLevel NOTIFY micLevelChanged)
    Q_PROPERTY(bool hasMic READ hasMic NOTIFY hasMicChanged)
    Q_PROPERTY(bool autodialing READ autodialing NOTIFY callChanged)
    Q_PROPERTY(QString dtmfHideText READ dtmfHideText NOTIFY dtmfHideTextChanged)
    Q_PROPERTY(QString chatAccount READ chatAccount NOTIFY callChanged)
    Q_PROPERTY(bool autodialAvailable READ autodialAvailable NOTIFY callChanged)
    Q_PROPERTY(bool addMemberAvailable READ addMemberAvailable NOTIFY callChanged)
    Q_PROPERTY(bool flipAvailable READ flipAvailable NOTIFY callChanged)
    Q_PROPERTY(bool transferAvailable READ transferAvailable NOTIFY callChanged)
    Q_PROPERTY(bool recordAvailable READ recordAvailable NOTIFY callChanged)
    Q_PROPERTY(bool isRecordPending READ isRecordPending NOTIFY callChanged)
    Q_PROPERTY(bool isRecordStarted READ isRecordStarted NOTIFY callChanged)
    Q_PROPERTY(bool isRecordPromoAvailable READ isRecordPromoAvailable NOTIFY
            callRecordPromoAvailableChanged)
    Q_PROPERTY(int recordDuration READ recordDuration NOTIFY callRecordDurationChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY callChanged)
    Q_PROPERTY(bool isOnHold READ isOnHold NOTIFY callChanged)
    Q_PROPERTY(bool isFromYellowPages READ isFromYellowPages NOTIFY callChanged)
    Q_PROPERTY(QString transferCallAvatarId READ transferCallAvatarId NOTIFY transferCallChanged)
    Q_PROPERTY(QString transferCallInitials READ transferCallInitials NOTIFY transferCallChanged)
    Q_PROPERTY(QString transferCallContactId READ transferCallContactId NOTIFY transferCallChanged)
    Q_PROPERTY(QString transferCallName READ transferCallName NOTIFY transferCallChanged)
    Q_PROPERTY(bool transferCallIsKnown READ transferCallIsKnown NOTIFY transferCallChanged)
    Q_PROPERTY(QString transferCallStatus READ transferCallStatus NOTIFY transferCallStatusChanged)
    Q_PROPERTY(bool isTransferring READ isTransferring NOTIFY transferCallChanged)
    Q_PROPERTY(QString lastCallContextId READ lastCallContextId WRITE setLastCallContextId NOTIFY
            lastCallContextIdChanged)
    Q_PROPERTY(QmlApp::CallState::Value callState READ callState NOTIFY callStateChanged)
    Q_PROPERTY(bool isVideo READ isVideo NOTIFY callChanged)

public:
    // QML creates the object without arguments, so no client is known yet and attachContext() has
    // to bring it.
    explicit CallHandler(QObject *parent = nullptr);
    // The parent has no default here, so a lone nullptr argument can only mean the parent of the
    // other constructor and is not ambiguous.
    CallHandler(const ClientContext *client, QObject *parent);
    ~CallHandler() override;

    void attachContext(const ClientContext *context) override;

    /// The call's duration ("mm:ss", "h:mm:ss"), with what holds it for a held or
    /// transferred call; empty for none.
    static QString callDurationText(const ks::phone::ICall *call);
    /// What the card says of a call that ended with the reason and SIP code.
    static QString disconnectText(int reason, int code);
    /// The notice for a recording that failed with the code.
    static QString recordFailureText(int code);

    // Hands out a plain pointer without ownership. It is null when no call is set or the call
    // object has been destroyed, so callers should test it and not store it.
    ks::phone::ICall *call() const { return m_call; }
    ks::phone::ICall *transferCall() const { return m_transferCall; }

    QString callId() const;
    QString avatarId() const;
    QString initials() const;
    QString contactId() const;
    QString name() const;
    QString number() const;
    QString jobOrCompany() const;
    QString department() const;
    bool isKnown() const;
    bool isMessageAvailable() const;
    bool isMessageSms() const;
    bool isFaxAvailable() const;
    // Announced by statusChanged and not by callChanged, so code that changes what this text is
    // built from must emit that signal too.
    QString statusText() const;
    bool dropCallAvailable() const;
    bool acceptCallAvailable() const;
    bool acceptCallEnabled() const;
    bool isCti() const;
    int quality() const;
    bool muted() const;
    QString dtmf() const;
    int micLevel() const;
    // Returns the stored flag without asking the meter, so a change of m_hasMic reaches QML only
    // if hasMicChanged is emitted with it.
    bool hasMic() const { return m_hasMic; }
    bool autodialing() const;
    QString dtmfHideText() const;
    QString chatAccount() const;
    bool autodialAvailable() const;
    bool addMemberAvailable() const;
    bool flipAvailable() const;
    bool transferAvailable() const;
    bool recordAvailable() const;
    bool isRecordPending() const;
    bool isRecordStarted() const;
    // Also a stored flag; its bindings follow callRecordPromoAvailableChanged, not callChanged.
    bool isRecordPromoAvailable() const { return m_recordPromoAvailable; }
    int recordDuration() const;
    bool isConnected() const;
    bool isOnHold() const;
    bool isFromYellowPages() const;
    QString transferCallAvatarId() const;
    QString transferCallInitials() const;
    QString transferCallContactId() const;
    QString transferCallName() const;
    bool transferCallIsKnown() const;
    // The other transfer getters are tied to transferCallChanged, but this stored text has
    // transferCallStatusChanged, so it can change while the transfer call stays the same.
    QString transferCallStatus() const { return m_transferStatus; }
    bool isTransferring() const;
    QString lastCallContextId() const { return m_lastCallContextId; }
    void setLastCallContextId(const QString &id);
    CallState::Value callState() const;
    bool isVideo() const;

signals:
    // One emission makes QML read the name, number, available buttons, record state and other
    // properties tied to it again, so the data behind them must be up to date before it is
    // emitted.
    void callChanged();
    // This signal and callFinished belong to no property: a page that connects late cannot read
    // the event back.
    void callStarted();
    void callFinished();
    void statusChanged();
    // Qt lets a NOTIFY signal carry at most one argument, the property's new value. Bindings call
    // the getter anyway, so quality() must already return the same number.
    void qualityChanged(int quality);
    void muteChanged();
    void dtmfChanged();
    void micLevelChanged(int level);
    void hasMicChanged(bool hasMic);
    void showDtmf();
    void dtmfHideTextChanged();
    void callRecordDurationChanged();
    void callRecordPromoAvailableChanged();
    void activateRequested();
    void transferCallChanged();
    void transferCallStatusChanged();
    // No property here holds this state, so a listener has to keep the argument if it needs it
    // later.
    void screenSharingChanged(bool on);
    void lastCallContextIdChanged();
    // The enum is written with its full namespace, as in the property, because moc compares type
    // names as text.
    void callStateChanged(QmlApp::CallState::Value state);

public slots:
    void hangup();
    void pickup();
    void pickupWithVideo();
    void hold();
    void unhold();
    // Serves as both the WRITE accessor of muted and a slot, so QML may assign the property or
    // call the method.
    void setMuted(bool on);
    void record();
    void setCall(ks::phone::ICall *call) override;
    void clear();
    void dialDtmf(const QString &dtmf);
    void setAutoDialing(bool on);
    void openCallRecordPromo();
    void activate();
    void startAttendedTransfer(const QString &number);
    // This and updateAttendedTransferCall() override the ICallHandler interface, so a caller that
    // knows only that interface can end the transfer or replace its call.
    void stopAttendedTransfer() override;
    void updateAttendedTransferCall(ks::phone::ICall *call) override;
    void performAttendedTransfer();

private slots:
    void onCallStateChanged();
    // Takes the same pair of values that disconnectText() turns into the card's wording, so the
    // two must stay together.
    void setDisconnectData(int reason, int code);
    void updateCallDuration();
    void updateMicMeter();
    void initCallRecordPromo();
    void initVpbxResolver();
    void onRecordPromoUrlResolved(const QUrl &url);

private:
    void Attach();
    void OnRecordFailed(int code, bool show);
    void UpdateRecordPromo();
    void UpdateQuality();
    // A plain number for internal use; callState() is what gives QML the typed value.
    int State() const;
    ks::addressbook::IContactPtr Contact() const;
    bool IsRoom() const;
    void OpenRecordPromo(const QUrl &url);

    // May still be unset in an object made with a parent only, until attachContext() runs. Code
    // that can run earlier must allow for that.
    HeldContext m_client;
    // Taken once when attached; the sign-in object lives as long as the client.
    QPointer<ks::login::Login> m_login;
    bool m_attached = false;
    // Becomes null by itself when the call object is destroyed. Test it at each use, and again
    // after emitting a signal, since a connected slot may have ended or replaced the call.
    QPointer<ks::phone::ICall> m_call;
    QSharedPointer<ks::vpbx::IPersonalAccountUrlResolver> m_resolver;
    // Unlike m_call, a shared pointer does not empty itself when the call is destroyed, so it has
    // to be reset along with the call or it keeps the previous contact.
    ks::addressbook::contact::IAddressBookContactContextPtr m_context;
    int m_disconnectReason = 0;
    // In SIP, 200 is the OK answer, so the initial value does not read as an error.
    int m_disconnectCode = 200;
    // As a value member the timer is destroyed with the handler and cannot fire afterwards. It has
    // no parent, so it would not follow the handler through moveToThread().
    QTimer m_durationTimer;
    QString m_durationText;
    bool m_recordPromoAvailable = false;
    QSharedPointer<ks::phone::IPeekMeter> m_meter;
    bool m_hasMic = false;
    bool m_dtmfShown = false;
    // Weak like m_call and independent of it: either call can go away first, so one being set
    // proves nothing about the other.
    QPointer<ks::phone::ICall> m_transferCall;
    // Must be replaced or reset together with m_transferCall, for it outlives that call.
    ks::addressbook::contact::IAddressBookContactContextPtr m_transferContext;
    QString m_transferStatus;
    bool m_transferPending = false;
    QString m_lastCallContextId;
};

} // namespace QmlApp
