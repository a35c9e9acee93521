#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class IWindowSession;
class ProfileSettings;
class QJSEngine;
class QQmlEngine;

namespace globalkeys {
class GlobalShortcut;
}

namespace ks::phone {
class ICall;
}

namespace ks::tracker {
class ITrackerService;
}

/// The three system-wide hot keys of the main window: Ctrl+Alt+C opens the dialer and
/// Ctrl+Alt+M the contacts (signed in only), Ctrl+Alt+Return answers the current call once,
/// while it rings. The profile setting "UseGlobalHotkeys" turns them on and off. GUI thread
/// only.
class ShortcutsHandler : public QObject
{
    Q_OBJECT

public:
    struct Environment
    {
        IWindowSession *session = nullptr;
        ProfileSettings *profileSettings = nullptr;
        ks::tracker::ITrackerService *tracker = nullptr;
        /// Answers the call through whoever holds it; the current call is known read-only.
        std::function<void(const ks::phone::ICall *call)> answer;
    };

    /// What the answer key acts on: a call that rings and can be answered.
    struct AnswerableCall
    {
        /// Lives as long as the call; the key is disarmed when it goes.
        const QObject *context = nullptr;
        /// The call is incoming and still ringing.
        std::function<bool()> ringing;
        std::function<void()> answer;
    };

    explicit ShortcutsHandler(Environment environment, QObject *parent = nullptr);
    ~ShortcutsHandler() override;

    /// The instance handed out by the factory registered with the window's types.
    static ShortcutsHandler *create(QQmlEngine *engine, QJSEngine *);

    /// Ctrl+Alt+C, Ctrl+Alt+M and Ctrl+Alt+Return, in this order.
    QList<globalkeys::GlobalShortcut *> shortcuts() const { return m_shortcuts; }
    bool isAnswerArmed() const;

public slots:
    /// The call that became current (null: the key stays armed for the earlier call until
    /// that call goes).
    void setCurrentCall(const ks::phone::ICall *call);
    /// The same for a call known through the seam.
    void armAnswer(const ShortcutsHandler::AnswerableCall &call);

signals:
    /// The glue's "show the dialer" / "show the contacts" (the main window's dialer and
    /// contacts pages, not chosen by the user).
    void dialerRequested();
    void contactsRequested();
    /// The main window is to show itself and come to the front.
    void activationRequested();

private:
    void onDialer();
    void onContacts();
    bool signedIn() const;
    void setEnabled(bool enabled);
    void disarm();

    Environment m_environment;
    QPointer<IWindowSession> m_session;
    QList<globalkeys::GlobalShortcut *> m_shortcuts;
    globalkeys::GlobalShortcut *m_answerShortcut = nullptr;
    QMetaObject::Connection m_answerConnection;
};
