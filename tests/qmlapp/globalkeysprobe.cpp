// Runs on an X server (xvfb-run): grabs system-wide keys through the global-keys layer and
// presses them with the XTest extension, as a person at the keyboard would. Exit code 0
// when every check held; each failure is named on standard error.

#include <QtCore/QDeadlineTimer>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <functional>

#include "globalkeys/globalshortcut.h"

namespace {

constexpr xcb_keysym_t kControl = 0xffe3;
constexpr xcb_keysym_t kAlt = 0xffe9;

/// Another program on the same display, with the XTest keyboard.
class Keyboard
{
public:
    Keyboard()
        : m_connection(xcb_connect(nullptr, nullptr))
        , m_symbols(xcb_key_symbols_alloc(m_connection))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~Keyboard()
    {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }

    xcb_keycode_t code(xcb_keysym_t symbol)
    {
        xcb_keycode_t *codes = xcb_key_symbols_get_keycode(m_symbols, symbol);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        return code;
    }

    /// Holds Ctrl+Alt+key for this program, as a program that took the key first.
    bool grab(xcb_keysym_t key)
    {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(m_connection, 1, m_root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1,
                code(key), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t *error = xcb_request_check(m_connection, cookie);
        std::free(error);
        return !error;
    }

    /// Presses and releases Ctrl+Alt+key.
    void type(xcb_keysym_t key)
    {
        for (xcb_keysym_t symbol : { kControl, kAlt, key })
            fake(XCB_KEY_PRESS, code(symbol));
        for (xcb_keysym_t symbol : { key, kAlt, kControl })
            fake(XCB_KEY_RELEASE, code(symbol));
        xcb_flush(m_connection);
    }

private:
    void fake(quint8 type, xcb_keycode_t code)
    {
        xcb_test_fake_input(m_connection, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    xcb_connection_t *m_connection;
    xcb_key_symbols_t *m_symbols;
    xcb_window_t m_root = 0;
};

bool WaitFor(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return condition();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    int failures = 0;
    const auto check = [&](bool condition, const char *what) {
        if (!condition) {
            err << "FAIL: " << what << '\n';
            ++failures;
        }
    };

    Keyboard keyboard;
    check(keyboard.grab('m'), "the other program holds Ctrl+Alt+M");
    globalkeys::GlobalShortcut taken(QKeySequence(QStringLiteral("Ctrl+Alt+M")));
    check(!taken.isValid(), "a key another program holds is not valid");

    globalkeys::GlobalShortcut dialer(QKeySequence(QStringLiteral("Ctrl+Alt+C")));
    globalkeys::GlobalShortcut sentinel(QKeySequence(QStringLiteral("Ctrl+Alt+K")));
    check(dialer.isValid() && sentinel.isValid(), "free keys are grabbed");
    int dialerPresses = 0;
    int sentinelPresses = 0;
    QObject::connect(&dialer, &globalkeys::GlobalShortcut::activated, [&] { ++dialerPresses; });
    QObject::connect(&sentinel, &globalkeys::GlobalShortcut::activated, [&] { ++sentinelPresses; });

    keyboard.type('c');
    check(WaitFor([&] { return dialerPresses == 1; }), "Ctrl+Alt+C reaches its shortcut");

    // Disabled, the key is released: a press that follows is not seen, while the next
    // grabbed key (pressed after it) is.
    dialer.setEnabled(false);
    keyboard.type('c');
    keyboard.type('k');
    check(WaitFor([&] { return sentinelPresses == 1; }), "Ctrl+Alt+K reaches its shortcut");
    check(dialerPresses == 1, "a disabled key is not seen");

    dialer.setEnabled(true);
    keyboard.type('c');
    check(WaitFor([&] { return dialerPresses == 2; }), "an enabled key is seen again");
    return failures == 0 ? 0 : 1;
}
