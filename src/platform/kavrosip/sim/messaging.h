#pragma once

#include <cstddef>
#include <string>

#include "KavroSIP/test.h"

namespace KavroSIP::Sim {

class SimAccount;

/// The simulated message and presence servers of an account, and the notifications
/// the network sends it.
class Messaging
{
public:
    static int Send(
        SimAccount &account, const std::string &uri, const std::string &text, void *userData);
    static bool Report(SimAccount &account, size_t index, int code, const std::string &text);
    static bool Receive(SimAccount &account, const std::string &from, const std::string &text);

    static bool Subscribe(SimAccount &account, const std::string &target);
    static int Unsubscribe(SimAccount &account, const std::string &target);
    static bool Publish(SimAccount &account, const std::string &number, int state);

    static bool NotifyCallInfo(SimAccount &account, const Test::CallInfoData &data);
    static bool NotifyCallRecord(SimAccount &account, const Test::CallRecordData &data);
};

} // namespace KavroSIP::Sim
