#include "desktop/keyboardstate.h"

#include <QtCore/QLibrary>

namespace desktop {

namespace {

// libX11 is looked up at run time so that programs work without it (no X, Wayland-only).
using OpenDisplay = void *(*)(const char *);
using CloseDisplay = int (*)(void *);
using GetIndicatorState = int (*)(void *, unsigned int, unsigned int *);

constexpr unsigned int kUseCoreKeyboard = 0x0100;
constexpr unsigned int kCapsLockIndicator = 0x1;

struct X11
{
    OpenDisplay open = nullptr;
    CloseDisplay close = nullptr;
    GetIndicatorState indicators = nullptr;

    X11()
    {
        QLibrary library(QStringLiteral("X11"), 6);
        if (!library.load())
            return;
        open = reinterpret_cast<OpenDisplay>(library.resolve("XOpenDisplay"));
        close = reinterpret_cast<CloseDisplay>(library.resolve("XCloseDisplay"));
        indicators = reinterpret_cast<GetIndicatorState>(library.resolve("XkbGetIndicatorState"));
    }

    bool usable() const { return open && close && indicators; }
};

} // namespace

bool KeyboardState::CapsLockOn()
{
    static const X11 x11;
    if (!x11.usable() || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    void *display = x11.open(nullptr);
    if (!display)
        return false;
    unsigned int state = 0;
    const bool ok = x11.indicators(display, kUseCoreKeyboard, &state) == 0;
    x11.close(display);
    return ok && (state & kCapsLockIndicator);
}

} // namespace desktop
