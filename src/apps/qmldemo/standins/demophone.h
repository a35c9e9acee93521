#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

#include <memory>

namespace ks::phone {
class IPhone;
}

namespace ks::gui::callcard {
class CallCardManager;
}

namespace demo {

class DemoServices;
class DemoCall;

/// The phone of the demo's pictures and of the QML tests: the telephony engine, signed in to
/// the simulated SIP world, and the call-card manager over it, which the demo's client context
/// hands to the pages. A scene or a test plays the far ends: of the calls the user places
/// (through the SIP world, when the phone places them), and of calls the call control hands
/// to the phone, whose state, duration and quality move on request and which record what the
/// pages asked of them ("Answer(false)", "Hold", "Dial(5)", "Drop(0)" ...).
class DemoPhone : public QObject
{
    Q_OBJECT
    /// The call-card manager's notices, newest last.
    Q_PROPERTY(QStringList errors READ errors NOTIFY errorsChanged)
    /// The phone is signed in to the simulated registrar: calls can be placed.
    Q_PROPERTY(bool registered READ registered NOTIFY registeredChanged)
    /// The calls the phone holds (ended ones leave it shortly after).
    Q_PROPERTY(int callCount READ callCount NOTIFY callCountChanged)
    /// The audio conferences the call cards were asked to start, each its numbers joined by
    /// ", ", oldest first.
    Q_PROPERTY(QStringList conferences READ conferences NOTIFY conferencesChanged)

public:
    /// Where the calls the user places go.
    enum class Placing {
        /// To the simulated SIP world, whose far ends a test plays.
        SipWorld,
        /// Nowhere: a picture adds the call it shows itself (dial()), with a duration that
        /// does not run.
        Nowhere
    };

    DemoPhone(DemoServices *services, Placing placing, QObject *parent = nullptr);
    ~DemoPhone() override;

    /// The phone and its call cards, which the client context hands to the pages.
    ks::phone::IPhone *phone() const;
    ks::gui::callcard::CallCardManager *cards() const;

    /// The user places a call to the number, as the card's buttons do.
    Q_INVOKABLE void place(const QString &number);
    /// The far end of the last placed call turns it down with the SIP code, or hangs up.
    Q_INVOKABLE bool farEndRefuses(int code);
    Q_INVOKABLE bool farEndHangsUp();
    /// Where the last call the phone placed went, as the SIP stack was asked ("" for none).
    Q_INVOKABLE QString lastPlacedTo() const;
    /// The far end of the last placed call answers; false without one.
    Q_INVOKABLE bool farEndAnswers();
    /// A call from the number rings; its id. With a name, the caller is the address book's
    /// contact of that name and id.
    Q_INVOKABLE QString ring(
        const QString &number, const QString &name = {}, const QString &contactId = {});
    /// A call to the number is dialing (as one the user placed); its id.
    Q_INVOKABLE QString dial(
        const QString &number, const QString &name = {}, const QString &contactId = {});
    /// The call moves to the engine's state (ICall::CallState: CONNECTED is 8, HOLD 9 ...).
    Q_INVOKABLE void setState(const QString &id, int state);
    /// The call ended for the reason (ICall::CallDisconnectReason) with the SIP code; as the
    /// engine does, the phone keeps it a while to say why: here until endAll.
    Q_INVOKABLE void endFor(const QString &id, int reason, int code);
    /// How long the call has lasted, as the engine counts it.
    Q_INVOKABLE void setDuration(const QString &id, int seconds);
    /// The engine measured the call's quality (percent).
    Q_INVOKABLE void setQuality(const QString &id, int quality);
    /// The call is a video call.
    Q_INVOKABLE void setVideo(const QString &id, bool on);
    /// What the pages asked of the call, in order.
    Q_INVOKABLE QStringList operations(const QString &id) const;
    /// The calls made since the last endAll, in the order they came.
    Q_INVOKABLE QStringList calls() const;
    /// Every call ends; the phone is empty for the next test once callCount is 0.
    Q_INVOKABLE void endAll();

    QStringList errors() const { return m_errors; }
    bool registered() const { return m_registered; }
    QStringList conferences() const { return m_conferences; }
    int callCount() const;

signals:
    void errorsChanged();
    void registeredChanged();
    void callCountChanged();
    void conferencesChanged();

private:
    QString Add(
        const QString &number, int direction, const QString &name, const QString &contactId);
    DemoCall *Find(const QString &id) const;

    DemoServices *m_services;
    bool m_worldReset = false;
    QSharedPointer<ks::phone::IPhone> m_phone;
    std::unique_ptr<ks::gui::callcard::CallCardManager> m_cards;
    QList<QSharedPointer<DemoCall>> m_made;
    QStringList m_errors;
    QStringList m_conferences;
    int m_count = 0;
    bool m_registered = false;
};

} // namespace demo
