/*
 * Defines the destructor of the abstract window interface outside its header.
 */
#include "libks/call/floatingwindow.h"

namespace ks::gui::callcard {

FloatingWindow::~FloatingWindow() = default;

} // namespace ks::gui::callcard
