/*
 * Defines the read-only view of a call notification, handed around as a shared pointer so
 * receivers need not know the stack's types.
 */
#pragma once

#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include "useragent/iunknown.h"

namespace KUA {

/// A call notification the stack received for an account; read-only.
class KUA_EXPORT ICallInfo : public IUnknown
{
    Q_OBJECT

public:
    // The fields as text under fixed keys; the call manager writes them to its debug log one by
    // one.
    virtual QMap<QString, QString> ToMap() = 0;
    virtual QString GetCallID() = 0;
    virtual QString GetSwitchID() = 0;
    virtual QString GetCallStateName() = 0;
    virtual int GetCallState() = 0;
    virtual int GetDirection() = 0;
    virtual QString GetLocalURI() = 0;
    virtual QString GetLocalContact() = 0;
    virtual QString GetLocalName() = 0;
    virtual QString GetLocalDisplay() = 0;
    virtual QString GetRemoteURI() = 0;
    virtual QString GetRemoteContact() = 0;
    virtual QString GetRemoteName() = 0;
    virtual QString GetRemoteDisplay() = 0;
};

using ICallInfoPtr = QSharedPointer<ICallInfo>;

} // namespace KUA
