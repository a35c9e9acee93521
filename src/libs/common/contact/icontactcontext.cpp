/*
 * Holds the interface's defaulted constructor and destructor, defined out of line.
 */
#include "common/contact/icontactcontext.h"

namespace common::contact {

IContactContext::IContactContext() = default;

IContactContext::~IContactContext() = default;

} // namespace common::contact
