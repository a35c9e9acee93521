/*
 * Ties a hot key's lifetime and enabled state to a grab held by the shared X11KeyGrabber. The
 * constructor takes the grab, setEnabled drops or retakes it, and the grabber calls activate when
 * the key is pressed.
 */
#include "globalkeys/globalshortcut.h"

#include <QtCore/QLoggingCategory>

#include "globalkeys/logging.h"
#include "globalkeys/x11keygrabber.h"

namespace globalkeys {

GlobalShortcut::GlobalShortcut(const QKeySequence &shortcut, QObject *parent)
    : QObject(parent)
    , m_shortcut(shortcut)
{
    X11KeyGrabber *grabber = X11KeyGrabber::instance();
    if (!grabber) {
        qCWarning(lcGlobalKeys).noquote()
            << "No X display: the system-wide key" << shortcut.toString() << "is not available";
        return;
    }
    m_valid = grabber->grab(this, shortcut);
    m_grabbed = m_valid;
    if (!m_valid)
        qCWarning(lcGlobalKeys).noquote()
            << "The X server refused the system-wide key" << shortcut.toString();
}

GlobalShortcut::~GlobalShortcut()
{
    // The grabber goes away with the application, so it may be null for a shortcut that outlives
    // it.
    if (m_grabbed)
        if (X11KeyGrabber *grabber = X11KeyGrabber::instance())
            grabber->release(this);
}

void GlobalShortcut::setEnabled(bool enabled)
{
    m_enabled = enabled;
    X11KeyGrabber *grabber = m_valid ? X11KeyGrabber::instance() : nullptr;
    if (!grabber)
        return;
    if (!enabled && m_grabbed) {
        grabber->release(this);
        m_grabbed = false;
    } else if (enabled && !m_grabbed) {
        // Taking the key back can fail; m_grabbed then stays false, and another setEnabled(true)
        // tries again.
        m_grabbed = grabber->grab(this, m_shortcut);
    }
}

void GlobalShortcut::activate()
{
    if (m_enabled)
        emit activated(this);
}

} // namespace globalkeys
