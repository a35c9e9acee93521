/*
 * Holds the number interface's defaulted constructor and destructor, defined out of line.
 */
#include "common/contact/number/inumbercontext.h"

namespace common::contact::number {

INumberContext::INumberContext() = default;

INumberContext::~INumberContext() = default;

} // namespace common::contact::number
