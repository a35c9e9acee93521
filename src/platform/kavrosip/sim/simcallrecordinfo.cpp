/*
 * Answers the details of one call-recording notification from a copy made at construction. Texts
 * are null when empty and otherwise point into that copy, so they end with the object; numbers
 * pass through unchanged.
 */
#include "sim/simcallrecordinfo.h"

namespace KavroSIP::Sim {

IReference *SimCallRecordInfo::Create(const Test::CallRecordData &data)
{
    return static_cast<ICallRecordInfo *>(new SimCallRecordInfo(data));
}

SimCallRecordInfo::SimCallRecordInfo(const Test::CallRecordData &data)
    : RefObject("CallRecordInfo")
    , m_data(data)
{
}

IReference *SimCallRecordInfo::QueryInterface(const char *)
{
    // Every identifier is refused; Create already hands the object out as its one useful
    // interface.
    return nullptr;
}

const char *SimCallRecordInfo::GetCallId()
{
    // An empty id and one never filled in look alike to the caller.
    return m_data.callId.empty() ? nullptr : m_data.callId.c_str();
}

const char *SimCallRecordInfo::GetSwitchId()
{
    return m_data.switchId.empty() ? nullptr : m_data.switchId.c_str();
}

int SimCallRecordInfo::GetErrorCode()
{
    return m_data.errorCode;
}

const char *SimCallRecordInfo::GetErrorText()
{
    return m_data.errorText.empty() ? nullptr : m_data.errorText.c_str();
}

int SimCallRecordInfo::GetRecordState()
{
    return m_data.recordState;
}

int SimCallRecordInfo::GetExecutor()
{
    return m_data.executor;
}

int SimCallRecordInfo::GetTargets()
{
    return m_data.targets;
}

} // namespace KavroSIP::Sim
