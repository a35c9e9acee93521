/*
 * Gives the abstract call card interface its out-of-line destructor.
 */
#include "libks/call/icallhandler.h"

namespace ks::gui::callcard {

ICallHandler::~ICallHandler() = default;

} // namespace ks::gui::callcard
