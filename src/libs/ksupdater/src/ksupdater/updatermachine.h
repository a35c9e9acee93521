#pragma once

class QStateMachine;

namespace updater {

class Updater;

/// Builds the engine's state machine: the states with their entry and exit actions on the
/// engine, and the transitions on the engine's signals.
///
///   WAITING --check/timer--> CHECKING (QUERYING -> SCANNING -> AVAILABLE | ACTUAL)
///   AVAILABLE --download--> PREPARING (COPYING -> DOWNLOADING -> CREATINGSYMLINKS
///                                      -> VERIFICATION) --> SUCCESS
///   WAITING --install--> INSTALLING (APPCALLBACK -> BACKUPREMOVING -> BACKUPING -> MOVING
///                                    -> BACKUPCLEARING) --> SUCCESS
///   MOVING --error--> REVERTING -> RESTORING -> FAILED
/// and `error`, `cancel` and `wait` lead to FAILED, CANCELED and WAITING as the engine's
/// description says. `cancel` is refused in MOVING, REVERTING and RESTORING.
class UpdaterMachine
{
public:
    UpdaterMachine() = delete;

    /// A new machine, a child of the engine, not yet started.
    static QStateMachine *Build(Updater *updater);
};

} // namespace updater
