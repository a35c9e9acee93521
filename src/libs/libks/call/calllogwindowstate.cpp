/*
 * Gives the abstract window-state class its out-of-line destructor.
 */
#include "libks/call/calllogwindowstate.h"

namespace ks::gui::calllog {

CallLogWindowState::~CallLogWindowState() = default;

} // namespace ks::gui::calllog
