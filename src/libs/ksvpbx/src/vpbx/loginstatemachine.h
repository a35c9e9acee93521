#pragma once

class QStateMachine;

namespace ks::vpbx {

class VPBX;

/// Builds the session's login state machine: 21 states, their transitions, step and retry
/// timers, and the entry actions that run the session's flows.
class LoginStateMachine
{
public:
    /// A machine owned by the session, not yet started.
    static QStateMachine *Create(VPBX *session);
};

} // namespace ks::vpbx
