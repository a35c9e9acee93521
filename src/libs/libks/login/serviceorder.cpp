#include "libks/login/serviceorder.h"

namespace ks::login {

void ServiceOrder::StartNext(Cause cause, const AuthData &account) const
{
    if (account.sipId.isEmpty() || account.password.isEmpty())
        return;
    bool aheadRegistered = true;
    for (const Stage &stage : m_stages) {
        const BaseServiceLogin::LoginState state = stage.service->GetState();
        if (state == BaseServiceLogin::kRegistered)
            continue;
        const bool mayStart =
            aheadRegistered || (cause == Cause::AccountChosen && stage.startsOnAccountChoice);
        if (state == BaseServiceLogin::kUnregistered && stage.start && mayStart) {
            stage.start(account);
            return;
        }
        aheadRegistered = false;
    }
}

void ServiceOrder::Retry(
    const AuthData &account, const std::function<void(const QString &)> &log) const
{
    // The states as the timeout found them: a stage started here may change another's.
    QList<BaseServiceLogin::LoginState> states;
    for (const Stage &stage : m_stages)
        states.append(stage.service->GetState());
    for (qsizetype i = 0; i < m_stages.size(); ++i) {
        const Stage &stage = m_stages.at(i);
        if (states.at(i) == BaseServiceLogin::kRegistered)
            continue;
        if (stage.recover) {
            stage.recover();
            return;
        }
        if (states.at(i) == BaseServiceLogin::kRegistering && stage.end) {
            log(QStringLiteral("Performing %1 logout").arg(stage.name));
            stage.end();
        } else if (states.at(i) == BaseServiceLogin::kUnregistered && stage.start) {
            log(QStringLiteral("Trying to relogin %1").arg(stage.name));
            stage.start(account);
        }
    }
}

const ServiceOrder::Stage *ServiceOrder::FirstIn(BaseServiceLogin::LoginState state) const
{
    for (const Stage &stage : m_stages)
        if (stage.service->GetState() == state)
            return &stage;
    return nullptr;
}

bool ServiceOrder::All(BaseServiceLogin::LoginState state) const
{
    for (const Stage &stage : m_stages)
        if (stage.service->GetState() != state)
            return false;
    return true;
}

} // namespace ks::login
