#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include "kschat/types.h"

namespace ks::gui {

class IChatSessionSource;

/// The part of an image request that touches the chat library: it runs on the GUI thread,
/// waits for the chat session and for the session to be online, does its work and reports
/// one outcome through resolved (a result or an error text).
class GuiRequest : public QObject
{
    Q_OBJECT

public:
    explicit GuiRequest(IChatSessionSource *source);

    /// Starts waiting for the session; called once, on the GUI thread.
    void Start();

    /// Bounds the whole request: without an outcome after ms it resolves with text.
    void SetTimeout(int ms, const QString &text);

signals:
    void resolved(const QVariant &result, const QString &error);

protected:
    /// The session is there and online.
    virtual void Run(const ks::chat::ISessionPtr &session) = 0;
    /// The text when no session source or no session exists.
    virtual QString NoSessionText() const = 0;
    /// Work that needs no session, tried first; true when it resolved the request.
    virtual bool RunWithoutSession() { return false; }

    /// Reports the outcome once.
    void Resolve(const QVariant &result, const QString &error = QString());
    bool IsResolved() const { return m_resolved; }
    ks::chat::ISessionPtr Session() const;

private:
    void OnSessionCreated();

    QPointer<IChatSessionSource> m_source;
    int m_timeoutMs = 0;
    QString m_timeoutText;
    bool m_ran = false;
    bool m_resolved = false;
};

} // namespace ks::gui
