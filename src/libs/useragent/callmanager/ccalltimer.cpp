/*
 * Ties a call to a timer, holding its pointer until destruction.
 */
#include "useragent/callmanager/ccalltimer.h"

namespace KUA {

CCallTimer::CCallTimer(const ICallPtr &call, QObject *parent)
    : QTimer(parent)
    , m_call(call)
{
}

CCallTimer::~CCallTimer() = default;

} // namespace KUA
