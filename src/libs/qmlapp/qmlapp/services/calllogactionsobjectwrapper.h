#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "libks/addressbook/icontact.h"
#include "libks/addressbook/icontactnumber.h"
#include "models/calllog/calllogitem.h"
#include "qmlapp/clientcontext.h"
#include "qmlapp/heldcontext.h"

namespace Models {
class CallLogSortProxyModel;
}

namespace QmlApp {

/// The buttons of the call-history card: each turns into a request to the controller that
/// does the work, for the entry the page selected last. Requests for calls, chats, SMS and
/// the contact card go out through the call-log controller, once each.
class CallLogActionsObjectWrapper : public QObject, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    explicit CallLogActionsObjectWrapper(QObject *parent = nullptr);
    explicit CallLogActionsObjectWrapper(const ClientContext *context, QObject *parent = nullptr);
    ~CallLogActionsObjectWrapper() override;

    void attachContext(const ClientContext *context) override;

    /// Selects the row's entry; row -1 keeps the one held.
    Q_INVOKABLE void prepareObject(Models::CallLogSortProxyModel *model, int row);
    Q_INVOKABLE void makeCall();
    /// Opens the selected meeting's join link through the video-call manager (https only).
    Q_INVOKABLE void makeVideoCall();
    Q_INVOKABLE void makeMessage();
    Q_INVOKABLE void showContact();
    Q_INVOKABLE void joinConference() { }
    Q_INVOKABLE void createContact(bool isPersonal);
    Q_INVOKABLE void setCallLogContact();
    Q_INVOKABLE void openInFolder();
    Q_INVOKABLE void forwardRecord();
    /// Sends the downloaded record into the chat of the chosen colleague's account.
    Q_INVOKABLE void forwardRecordTo(const QString &account);
    /// The link as it may be opened, or empty when it is not a plain https address.
    Q_INVOKABLE static QString safeMeetingLink(const QString &link);

signals:
    void executeCall(const QString &number, bool video);
    void executeCall(const QStringList &number, bool video);
    void executeSendMessage(const QString &account);
    void executeSendSms(const QString &number, const QString &account);
    void executeShowContact(const ks::addressbook::IContactPtr &contact,
        const ks::addressbook::IContactNumberList &numberList);

private:
    void forward(bool on);
    ks::chat::IMessagePtr message() const;
    ks::addressbook::contact::IAddressBookContactContextPtr context() const;

    HeldContext m_context;
    Models::CallLogItemPtr m_entry;
    QList<QMetaObject::Connection> m_forwarding;
};

} // namespace QmlApp
