#pragma once

#include "kschat/types.h"
#include "solvek/ui/chatsessionsource.h"

namespace standins {

/// Stands in for the login object: hands out a chat session set by the caller.
class ChatSessionSource : public ks::gui::IChatSessionSource
{
    Q_OBJECT

public:
    using IChatSessionSource::IChatSessionSource;
    ks::chat::ISessionPtr GetChatSession() const override { return m_session; }
    /// Sets the session and announces ready.
    void SetSession(const ks::chat::ISessionPtr &session);

private:
    ks::chat::ISessionPtr m_session;
};

} // namespace standins
