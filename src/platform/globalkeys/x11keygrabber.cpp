/*
 * Grabs hot keys on the X root window and turns their presses into calls of
 * GlobalShortcut::activate. instance() makes one grabber per application and installs it as a
 * native event filter. grab() translates a Qt key into a key code and modifier mask, asks the
 * server for it and records it in a hash by shortcut. nativeEventFilter compares incoming presses
 * with that hash, and release() undoes both the server's grab and the record.
 */
#include "globalkeys/x11keygrabber.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

#include "globalkeys/globalshortcut.h"
#include "globalkeys/logging.h"

namespace globalkeys {

namespace {

// Caps Lock and Num Lock do not change what a hot key means: each grab is made for every
// combination of the two, and presses are compared without them.
constexpr quint16 kNumLockMask = XCB_MOD_MASK_2;
// X matches the modifiers of a grab exactly, so a grab of Ctrl+K alone would not fire while Num
// Lock is on.
constexpr quint16 kIgnoredMasks[] = { 0, XCB_MOD_MASK_LOCK, kNumLockMask,
    XCB_MOD_MASK_LOCK | kNumLockMask };

xcb_keysym_t KeySym(int key)
{
    // Qt numbers letters by their capitals, while the keysym used here is the small letter: Key_C
    // gives 'a' + 2 = 'c'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return xcb_keysym_t('a' + (key - Qt::Key_A));
    // The function keys are consecutive in both numberings: F5 gives 0xffbe + 4 = 0xffc2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return xcb_keysym_t(0xffbe + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Return:
        return 0xff0d;
    case Qt::Key_Enter:
        return 0xff8d;
    case Qt::Key_Escape:
        return 0xff1b;
    case Qt::Key_Tab:
        return 0xff09;
    case Qt::Key_Backspace:
        return 0xff08;
    case Qt::Key_Delete:
        return 0xffff;
    case Qt::Key_Insert:
        return 0xff63;
    case Qt::Key_Home:
        return 0xff50;
    case Qt::Key_End:
        return 0xff57;
    case Qt::Key_Left:
        return 0xff51;
    case Qt::Key_Up:
        return 0xff52;
    case Qt::Key_Right:
        return 0xff53;
    case Qt::Key_Down:
        return 0xff54;
    default:
        break;
    }
    // The printable Latin-1 keys have the code of their character.
    if (key >= 0x20 && key <= 0xff)
        return xcb_keysym_t(key);
    // 0 stands for "no keysym"; grab() refuses such a key.
    return 0;
}

// Control and Alt together give 0x04 | 0x08 = 0x0c. Alt is taken to be Mod1 and Meta to be Mod4,
// the usual X assignment; other Qt modifiers, such as the keypad's, are dropped.
quint16 ModifierMask(Qt::KeyboardModifiers modifiers)
{
    quint16 mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

} // namespace

struct X11KeyGrabber::Private
{
    struct Grab
    {
        xcb_keycode_t keycode = 0;
        quint16 modifiers = 0;
    };

    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    xcb_key_symbols_t *symbols = nullptr;
    // The keys are not owned. A shortcut releases its grab in its destructor, so no entry should
    // outlive its shortcut.
    QHash<GlobalShortcut *, Grab> grabs;

    bool grabKey(const Grab &grab)
    {
        bool granted = true;
        for (quint16 ignored : kIgnoredMasks) {
            const xcb_void_cookie_t cookie = xcb_grab_key_checked(connection, 1, root,
                grab.modifiers | ignored, grab.keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            // Waits for the server's answer to this one request. The error is allocated by xcb and
            // must be freed here.
            if (xcb_generic_error_t *error = xcb_request_check(connection, cookie)) {
                granted = false;
                std::free(error);
            }
        }
        // All or nothing: if one of the lock combinations is refused, those already granted are
        // given back, so the key never works only with, say, Caps Lock on.
        if (!granted)
            ungrabKey(grab);
        return granted;
    }

    void ungrabKey(const Grab &grab)
    {
        for (quint16 ignored : kIgnoredMasks)
            xcb_ungrab_key(connection, grab.keycode, root, grab.modifiers | ignored);
        // The ungrab requests are only buffered until this flush; without it the key could stay
        // taken from other programs.
        xcb_flush(connection);
    }
};

X11KeyGrabber *X11KeyGrabber::instance()
{
    // Made once per application; gone with it.
    static X11KeyGrabber *grabber = nullptr;
    // Becomes null when the application is destroyed, so a later application is not mistaken for
    // the earlier one, even at the same address.
    static QPointer<QCoreApplication> madeFor;
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return nullptr;
    if (madeFor == application)
        return grabber;
    // Set before the attempt, so that a failure is remembered as well: later calls for this
    // application return null without trying again.
    madeFor = application;
    grabber = nullptr;
    auto *x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return nullptr;
    auto d = std::make_unique<Private>();
    d->connection = connection;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    d->root = screens.data ? screens.data->root : 0;
    d->symbols = xcb_key_symbols_alloc(connection);
    if (!d->root || !d->symbols) {
        // Private has no destructor that frees the symbols; until a grabber exists to do it, this
        // path must.
        if (d->symbols)
            xcb_key_symbols_free(d->symbols);
        return nullptr;
    }
    grabber = new X11KeyGrabber(std::move(d));
    application->installNativeEventFilter(grabber);
    QObject::connect(application, &QObject::destroyed, [made = grabber] {
        // Clears the pointer only if it still names this grabber and not one made since for
        // another application.
        if (grabber == made)
            grabber = nullptr;
        delete made;
    });
    return grabber;
}

X11KeyGrabber::X11KeyGrabber(std::unique_ptr<Private> p)
    : d(std::move(p))
{
}

X11KeyGrabber::~X11KeyGrabber()
{
    xcb_key_symbols_free(d->symbols);
}

bool X11KeyGrabber::grab(GlobalShortcut *shortcut, const QKeySequence &sequence)
{
    // Drops the shortcut's earlier grab first, so each shortcut has at most one entry. If the new
    // grab fails, it is left with none.
    release(shortcut);
    if (sequence.isEmpty())
        return false;
    // Only the first combination counts: "Ctrl+K, Ctrl+C" grabs Ctrl+K.
    const QKeyCombination combination = sequence[0];
    const xcb_keysym_t keysym = KeySym(int(combination.key()));
    if (!keysym)
        return false;
    // The result is an allocated list of key codes ended by XCB_NO_SYMBOL. The first one is used,
    // and the list is freed once it is copied.
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(d->symbols, keysym);
    if (!codes)
        return false;
    Private::Grab grab { codes[0], ModifierMask(combination.keyboardModifiers()) };
    std::free(codes);
    if (grab.keycode == XCB_NO_SYMBOL || !d->grabKey(grab))
        return false;
    d->grabs.insert(shortcut, grab);
    return true;
}

void X11KeyGrabber::release(GlobalShortcut *shortcut)
{
    const auto found = d->grabs.constFind(shortcut);
    // A shortcut without a grab is simply ignored, which lets grab() call this unconditionally.
    if (found == d->grabs.constEnd())
        return;
    d->ungrabKey(*found);
    d->grabs.erase(found);
}

bool X11KeyGrabber::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks events sent by another client, so it is masked out before the type is
    // compared.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto *press = static_cast<const xcb_key_press_event_t *>(message);
    // Grabbed keys are reported on the root window; presses in the application's own windows go on
    // to Qt.
    if (press->event != d->root)
        return false;
    // With Num Lock on, Ctrl+K arrives as 0x14; without the lock bits 0x12 it is 0x04, the mask
    // stored by grab().
    const quint16 modifiers = press->state & ~(XCB_MOD_MASK_LOCK | kNumLockMask);
    for (auto it = d->grabs.cbegin(); it != d->grabs.cend(); ++it) {
        if (it->keycode == press->detail && it->modifiers == modifiers) {
            // The shortcut's receivers may release grabs: act on a guarded copy.
            QPointer<GlobalShortcut> shortcut = it.key();
            shortcut->activate();
            // Returns without touching the iterator again, because a receiver may have changed the
            // hash. True keeps Qt from handling the press further.
            return true;
        }
    }
    return false;
}

} // namespace globalkeys
