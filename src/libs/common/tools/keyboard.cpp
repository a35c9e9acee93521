/*
 * Passes the Caps Lock query straight to the desktop layer, keeping no state.
 */
#include "common/tools/keyboard.h"

#include "desktop/keyboardstate.h"

namespace tools {

bool Keyboard::IsCapsLock()
{
    return desktop::KeyboardState::CapsLockOn();
}

} // namespace tools
