#pragma once

#include "KavroSIP/reference.h"

#include <KavroSIP/export.h>

namespace KavroSIP {

/// A call notification received for an account. Texts are UTF-8 and stay valid as long
/// as the object; any of them may be null.
class KVSIP_API ICallInfo : public IReference
{
public:
    virtual const char *GetCallId() = 0;
    virtual const char *GetSwitchId() = 0;
    virtual int GetCallState() = 0;
    virtual int GetDirection() = 0;
    virtual const char *GetLocalUri() = 0;
    virtual const char *GetLocalContact() = 0;
    virtual const char *GetLocalName() = 0;
    virtual const char *GetLocalDisplay() = 0;
    virtual const char *GetRemoteUri() = 0;
    virtual const char *GetRemoteContact() = 0;
    virtual const char *GetRemoteName() = 0;
    virtual const char *GetRemoteDisplay() = 0;

protected:
    ~ICallInfo() = default;
};

/// A call-recording notification received for an account.
class KVSIP_API ICallRecordInfo : public IReference
{
public:
    virtual const char *GetCallId() = 0;
    virtual const char *GetSwitchId() = 0;
    virtual int GetErrorCode() = 0;
    virtual const char *GetErrorText() = 0;
    virtual int GetRecordState() = 0;
    virtual int GetExecutor() = 0;
    /// Bit 0: stored in the database; bit 1: sent by e-mail.
    virtual int GetTargets() = 0;

protected:
    ~ICallRecordInfo() = default;
};

} // namespace KavroSIP
