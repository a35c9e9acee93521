#include "useragent/kavrosipadapter.h"

namespace KavroSIPAdapter {

namespace {
bool s_registered = false;
}

void RegisterMetaTypes()
{
    if (s_registered)
        return;
    s_registered = true;
    qRegisterMetaType<IAccount>("KavroSIPAdapter::IAccount");
    qRegisterMetaType<ICall>("KavroSIPAdapter::ICall");
    qRegisterMetaType<ICallInfo>("KavroSIPAdapter::ICallInfo");
    qRegisterMetaType<ICallRecordInfo>("KavroSIPAdapter::ICallRecordInfo");
}

} // namespace KavroSIPAdapter
