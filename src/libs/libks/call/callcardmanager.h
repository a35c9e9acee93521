#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <functional>

#include "kschat/types.h"
#include "libks/addressbook/iaddressbookcontactcontext.h"
#include "libks/call/icallhandler.h"
#include "libks/libks_export.h"
#include "phone/iphone.h"

namespace ks::hid {
class HidDeviceManager;
}

class ProfileSettings;

namespace ks::gui::callcard {

class HeadSetManager;

/// The one controller between what asks for a call and the telephony engine: checks the
/// logins, the call limit and the profile's settings, prepares the number and hands the
/// request on through its signals; watches every call the phone announces for the
/// incoming-call policies, the headset, automatic answer, sound-device warnings, usage
/// reports and the sound-quality rating; turns the phone's failures into notices.
/// GUI thread only.
class LIBKS_EXPORT CallCardManager : public QObject
{
    Q_OBJECT

public:
    /// The tracker's call events.
    enum class CallEvent { Made, Answered, Finished };

    /// What the manager uses of the rest of the client; an empty function is a service
    /// that is not there.
    struct Services
    {
        ks::phone::IPhone *phone = nullptr;
        /// The headset library; not owned.
        ks::hid::HidDeviceManager *headset = nullptr;
        /// The signed-in profile's settings; null before a profile is loaded.
        std::function<::ProfileSettings *()> profile;
        /// The SIP (or virtual-PBX) login is registered; false after showing its notice.
        std::function<bool()> checkSipLogin;
        std::function<bool()> checkVpbxLogin;
        /// The SIP, chat and virtual-PBX logins are all registered.
        std::function<bool()> isRegistered;
        /// The user's own SIP identity.
        std::function<QString()> ownSipId;
        /// The current chat session (null without one): its status and failed video links.
        std::function<ks::chat::ISessionPtr()> chatSession;
        /// The user's status is "do not disturb".
        std::function<bool()> isOccupied;
        std::function<void(const QString &text)> showError;
        std::function<void(const QString &text)> showWarning;
        /// The modal notice that the video module is not available.
        std::function<void()> showVideoUnavailable;
        /// The sound-device warnings for the call card.
        std::function<QStringList(bool microphoneOnly)> audioWarnings;
        /// Analytics: an event, a usage event, the call events.
        std::function<void(const QString &category, const QString &action, const QString &label)>
            sendEvent;
        std::function<void(const QString &name, const QJsonObject &value)> pushUsageEvent;
        std::function<void(CallEvent event, ks::phone::ICall *call)> trackCall;
        /// The PBX's id of a phone call, found through the call history (0: none).
        std::function<int(const ks::phone::ICall *call)> callIdOfPhoneCall;
        /// The notice for a video-conference service the service refused with the code
        /// (GetVideoConferenceUnavailableText with the user's right and the account site).
        std::function<QString(unsigned code)> videoConferenceUnavailableText;
        /// The own and remote party of a call, found through the call history.
        std::function<QPair<QString, QString>(const ks::phone::ICall *call)> callParties;
        /// How long an incoming call rings before it is answered automatically.
        int autoAnswerDelayMs = 3000;
    };

    /// At most this many calls at once.
    static constexpr int MaxCalls = 6;

    explicit CallCardManager(Services services, QObject *parent = nullptr);
    ~CallCardManager() override;

    HeadSetManager *GetHeadSetManager() const { return m_headset; }
    /// Remembers the window's call card (weakly) and relays between it and this manager:
    /// its current call out as currentCallChanged, hideFloatingWidget and rateCallRequested
    /// in. The card calls it when it is made.
    void SetCallHandler(ICallHandler *handler);
    ICallHandler *GetCallHandler() const { return m_callHandler; }
    /// The context id and codec of the last ordinary call, for the call-problem report.
    QPair<quint64, QString> GetLastCallInfo() const;

signals:
    void openDialerAndActivateApp();
    void hideFloatingWidget();
    void makeCall(const QString &number, bool video, bool parseNumber, bool repeate);
    // What the call card asks of the conversations and the contact card; the hub passes
    // them on, this class never emits them.
    void sendMessage(const ks::addressbook::contact::IAddressBookContactContextPtr &context);
    void sendSms(const ks::addressbook::contact::IAddressBookContactContextPtr &context);
    void sendFax(const ks::addressbook::contact::IAddressBookContactContextPtr &context);
    void sendSms(const QString &number);
    void addContactNumber(const ks::addressbook::IContactPtr &contact,
        const ks::addressbook::IContactNumberPtr &number);
    void sendFax(const QString &number);
    void showContact(const ks::addressbook::contact::IAddressBookContactContextPtr &context);
    void createContact(const QString &number);
    void createContact(const ks::addressbook::contact::IAddressBookContactContextPtr &context);
    void currentCallChanged(const ks::phone::ICall *call);
    void headsetButtonClick();
    void makeAudioConference(const QString &myNumber, const QStringList &numbers);
    void makeCallback(const QString &from, const QString &to);
    void registered();
    void unregistered();
    void unregistering();
    void userIsOccupied();
    void userIsNotOccupied();
    void rateCallRequested();
    /// The call-back the user asked for has started, or failed with the code.
    void makeResultCallback(const QString &from, const QString &to);
    void makeResultCallbackFailed(int code);
    /// Whether the user is to be asked to rate the sound of the call that ended.
    void callNeedRateChanged(bool need);

public slots:
    void MakeCall(const QString &number, bool video, bool repeate = false);
    void MakeCall(const QStringList &numbers, bool video);
    void MakeCallback(const QString &from, const QString &to);
    /// Moves the connected call to another number or device of the user.
    void FlipCall(const QString &number);
    void OnUnregistered();
    void OnUnregistering();
    void OnRegistered();
    void OnReady();
    void OnFullScreenModeChanged(bool visible);
    void OnUserStatusChanged();
    void OnConfLinkFailed(int code);
    /// The held call of an attended transfer (the sender) changed or ended.
    void OnTransferredCallChanged();
    void OnTransferredCallFinished();

private slots:
    void OnNewCall(ks::phone::ICallPtr call);
    void OnCallFinished();
    void OnActivateCall();
    void OnAnsweredCall();
    void OnHeadsetButtonClicked();
    void OnCallFailed(const QString &number, ks::phone::IPhone::CallError error);
    void OnCallbackStarted(const QString &from, const QString &to);
    void OnCallStateChanged();

private:
    void OnCallStateChanged(ks::phone::ICall *call);
    ::ProfileSettings *Profile() const;
    bool Check(const std::function<bool()> &check) const;
    void ShowError(const QString &text) const;
    void ShowWarning(const QString &text) const;
    void PushUsage(const QString &name, const QJsonObject &value) const;
    void Track(CallEvent event, ks::phone::ICall *call) const;
    /// The number as the phone gets it; empty (after a notice) for one it cannot call.
    QString PrepareNumber(const QString &number, bool parse) const;
    void RequestCallback(const QString &from, const QString &to);
    void ArmAutoAnswer(ks::phone::ICall *call, int delayMs);
    void ResetCallRecords();
    void NoteCodec(ks::phone::ICall *call);
    void RateSoundQuality(ks::phone::ICall *call, bool &needRate, bool &decided);

    Services m_services;
    HeadSetManager *m_headset;
    QPointer<ICallHandler> m_callHandler;
    bool m_callbackRequested = false;
    QSet<QString> m_connectedCallIds;
    QString m_lastCallId;
    quint64 m_lastContextId = 0;
    QString m_lastCodec;
};

} // namespace ks::gui::callcard
