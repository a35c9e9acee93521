#pragma once

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QList>
#include <QtGui/QKeySequence>

#include <memory>

namespace globalkeys {

class GlobalShortcut;

/// The process's grabs on the X server: turns a key combination into a key code and
/// modifier mask, grabs it on the root window (with and without Caps Lock and Num Lock) and
/// hands the key presses that reach the application to the shortcut that grabbed them.
class X11KeyGrabber : public QAbstractNativeEventFilter
{
public:
    /// The grabber of this process; null without an X connection (another platform, or no
    /// display).
    static X11KeyGrabber *instance();
    ~X11KeyGrabber() override;

    /// Grabs the first combination of the sequence for the shortcut; false when it has no
    /// key the keyboard can type or the server refused the grab (another program holds it).
    bool grab(GlobalShortcut *shortcut, const QKeySequence &sequence);
    void release(GlobalShortcut *shortcut);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct Private;
    explicit X11KeyGrabber(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};

} // namespace globalkeys
