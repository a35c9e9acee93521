#pragma once

#include "KavroSIP/callinfo.h"
#include "KavroSIP/test.h"
#include "base/object.h"

namespace KavroSIP::Sim {

/// A call notification as the network delivered it; read-only.
class SimCallInfo final : public RefObject<ICallInfo>
{
public:
    /// Referenced, as ICallInfo.
    static IReference *Create(const Test::CallInfoData &data);

    IReference *QueryInterface(const char *iid) override;
    const char *GetCallId() override;
    const char *GetSwitchId() override;
    int GetCallState() override;
    int GetDirection() override;
    const char *GetLocalUri() override;
    const char *GetLocalContact() override;
    const char *GetLocalName() override;
    const char *GetLocalDisplay() override;
    const char *GetRemoteUri() override;
    const char *GetRemoteContact() override;
    const char *GetRemoteName() override;
    const char *GetRemoteDisplay() override;

private:
    explicit SimCallInfo(const Test::CallInfoData &data);
    /// Empty texts come out as null, as the stack gives them.
    static const char *Text(const std::string &text);

    const Test::CallInfoData m_data;
};

} // namespace KavroSIP::Sim
