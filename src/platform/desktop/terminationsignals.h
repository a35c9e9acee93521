#pragma once

#include <QtCore/QObject>

#include "desktop/desktop_export.h"

class QSocketNotifier;

namespace desktop {

/// Turns the requests to end the program (SIGTERM, SIGINT) into a Qt signal on the thread
/// that made the object, so the program can quit in order as from its own menu. The handler
/// only writes the signal's number to a pipe; a second request of the same kind, after the
/// first was caught, ends the process at once. One object at a time.
class KSDESKTOP_EXPORT TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    /// Puts the default actions back.
    ~TerminationSignals() override;

    /// False when the pipe or a handler could not be set up (the default actions stay).
    bool IsWatching() const { return m_notifier != nullptr; }

signals:
    void terminationRequested(int signal);

private:
    void OnReadable();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace desktop
