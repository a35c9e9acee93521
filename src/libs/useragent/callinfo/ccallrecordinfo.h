/*
 * Declares the recording notification that wraps a stack object and reads it anew on each getter
 * call.
 */
#pragma once

#include "useragent/callinfo/icallrecordinfo.h"
#include "useragent/kavrosipadapter.h"

namespace KUA {

/// A call-recording notification of the stack, read through its getters.
class KUA_EXPORT CCallRecordInfo : public ICallRecordInfo
{
    Q_OBJECT

public:
    // The only way to obtain an object, as the constructor is private.
    static ICallRecordInfoPtr Create(const KavroSIPAdapter::ICallRecordInfo &info);

    QMap<QString, QString> ToMap() override;
    QString GetCallID() override;
    QString GetSwitchID() override;
    int GetRecordState() override;
    int GetExecutor() override;
    int GetTargets() override;
    int GetErrorCode() override;
    QString GetErrorText() override;

private:
    explicit CCallRecordInfo(const KavroSIPAdapter::ICallRecordInfo &info);

    // Const, so the wrapper stays with one notification for life.
    const KavroSIPAdapter::ICallRecordInfo m_info;
};

} // namespace KUA
