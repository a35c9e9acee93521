#pragma once

#include <functional>
#include <string>

struct sip;
struct sip_auth;
struct sip_dialog;
struct sip_msg;
struct sip_request;

namespace KavroSIP::Real {

/// One MESSAGE on the stack thread, from its sending to the final answer (digest
/// challenges answered on the way). The answer is its delivery status.
class OutgoingMessage
{
public:
    struct Request
    {
        std::string uri; // "sip:user@domain"
        std::string given; // the target as the application wrote it: delivery reports name it
        std::string fromAor, displayName, route;
        std::string authUser, password;
        std::string text; // UTF-8
    };
    /// Called once with the final status code and reason.
    using Done = std::function<void(int code, const std::string &reason)>;

    OutgoingMessage(struct sip *sip, Request request, Done done);
    ~OutgoingMessage();
    OutgoingMessage(const OutgoingMessage &) = delete;
    OutgoingMessage &operator=(const OutgoingMessage &) = delete;

    /// An errno value when it could not go out (then Done is not called).
    int Send();
    bool Finished() const { return m_finished; }

    struct Hooks;

private:
    int Transmit();
    void Answer(int err, const struct sip_msg *msg);

    struct sip *m_sip;
    Request m_request;
    Done m_done;
    struct sip_dialog *m_dialog = nullptr;
    struct sip_auth *m_auth = nullptr;
    struct sip_request *m_pending = nullptr;
    bool m_finished = false;
};

} // namespace KavroSIP::Real
