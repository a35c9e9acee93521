#pragma once

#include <QtCore/QObject>
#include <QtGui/QKeySequence>

namespace globalkeys {

/// One system-wide hot key: the first key combination of a sequence, grabbed on the X
/// server's root window for as long as the object lives and is enabled. Made without an X
/// display, or when another program holds the key, it is invalid (and logged) but can still
/// be enabled and disabled. GUI thread only.
class GlobalShortcut : public QObject
{
    Q_OBJECT

public:
    GlobalShortcut(const QKeySequence &shortcut, QObject *parent = nullptr);
    ~GlobalShortcut() override;

    QKeySequence shortcut() const { return m_shortcut; }
    /// The key was grabbed when the object was made.
    bool isValid() const { return m_valid; }
    bool isEnabled() const { return m_enabled; }
    /// Releases the key while disabled and takes it again when enabled.
    void setEnabled(bool enabled);

    /// What a press of the key does: emits activated while enabled.
    void activate();

signals:
    void activated(globalkeys::GlobalShortcut *shortcut);

private:
    QKeySequence m_shortcut;
    bool m_valid = false;
    bool m_enabled = true;
    bool m_grabbed = false;
};

} // namespace globalkeys
