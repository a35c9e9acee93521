/*
 * Gives the abstract call interface its defaulted constructor and destructor.
 */
#include "useragent/call/icall.h"

namespace KUA {

ICall::ICall() = default;
ICall::~ICall() = default;

} // namespace KUA
