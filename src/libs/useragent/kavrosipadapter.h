#pragma once

#include <QtCore/QMetaType>

#include "KavroSIP/account.h"
#include "KavroSIP/call.h"
#include "KavroSIP/callinfo.h"
#include "KavroSIP/smartreference.h"
#include "useragent/kuaexport.h"

// Stack objects as they travel in Qt signals: each copy holds a reference.
namespace KavroSIPAdapter {

using IAccount = KavroSIP::CSmartReference<KavroSIP::IAccount>;
using ICall = KavroSIP::CSmartReference<KavroSIP::ICall>;
using ICallInfo = KavroSIP::CSmartReference<KavroSIP::ICallInfo>;
using ICallRecordInfo = KavroSIP::CSmartReference<KavroSIP::ICallRecordInfo>;

/// Registers the four reference types with Qt's meta types, once per process.
KUA_EXPORT void RegisterMetaTypes();

} // namespace KavroSIPAdapter

Q_DECLARE_METATYPE(KavroSIPAdapter::IAccount)
Q_DECLARE_METATYPE(KavroSIPAdapter::ICall)
Q_DECLARE_METATYPE(KavroSIPAdapter::ICallInfo)
Q_DECLARE_METATYPE(KavroSIPAdapter::ICallRecordInfo)
