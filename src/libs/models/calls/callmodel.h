#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QWeakPointer>

#include <functional>

#include "kschat/types.h"
#include "models/base/abstractdatamodel.h"
#include "models/base/modelcontext.h"
#include "models/calls/floatingcallcontroller.h"
#include "phone/call/icall.h"

namespace ks::phone {
class IPhone;
}

namespace ks::login {
class Login;
}

namespace common::contact {
class IContactContext;
}

namespace Models {

class FloatingCallPosition;

/// The telephony engine's current calls as the call screens show them: the dialer tab's
/// side panel and one floating window per call. The active call's row is on top; the running
/// durations refresh every second. Each call has a floating-window controller of its own.
class CallModel : public Models::AbstractDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool isCallcardVisible READ isCallcardVisible WRITE setIsCallcardVisible NOTIFY
            isCallcardVisibleChanged)
    Q_PROPERTY(bool isCallcardFocused READ isCallcardFocused WRITE setIsCallcardFocused NOTIFY
            isCallcardFocusedChanged)
    Q_PROPERTY(
        QString currentCallId READ currentCallId WRITE setCurrentCallId NOTIFY currentCallIdChanged)

public:
    enum Role {
        NameRole = Qt::UserRole,
        NumberRole,
        IdentifierRole,
        InitialsRole,
        ContactIdRole,
        AvatarIdRole,
        DurationRole,
        IsVisibleRole,
        IsKnownRole,
        IsOnHoldRole,
        IsTransferredRole,
        IsAnswerableRole,
        IsTransferableRole,
        IsContinuableRole,
        JobOrCompanyRole,
        IsVideoCallRole,
        IsIncomingRole,
        IsFromYellowPagesRole,
        IsAutoDialRole,
        StatusRole,
        IsDisconnectingRole,
        IsCloseableRole,
        IsHideableRole,
        IsCtiRole,
        UnusedRole,
        IsMutedRole,
        IsMuteableRole,
        IsCamOnRole,
    };

    /// What the model reads from the running client; every member may be empty.
    struct Sources
    {
        /// Announces and withdraws the calls; its current call is the active one.
        QPointer<ks::phone::IPhone> phone;
        /// The main window's activity and tab.
        QPointer<Glue::UiGlue> ui;
        /// Its "ready" brings the user's device status, "unregistered" ends the session.
        QPointer<ks::login::Login> login;
        /// The user's device status; null while there is no chat session.
        std::function<ks::chat::IDeviceStatusPtr()> deviceStatus;
        /// The user asked not to be disturbed.
        std::function<bool()> occupied;
        FloatingCallController::Placement placement;
    };

    explicit CallModel(QObject *parent = nullptr);
    CallModel(Sources sources, QObject *parent = nullptr);
    ~CallModel() override;

    /// Starts following the client; once only (the sources of a QML-made model arrive after
    /// its construction).
    void attach(Sources sources);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool isCallcardVisible() const { return m_callcardVisible; }
    void setIsCallcardVisible(bool on);
    bool isCallcardFocused() const { return m_callcardFocused; }
    void setIsCallcardFocused(bool on);
    QString currentCallId() const { return m_currentCallId; }
    void setCurrentCallId(const QString &id);

    /// The controller of a row's floating window; null when it has none.
    FloatingCallController *controllerAt(int row) const;
    /// The text the side panel and the floating window show for a call's state, or its
    /// running duration in the states without one.
    static QString durationText(const ks::phone::ICall *call);
    /// The running duration, with what holds the call when it is held or transferred.
    static QString statusText(const ks::phone::ICall *call);

    Q_INVOKABLE void dropCall(int i);
    Q_INVOKABLE void continueCall(int i);
    Q_INVOKABLE void answerCall(int i, bool video);
    Q_INVOKABLE void transferCall(const QString &id);
    Q_INVOKABLE void hold(int i);
    Q_INVOKABLE void unhold(int i);
    Q_INVOKABLE void hide(int i);
    /// Makes the row's call the one the call card shows (the phone's active call).
    Q_INVOKABLE void makeCurrent(int i);
    Q_INVOKABLE void mute(int i);
    Q_INVOKABLE void unmute(int i);
    Q_INVOKABLE void turnCamOn(int i);
    Q_INVOKABLE void turnCamOff(int i);
    Q_INVOKABLE QString getActiveCallNumber() const;
    Q_INVOKABLE void openDialerTabAndActivateApp();
    Q_INVOKABLE void registerPositioner(int i, Models::FloatingCallPosition *positioner);

signals:
    void isCallcardVisibleChanged(bool on);
    void isCallcardFocusedChanged(bool on);
    void callCreated();
    void callDeactivated();
    void callFinished();
    void currentCallIdChanged();

protected:
    /// Takes its sources from the client context of the page that made it.
    void attachContext(ModelContext *context) override;

private slots:
    void onCallCreated(ks::phone::ICallPtr call);
    void onCallFinished(ks::phone::ICallPtr call);
    void onCallChanged();
    void onCallContextChanged();
    void onCallActivated();
    void onUnregistered();
    void updateCallcardVisibility();
    void initStatus();

protected:
    void clear() override;

private:
    using CallKey = const ks::phone::ICall *;

    ks::phone::ICallPtr CallAt(int row) const;
    int RowOf(CallKey call) const;
    void FollowMainWindowHandler();
    void AnnounceVisibility();
    void OnStatusChanged();
    void RefreshDurations();
    ks::phone::ICallPtr CurrentCall() const;
    void HandCurrentCall(FloatingCallController *only);
    void FollowContext(CallKey call, const ks::phone::ContactContextPtr &context);
    bool IsTransferable(const ks::phone::ICall *call) const;

    Sources m_sources;
    bool m_attached = false;
    QList<QWeakPointer<ks::phone::ICall>> m_rows;
    QHash<CallKey, ks::phone::ContactContextPtr> m_contexts;
    QHash<CallKey, FloatingCallController *> m_controllers;
    QTimer m_refresh;
    QPointer<QObject> m_statusObject;
    bool m_userOccupied = false;
    bool m_callcardVisible = false;
    bool m_callcardFocused = false;
    QString m_currentCallId;
};

} // namespace Models
