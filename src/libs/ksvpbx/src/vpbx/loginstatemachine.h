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

private:
    class Builder;
    struct States;

    static void CreateOuterStates(VPBX *s, Builder &b, States &st);
    static void CreateSignInStates(VPBX *s, Builder &b, States &st);
    static void CreateRegisteredStates(VPBX *s, Builder &b, States &st);
    static void AddSignInTransitions(VPBX *s, Builder &b, States &st);
    static void AddSessionTransitions(VPBX *s, const States &st);
};

} // namespace ks::vpbx
