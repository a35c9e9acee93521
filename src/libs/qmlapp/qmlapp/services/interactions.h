#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include "models/numbers/anynumber.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace ks::gui::history {
class BaseConversationsManager;
}

namespace QmlApp {

/// The one object through which the pages ask the client's controllers for an action on a
/// number or a contact: calls, conferences, transfers, messages, contact cards. It holds no
/// state and forwards each request at once; when a controller the request needs is not there
/// the user gets an error notice (and the log a line) instead. Pages make their own
/// ("Interactions {}"): it takes the client's services from its engine unless it was given
/// them.
class QmlInteractionGateway : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit QmlInteractionGateway(QObject *parent = nullptr);
    QmlInteractionGateway(const ClientContext *context, QObject *parent);

    void attachContext(const ClientContext *context) override;

    Q_INVOKABLE void makeAudioConferenceCall(const AnyNumberList &numbers);
    Q_INVOKABLE void makeAudioConferenceCall(const QVariantList &numbers);
    Q_INVOKABLE void sendSms(const QString &number);
    Q_INVOKABLE void sendMessage(const QString &account);
    Q_INVOKABLE void sendFax(const QString &number);
    Q_INVOKABLE virtual void makeCall(const QString &number, bool video, bool repeate);
    Q_INVOKABLE virtual void createNewContact(const QString &number);
    /// The number of the newest outgoing call without its "sip:", "conf:" and "fmc:" parts;
    /// empty when there is none or it was a conference.
    Q_INVOKABLE virtual QString getLastCallNumber();
    Q_INVOKABLE virtual void addNumberToPersonalContact(
        const QString &number, const QString &contactId);
    Q_INVOKABLE void showContact(const QString &contactId);
    /// The system's sound settings: pavucontrol when it is installed, otherwise nothing.
    Q_INVOKABLE void openSystemSoundSettings();
    /// Adds the numbers to the active call's conference; SIP addresses gain "sip:".
    Q_INVOKABLE virtual void addToConference(const QStringList &numbers);
    Q_INVOKABLE virtual void blindTransfer(const QString &number);

    /// The list addToConference hands to the call.
    static QStringList ConferenceMembers(const QStringList &numbers);

private:
    void StartConference(const AnyNumberList &numbers);
    /// The chat tab's conversation controller; null, and the user told, without one.
    ks::gui::history::BaseConversationsManager *Conversations(const char *action) const;
    /// Tells the user that the action cannot be done now: `missing` names, for the log, the
    /// service it needs.
    void TellMissing(const char *missing) const;

    HeldContext m_context;
};

} // namespace QmlApp
