/*
 * Defines the read-only view of a recording notification, free of the stack's types.
 */
#pragma once

#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "useragent/iunknown.h"

namespace KUA {

/// A call-recording notification the stack received for an account; read-only.
class KUA_EXPORT ICallRecordInfo : public IUnknown
{
    Q_OBJECT

public:
    virtual QMap<QString, QString> ToMap() = 0;
    virtual QString GetCallID() = 0;
    virtual QString GetSwitchID() = 0;
    virtual int GetRecordState() = 0;
    virtual int GetExecutor() = 0;
    // A bit mask: in CCallRecordInfo::ToMap() 1 stands for the database, 2 for email and 3 for
    // both.
    virtual int GetTargets() = 0;
    virtual int GetErrorCode() = 0;
    virtual QString GetErrorText() = 0;
};

using ICallRecordInfoPtr = QSharedPointer<ICallRecordInfo>;

} // namespace KUA
