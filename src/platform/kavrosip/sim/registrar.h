#pragma once

#include <string>

namespace KavroSIP::Sim {

class SimAccount;

/// The simulated registrar: REGISTER and its answers. Local operations answer at once
/// and queue their callbacks; the answers of the server run as queued tasks.
class Registrar
{
public:
    static int Register(SimAccount &account);
    static int Unregister(SimAccount &account);
    static int Refresh(SimAccount &account);

    static bool Accept(SimAccount &account);
    static bool Reject(SimAccount &account, int code, const std::string &text, bool final);
    static bool Lose(SimAccount &account, int code, const std::string &text);
    static bool CompleteUnregistration(SimAccount &account);
    static bool RejectUnregistration(
        SimAccount &account, int code, const std::string &text, bool final);

private:
    static void AutoAnswer(SimAccount &account);
};

} // namespace KavroSIP::Sim
