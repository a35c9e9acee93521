#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

#include "libks/login/authdata.h"
#include "libks/login/baseservicelogin.h"

#include <libks/libks_export.h>

namespace ks::login {

/// The order in which the login signs its services in, declared once as a list of stages:
/// a stage starts when every stage before it is registered. The register timeout (every
/// 30 s while signing in) looks at the stages in the same order: the first stage that has a
/// recovery of its own and is not registered recovers and the later ones wait; any other
/// stage that hangs in its sign-in is ended, and one that is unregistered starts again.
class LIBKS_EXPORT ServiceOrder
{
public:
    enum class Cause {
        ServiceChanged, // a service changed its state
        AccountChosen, // the user's SIP account was just chosen
    };

    struct Stage
    {
        /// The name in log lines.
        QString name;
        BaseServiceLogin *service = nullptr;
        /// Signs the service in with the SIP account; empty for a stage the user starts.
        std::function<void(const AuthData &)> start;
        /// Ends a sign-in that hangs.
        std::function<void()> end;
        /// Run by the register timeout while the stage is not registered, instead of
        /// starting it; the later stages are left alone.
        std::function<void()> recover;
        /// Starts as soon as the SIP account is chosen, before the stages ahead of it are
        /// registered.
        bool startsOnAccountChoice = false;
    };

    void Declare(QList<Stage> stages) { m_stages = std::move(stages); }

    /// Starts the next stage that may start; nothing when none may.
    void StartNext(Cause cause, const AuthData &account) const;
    /// What the register timeout does; `log` receives what it is about to do.
    void Retry(const AuthData &account, const std::function<void(const QString &)> &log) const;
    /// The first declared stage whose service is in `state`, or null.
    const Stage *FirstIn(BaseServiceLogin::LoginState state) const;
    /// Every declared service is in `state`.
    bool All(BaseServiceLogin::LoginState state) const;

private:
    QList<Stage> m_stages;
};

} // namespace ks::login
