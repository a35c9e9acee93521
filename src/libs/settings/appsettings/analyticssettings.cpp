#include "settings/appsettings/analyticssettings.h"

#include "common/logger/logger.h"

KS_LOG_CATEGORY("settings.core")

namespace {

const QString kReceivePrivateMsg = QStringLiteral("ReceivePrivateMsg");
const QString kSendPrivateMsg = QStringLiteral("SendPrivateMsg");
const QString kIncomingExternalCall = QStringLiteral("IncomingExternalCall");
const QString kMakeExternalCall = QStringLiteral("MakeExternalCall");
const QString kIncomingInternalCall = QStringLiteral("IncomingInternalCall");
const QString kMakeInternalCall = QStringLiteral("MakeInternalCall");
const QString kReceiveCall = QStringLiteral("ReceiveCall");
const QString kReceiveGroupMsg = QStringLiteral("ReceiveGroupMsg");
const QString kSessionCount = QStringLiteral("SessionCount");
const QString kOS = QStringLiteral("OS");
const QString kStartupStateKeyHash = QStringLiteral("AppMetricaStartupStateKeyHash");
const QString kUuid = QStringLiteral("AppMetricaUuid");
const QString kDeviceId = QStringLiteral("AppMetricaDeviceId");
const QString kReportHost = QStringLiteral("AppMetricaReportHost");
const QString kStartupUpdatedAt = QStringLiteral("AppMetricaStartupUpdatedAt");
const QString kRequestId = QStringLiteral("AppMetricaRequestId");
const QString kSessionId = QStringLiteral("AppMetricaSessionId");
const QString kGlobalEventNumber = QStringLiteral("AppMetricaGlobalEventNumber");

QString typeToKey(AnalyticsSettings::Analytics type)
{
    switch (type) {
    case AnalyticsSettings::ReceivePrivateMsg:
        return kReceivePrivateMsg;
    case AnalyticsSettings::ReceiveGroupMsg:
        return kReceiveGroupMsg;
    case AnalyticsSettings::SendPrivateMsg:
        return kSendPrivateMsg;
    case AnalyticsSettings::IncomingExternalCall:
        return kIncomingExternalCall;
    case AnalyticsSettings::MakeExternalCall:
        return kMakeExternalCall;
    case AnalyticsSettings::IncomingInternalCall:
        return kIncomingInternalCall;
    case AnalyticsSettings::MakeInternalCall:
        return kMakeInternalCall;
    case AnalyticsSettings::ReceiveCall:
        return kReceiveCall;
    case AnalyticsSettings::OS:
        return kOS;
    }
    return {};
}

} // namespace

AnalyticsSettings::AnalyticsSettings(QObject *parent)
    : SettingsSection(parent)
{
}

int AnalyticsSettings::receivePrivateMsg() const
{
    return value(kReceivePrivateMsg, 0).toInt();
}

int AnalyticsSettings::sendPrivateMsg() const
{
    return value(kSendPrivateMsg, 0).toInt();
}

int AnalyticsSettings::incomingExternalCall() const
{
    return value(kIncomingExternalCall, 0).toInt();
}

int AnalyticsSettings::makeExternalCall() const
{
    return value(kMakeExternalCall, 0).toInt();
}

int AnalyticsSettings::incomingInternalCall() const
{
    return value(kIncomingInternalCall, 0).toInt();
}

int AnalyticsSettings::makeInternalCall() const
{
    return value(kMakeInternalCall, 0).toInt();
}

int AnalyticsSettings::receiveCall() const
{
    return value(kReceiveCall, 0).toInt();
}

int AnalyticsSettings::receiveGroupMsg() const
{
    return value(kReceiveGroupMsg, 0).toInt();
}

int AnalyticsSettings::sessionCount() const
{
    return value(kSessionCount, 0).toInt();
}

int AnalyticsSettings::os() const
{
    return value(kOS, 0).toInt();
}

QString AnalyticsSettings::appMetricaStartupStateKeyHash() const
{
    return value(kStartupStateKeyHash, QString()).toString();
}

QString AnalyticsSettings::appMetricaUuid() const
{
    return value(kUuid, QString()).toString();
}

QString AnalyticsSettings::appMetricaDeviceId() const
{
    return value(kDeviceId, QString()).toString();
}

QString AnalyticsSettings::appMetricaReportHost() const
{
    return value(kReportHost, QString()).toString();
}

qlonglong AnalyticsSettings::appMetricaStartupUpdatedAt() const
{
    return value(kStartupUpdatedAt, 0).toLongLong();
}

qlonglong AnalyticsSettings::appMetricaRequestId() const
{
    return value(kRequestId, 0).toLongLong();
}

qlonglong AnalyticsSettings::appMetricaSessionId() const
{
    return value(kSessionId, 0).toLongLong();
}

qlonglong AnalyticsSettings::appMetricaGlobalEventNumber() const
{
    return value(kGlobalEventNumber, 0).toLongLong();
}

void AnalyticsSettings::setReceivePrivateMsg(int count)
{
    setValue(kReceivePrivateMsg, count);
}

void AnalyticsSettings::setSendPrivateMsg(int count)
{
    setValue(kSendPrivateMsg, count);
}

void AnalyticsSettings::setIncomingExternalCall(int count)
{
    setValue(kIncomingExternalCall, count);
}

void AnalyticsSettings::setMakeExternalCall(int count)
{
    setValue(kMakeExternalCall, count);
}

void AnalyticsSettings::setIncomingInternalCall(int count)
{
    setValue(kIncomingInternalCall, count);
}

void AnalyticsSettings::setMakeInternalCall(int count)
{
    setValue(kMakeInternalCall, count);
}

void AnalyticsSettings::setReceiveCall(int count)
{
    setValue(kReceiveCall, count);
}

void AnalyticsSettings::setReceiveGroupMsg(int count)
{
    setValue(kReceiveGroupMsg, count);
}

void AnalyticsSettings::setSessionCount(int count)
{
    setValue(kSessionCount, count);
}

void AnalyticsSettings::setOS(int count)
{
    setValue(kOS, count);
}

void AnalyticsSettings::setAppMetricaStartupStateKeyHash(const QString &hash)
{
    setValue(kStartupStateKeyHash, hash);
}

void AnalyticsSettings::setAppMetricaUuid(const QString &uuid)
{
    setValue(kUuid, uuid);
}

void AnalyticsSettings::setAppMetricaDeviceId(const QString &deviceId)
{
    setValue(kDeviceId, deviceId);
}

void AnalyticsSettings::setAppMetricaReportHost(const QString &host)
{
    setValue(kReportHost, host);
}

void AnalyticsSettings::setAppMetricaStartupUpdatedAt(qlonglong time)
{
    setValue(kStartupUpdatedAt, time);
}

void AnalyticsSettings::setAppMetricaRequestId(qlonglong id)
{
    setValue(kRequestId, id);
}

void AnalyticsSettings::setAppMetricaSessionId(qlonglong id)
{
    setValue(kSessionId, id);
}

void AnalyticsSettings::setAppMetricaGlobalEventNumber(qlonglong number)
{
    setValue(kGlobalEventNumber, number);
}

bool AnalyticsSettings::incrementAndCheck(AnalyticsSettings::Analytics type, int threshold)
{
    const QString key = typeToKey(type);
    if (key.isEmpty()) {
        LOG_WARN() << "AnalyticsSettings: typeToKey ERROR: cannot convert type " << int(type);
        return false;
    }
    if (threshold < 1) {
        LOG_WARN() << "AnalyticsSettings: threshold " << threshold
                   << " refused; it must be 1 or more";
        return false;
    }
    // Counting on from a pending count too: two events before a commit are two events.
    // The remainder keeps the sign of the dividend, as C++ gives it.
    const int next = int((qint64(propertyValue(key).toInt()) + 1) % threshold);
    setValue(key, next);
    return next == 0;
}

QString AnalyticsSettings::serviceApiKey() const
{
    return value(QStringLiteral("ServiceApiKey"), QString()).toString();
}

QString AnalyticsSettings::serviceStartupHost() const
{
    return value(QStringLiteral("ServiceStartupHost"), QString()).toString();
}

QString AnalyticsSettings::serviceStartupKey() const
{
    return value(QStringLiteral("ServiceStartupKey"), QString()).toString();
}

QString AnalyticsSettings::serviceReportPublicKey() const
{
    return value(QStringLiteral("ServiceReportPublicKey"), QString()).toString();
}

void AnalyticsSettings::setServiceApiKey(const QString &key)
{
    setValue(QStringLiteral("ServiceApiKey"), key);
}

void AnalyticsSettings::setServiceStartupHost(const QString &host)
{
    setValue(QStringLiteral("ServiceStartupHost"), host);
}

void AnalyticsSettings::setServiceStartupKey(const QString &key)
{
    setValue(QStringLiteral("ServiceStartupKey"), key);
}

void AnalyticsSettings::setServiceReportPublicKey(const QString &key)
{
    setValue(QStringLiteral("ServiceReportPublicKey"), key);
}
