/*
 * Turns a call-recording notification of the stack into Qt values and a map of text fields. Each
 * getter checks for the stack object itself, so an empty notification can still be read: it gives
 * empty texts, zeros and error 504. ToMap() builds on the getters, and which keys it writes
 * depends on the recording state.
 */
#include "useragent/callinfo/ccallrecordinfo.h"

#include "KavroSIP/codes.h"
#include "useragent/stacktext.h"

namespace KUA {

namespace {

// Error code of a notification without a stack object.
constexpr int NoRecordError = 504;

QString YesNo(bool on)
{
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}

} // namespace

ICallRecordInfoPtr CCallRecordInfo::Create(const KavroSIPAdapter::ICallRecordInfo &info)
{
    return ICallRecordInfoPtr(new CCallRecordInfo(info));
}

CCallRecordInfo::CCallRecordInfo(const KavroSIPAdapter::ICallRecordInfo &info)
    : m_info(info)
{
}

QMap<QString, QString> CCallRecordInfo::ToMap()
{
    QMap<QString, QString> map;
    map.insert(QStringLiteral("call-id"), GetCallID());
    map.insert(QStringLiteral("switch-id"), GetSwitchID());
    // Each state adds its own keys: targets only when started, error details only when failed. In
    // another state the "record" key is missing altogether, so readers must not rely on it.
    switch (GetRecordState()) {
    case KavroSIP::RecordState::Started: {
        const int targets = GetTargets();
        map.insert(QStringLiteral("record"), QStringLiteral("started"));
        // Targets is a bit mask: 3 gives yes for both, 2 gives no for the database and yes for
        // email.
        map.insert(QStringLiteral("database"), YesNo(targets & 1));
        map.insert(QStringLiteral("email"), YesNo(targets & 2));
        break;
    }
    case KavroSIP::RecordState::Stopped:
        map.insert(QStringLiteral("record"), QStringLiteral("stopped"));
        break;
    case KavroSIP::RecordState::Failed:
        map.insert(QStringLiteral("record"), QStringLiteral("failed"));
        map.insert(QStringLiteral("error"), QString::number(GetErrorCode()));
        map.insert(QStringLiteral("error-text"), GetErrorText());
        break;
    default:
        break;
    }
    static const char *const executors[] = { "undefined", "command", "order", "manual" };
    const int executor = GetExecutor();
    // The range check keeps the index inside the four names: 2 gives "order", while 7 or -1 gives
    // "undefined".
    map.insert(QStringLiteral("executor"),
        QString::fromLatin1(executors[executor >= 1 && executor <= 3 ? executor : 0]));
    return map;
}

QString CCallRecordInfo::GetCallID()
{
    return m_info ? FromStackText(m_info->GetCallId()) : QString();
}

QString CCallRecordInfo::GetSwitchID()
{
    return m_info ? FromStackText(m_info->GetSwitchId()) : QString();
}

int CCallRecordInfo::GetRecordState()
{
    return m_info ? m_info->GetRecordState() : 0;
}

int CCallRecordInfo::GetExecutor()
{
    return m_info ? m_info->GetExecutor() : 0;
}

int CCallRecordInfo::GetTargets()
{
    return m_info ? m_info->GetTargets() : 0;
}

int CCallRecordInfo::GetErrorCode()
{
    // Not 0 as in the other number getters, so a missing object does not read as an absence of
    // errors.
    return m_info ? m_info->GetErrorCode() : NoRecordError;
}

QString CCallRecordInfo::GetErrorText()
{
    return m_info ? FromStackText(m_info->GetErrorText()) : QString();
}

} // namespace KUA
