/*
 * Serves one call notification from a copy of its data made at construction. Numbers are returned
 * as stored, and every text getter goes through Text, so an empty field reads as null. The
 * pointers handed out lead into the object's own const strings and hold only as long as the object
 * does.
 */
#include "sim/simcallinfo.h"

namespace KavroSIP::Sim {

IReference *SimCallInfo::Create(const Test::CallInfoData &data)
{
    return static_cast<ICallInfo *>(new SimCallInfo(data));
}

SimCallInfo::SimCallInfo(const Test::CallInfoData &data)
    : RefObject("CallInfo")
    , m_data(data)
{
}

const char *SimCallInfo::Text(const std::string &text)
{
    // The result points into the argument, so text must be a string that outlives the call, such
    // as a member of m_data.
    return text.empty() ? nullptr : text.c_str();
}

IReference *SimCallInfo::QueryInterface(const char *)
{
    return nullptr;
}

const char *SimCallInfo::GetCallId()
{
    return Text(m_data.callId);
}

const char *SimCallInfo::GetSwitchId()
{
    return Text(m_data.switchId);
}

int SimCallInfo::GetCallState()
{
    return m_data.state;
}

int SimCallInfo::GetDirection()
{
    return m_data.direction;
}

const char *SimCallInfo::GetLocalUri()
{
    return Text(m_data.localUri);
}

const char *SimCallInfo::GetLocalContact()
{
    return Text(m_data.localContact);
}

const char *SimCallInfo::GetLocalName()
{
    return Text(m_data.localName);
}

const char *SimCallInfo::GetLocalDisplay()
{
    return Text(m_data.localDisplay);
}

const char *SimCallInfo::GetRemoteUri()
{
    return Text(m_data.remoteUri);
}

const char *SimCallInfo::GetRemoteContact()
{
    return Text(m_data.remoteContact);
}

const char *SimCallInfo::GetRemoteName()
{
    return Text(m_data.remoteName);
}

const char *SimCallInfo::GetRemoteDisplay()
{
    return Text(m_data.remoteDisplay);
}

} // namespace KavroSIP::Sim
