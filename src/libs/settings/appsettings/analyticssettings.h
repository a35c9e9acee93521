#pragma once

#include <QtCore/QString>

#include "settings/settings/settingssection.h"

#include <settings/kssettings_export.h>

/// The "Analytics" group of the global settings: the analytics client's state carried
/// from one start to the next, and the counters with which only every n-th event of a
/// kind is sent.
class KSSETTINGS_EXPORT AnalyticsSettings : public SettingsSection
{
    Q_OBJECT
    Q_PROPERTY(int ReceivePrivateMsg READ receivePrivateMsg NOTIFY receivePrivateMsgChanged)
    Q_PROPERTY(int SendPrivateMsg READ sendPrivateMsg NOTIFY sendPrivateMsgChanged)
    Q_PROPERTY(
        int IncomingExternalCall READ incomingExternalCall NOTIFY incomingExternalCallChanged)
    Q_PROPERTY(int MakeExternalCall READ makeExternalCall NOTIFY makeExternalCallChanged)
    Q_PROPERTY(
        int IncomingInternalCall READ incomingInternalCall NOTIFY incomingInternalCallChanged)
    Q_PROPERTY(int MakeInternalCall READ makeInternalCall NOTIFY makeInternalCallChanged)
    Q_PROPERTY(int ReceiveCall READ receiveCall NOTIFY receiveCallChanged)
    Q_PROPERTY(int ReceiveGroupMsg READ receiveGroupMsg NOTIFY receiveGroupMsgChanged)
    Q_PROPERTY(int SessionCount READ sessionCount NOTIFY sessionCountChanged)
    Q_PROPERTY(int OS READ os NOTIFY osChanged)
    Q_PROPERTY(QString AppMetricaStartupStateKeyHash READ appMetricaStartupStateKeyHash NOTIFY
            appMetricaStartupStateKeyHashChanged)
    Q_PROPERTY(QString AppMetricaUuid READ appMetricaUuid NOTIFY appMetricaUuidChanged)
    Q_PROPERTY(QString AppMetricaDeviceId READ appMetricaDeviceId NOTIFY appMetricaDeviceIdChanged)
    Q_PROPERTY(
        QString AppMetricaReportHost READ appMetricaReportHost NOTIFY appMetricaReportHostChanged)
    Q_PROPERTY(qlonglong AppMetricaStartupUpdatedAt READ appMetricaStartupUpdatedAt NOTIFY
            appMetricaStartupUpdatedAtChanged)
    Q_PROPERTY(
        qlonglong AppMetricaRequestId READ appMetricaRequestId NOTIFY appMetricaRequestIdChanged)
    Q_PROPERTY(
        qlonglong AppMetricaSessionId READ appMetricaSessionId NOTIFY appMetricaSessionIdChanged)
    Q_PROPERTY(qlonglong AppMetricaGlobalEventNumber READ appMetricaGlobalEventNumber NOTIFY
            appMetricaGlobalEventNumberChanged)
    // Where the analytics service is, given by a deployment (or a test stand-in) in place of
    // what the program was built with; taken only when all four are set.
    Q_PROPERTY(QString ServiceApiKey READ serviceApiKey NOTIFY serviceChanged)
    Q_PROPERTY(QString ServiceStartupHost READ serviceStartupHost NOTIFY serviceChanged)
    Q_PROPERTY(QString ServiceStartupKey READ serviceStartupKey NOTIFY serviceChanged)
    Q_PROPERTY(QString ServiceReportPublicKey READ serviceReportPublicKey NOTIFY serviceChanged)

public:
    /// Event kinds counted by incrementAndCheck.
    enum Analytics {
        ReceivePrivateMsg = 0,
        ReceiveGroupMsg = 1,
        SendPrivateMsg = 2,
        IncomingExternalCall = 3,
        MakeExternalCall = 4,
        IncomingInternalCall = 5,
        MakeInternalCall = 6,
        ReceiveCall = 7,
        OS = 8,
    };
    Q_ENUM(Analytics)

    explicit AnalyticsSettings(QObject *parent = nullptr);

    int receivePrivateMsg() const;
    int sendPrivateMsg() const;
    int incomingExternalCall() const;
    int makeExternalCall() const;
    int incomingInternalCall() const;
    int makeInternalCall() const;
    int receiveCall() const;
    int receiveGroupMsg() const;
    int sessionCount() const;
    int os() const;
    QString appMetricaStartupStateKeyHash() const;
    QString appMetricaUuid() const;
    QString appMetricaDeviceId() const;
    QString appMetricaReportHost() const;
    qlonglong appMetricaStartupUpdatedAt() const;
    qlonglong appMetricaRequestId() const;
    qlonglong appMetricaSessionId() const;
    qlonglong appMetricaGlobalEventNumber() const;
    QString serviceApiKey() const;
    QString serviceStartupHost() const;
    QString serviceStartupKey() const;
    QString serviceReportPublicKey() const;

    Q_INVOKABLE void setReceivePrivateMsg(int count);
    Q_INVOKABLE void setSendPrivateMsg(int count);
    Q_INVOKABLE void setIncomingExternalCall(int count);
    Q_INVOKABLE void setMakeExternalCall(int count);
    Q_INVOKABLE void setIncomingInternalCall(int count);
    Q_INVOKABLE void setMakeInternalCall(int count);
    Q_INVOKABLE void setReceiveCall(int count);
    Q_INVOKABLE void setReceiveGroupMsg(int count);
    Q_INVOKABLE void setSessionCount(int count);
    Q_INVOKABLE void setOS(int count);
    Q_INVOKABLE void setAppMetricaStartupStateKeyHash(const QString &hash);
    Q_INVOKABLE void setAppMetricaUuid(const QString &uuid);
    Q_INVOKABLE void setAppMetricaDeviceId(const QString &deviceId);
    Q_INVOKABLE void setAppMetricaReportHost(const QString &host);
    Q_INVOKABLE void setAppMetricaStartupUpdatedAt(qlonglong time);
    Q_INVOKABLE void setAppMetricaRequestId(qlonglong id);
    Q_INVOKABLE void setAppMetricaSessionId(qlonglong id);
    Q_INVOKABLE void setAppMetricaGlobalEventNumber(qlonglong number);
    Q_INVOKABLE void setServiceApiKey(const QString &key);
    Q_INVOKABLE void setServiceStartupHost(const QString &host);
    Q_INVOKABLE void setServiceStartupKey(const QString &key);
    Q_INVOKABLE void setServiceReportPublicKey(const QString &key);

    /// Counts one event of the kind as a pending change; true on every threshold-th event
    /// (the counter wraps to 0). A threshold below 1 or an unknown kind counts nothing.
    Q_INVOKABLE bool incrementAndCheck(AnalyticsSettings::Analytics type, int threshold);

signals:
    void receivePrivateMsgChanged();
    void sendPrivateMsgChanged();
    void incomingExternalCallChanged();
    void makeExternalCallChanged();
    void incomingInternalCallChanged();
    void makeInternalCallChanged();
    void receiveCallChanged();
    void receiveGroupMsgChanged();
    void osChanged();
    void sessionCountChanged();
    void appMetricaStartupStateKeyHashChanged();
    void appMetricaUuidChanged();
    void appMetricaDeviceIdChanged();
    void appMetricaReportHostChanged();
    void appMetricaStartupUpdatedAtChanged();
    void appMetricaRequestIdChanged();
    void appMetricaSessionIdChanged();
    void appMetricaGlobalEventNumberChanged();
    void serviceChanged();
};
