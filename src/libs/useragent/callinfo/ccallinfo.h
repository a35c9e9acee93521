#pragma once

#include "useragent/callinfo/icallinfo.h"
#include "useragent/kavrosipadapter.h"

namespace KUA {

/// A call notification of the stack, read through its getters.
class KUA_EXPORT CCallInfo : public ICallInfo
{
    Q_OBJECT

public:
    static ICallInfoPtr Create(const KavroSIPAdapter::ICallInfo &info);
    /// Names of the call states a notification carries; "Unknown" for the rest.
    static QString StateName(int state);

    QMap<QString, QString> ToMap() override;
    QString GetCallID() override;
    QString GetSwitchID() override;
    QString GetCallStateName() override;
    int GetCallState() override;
    int GetDirection() override;
    QString GetLocalURI() override;
    QString GetLocalContact() override;
    QString GetLocalName() override;
    QString GetLocalDisplay() override;
    QString GetRemoteURI() override;
    QString GetRemoteContact() override;
    QString GetRemoteName() override;
    QString GetRemoteDisplay() override;

private:
    explicit CCallInfo(const KavroSIPAdapter::ICallInfo &info);
    QString Text(const char *(KavroSIP::ICallInfo::*getter)()) const;

    const KavroSIPAdapter::ICallInfo m_info;
};

} // namespace KUA
