/*
 * Declares the object that carries one call-recording notification to its receiver, holding its
 * own copy of the data.
 */
#pragma once

#include "KavroSIP/callinfo.h"
#include "KavroSIP/test.h"
#include "base/object.h"

namespace KavroSIP::Sim {

/// A call-recording notification as the network delivered it; read-only.
class SimCallRecordInfo final : public RefObject<ICallRecordInfo>
{
public:
    /// Referenced, as ICallRecordInfo.
    static IReference *Create(const Test::CallRecordData &data);

    IReference *QueryInterface(const char *iid) override;
    const char *GetCallId() override;
    const char *GetSwitchId() override;
    int GetErrorCode() override;
    const char *GetErrorText() override;
    int GetRecordState() override;
    int GetExecutor() override;
    int GetTargets() override;

private:
    // Private, so that objects come into being only through Create.
    explicit SimCallRecordInfo(const Test::CallRecordData &data);

    // Const, because the text getters return pointers into these strings.
    const Test::CallRecordData m_data;
};

} // namespace KavroSIP::Sim
