#pragma once

#include <QtCore/QObject>

#include <functional>

namespace standins {

/// Runs the event loop until done() holds, at most timeoutMs; whether it holds.
bool WaitUntil(const std::function<bool()> &done, int timeoutMs);

class ChatSessionSource;

/// alice's session of the simulated chat service, with her card and three lines, for the
/// pages that read the signed-in user's card. Signed in once; it stays for the pages after.
class DemoChatProfile : public QObject
{
    Q_OBJECT
    /// The user may change the means that take calls and the outgoing number; off at first.
    Q_PROPERTY(bool rightsGranted MEMBER m_rightsGranted NOTIFY rightsGrantedChanged)

public:
    explicit DemoChatProfile(ChatSessionSource *chat, QObject *parent = nullptr);

    /// Signs the session in and hands it to the chat source; true once it is online.
    Q_INVOKABLE bool signIn();
    bool rightsGranted() const { return m_rightsGranted; }

signals:
    void rightsGrantedChanged();

private:
    ChatSessionSource *m_chat;
    bool m_rightsGranted = false;
};

} // namespace standins
