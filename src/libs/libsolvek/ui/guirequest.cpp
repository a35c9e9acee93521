/*
 * Takes a request from its start to a single outcome: work that needs no session first, then a
 * wait for the session, then a wait for it to be online, then Run. Timer, signals and subclasses
 * may all try to end it, and the first call to Resolve wins.
 */
#include "solvek/ui/guirequest.h"

#include <QtCore/QTimer>

#include "kschat/isession.h"
#include "solvek/ui/chatsessionsource.h"

namespace ks::gui {

GuiRequest::GuiRequest(IChatSessionSource *source)
    : m_source(source)
{
}

// Must come before Start, which reads the value once; 0 or less means no limit.
void GuiRequest::SetTimeout(int ms, const QString &text)
{
    m_timeoutMs = ms;
    m_timeoutText = text;
}

void GuiRequest::Start()
{
    // Armed first so that the limit covers the waiting too. As the timer's context, a destroyed
    // request is not called.
    if (m_timeoutMs > 0)
        QTimer::singleShot(m_timeoutMs, this, [this]() { Resolve(QVariant(), m_timeoutText); });
    if (RunWithoutSession())
        return;
    if (!m_source) {
        Resolve(QVariant(), NoSessionText());
        return;
    }
    if (m_source->GetChatSession()) {
        OnSessionCreated();
        return;
    }
    // Before the login is ready: ask again when it is. Without a session then, the request
    // keeps waiting for the next time.
    connect(m_source, &IChatSessionSource::ready, this, [this]() {
        if (m_source && m_source->GetChatSession())
            OnSessionCreated();
    });
}

void GuiRequest::OnSessionCreated()
{
    const ks::chat::ISessionPtr session = Session();
    if (!session) {
        Resolve(QVariant(), NoSessionText());
        return;
    }
    auto run = [this]() {
        // Both ready and online can fire more than once; the flags let Run happen once, and not
        // after a time-out.
        if (m_ran || m_resolved)
            return;
        // Asked again because the session may have changed or gone while waiting for online.
        const ks::chat::ISessionPtr current = Session();
        if (!current) {
            Resolve(QVariant(), NoSessionText());
            return;
        }
        m_ran = true;
        Run(current);
    };
    if (session->IsOnline())
        run();
    else
        connect(session.data(), &ks::chat::ISession::online, this, run);
}

ks::chat::ISessionPtr GuiRequest::Session() const
{
    return m_source ? m_source->GetChatSession() : ks::chat::ISessionPtr();
}

void GuiRequest::Resolve(const QVariant &result, const QString &error)
{
    if (m_resolved)
        return;
    // Set before the signal, so a nested call is dropped.
    m_resolved = true;
    emit resolved(result, error);
}

} // namespace ks::gui
