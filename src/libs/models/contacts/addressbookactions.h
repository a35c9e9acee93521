#pragma once

#include <QtCore/QObject>

#include <functional>

#include "kschat/isession.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/gui/history/iconversationsmanager.h"
#include "models/contacts/addressbooksortfilterproxymodel.h"
#include "models/contacts/contactdto.h"

namespace Models {

/// What the address-book page and its menus do with a contact: call, SMS, fax, chat,
/// history, favourite and mute flags, editing and deleting. The current contact is the
/// model's; the other methods find the contact by its id. Unknown ids do nothing.
class AddressBookActions : public QObject
{
    Q_OBJECT

public:
    /// What the actions reach outside the address book; every part may be left empty.
    struct Sources
    {
        ks::gui::history::IConversationsManagerPtr conversations;
        /// The conversation with a chat account; null when there is none.
        std::function<ks::chat::IConversationPtr(const QString &account)> conversationOf;
        std::function<void(const QString &number, bool video)> makeCall;
        /// Whether the user holds an access right (10: delete directory contacts).
        std::function<bool(int right)> hasAccessRight;
        std::function<void(const QString &category, const QString &action)> trackEvent;
        /// Whether the chat service can be used; it tells the user itself when not.
        std::function<bool()> checkChatLogin;
        /// Asks the chat session for a video-meeting link; the answer comes to
        /// onVcsLinkCreated or onVcsLinkCreationFailed.
        std::function<void()> requestVcsLink;
        /// The chat session in which the invitation of a video call goes to the callee.
        std::function<ks::chat::ISessionPtr()> session;
        /// The virtual-PBX authorisation token the invitation is sent with.
        std::function<QString()> vpbxToken;
        std::function<void(const QString &text)> showError;
    };

    static constexpr int kDeleteExternalRight = 10;

    AddressBookActions(
        AddressBookSortFilterProxyModel *proxy, Sources sources, QObject *parent = nullptr);

    Q_INVOKABLE void setFavorite(bool on);
    Q_INVOKABLE void setMuted(bool on);
    Q_INVOKABLE void sendChatMessage();
    Q_INVOKABLE void call(const QString &number);
    Q_INVOKABLE void sendSms(const QString &number);
    Q_INVOKABLE void sendFax(const QString &number);
    /// Opens the history of one of a shown contact's numbers, matched exactly.
    Q_INVOKABLE void showHistory(const QString &id, const QString &number);
    Q_INVOKABLE void startEditContact(const QString &id);
    /// Asks the page to confirm; the page then calls deleteContact.
    Q_INVOKABLE void startDeleteContact(const QString &id);
    Q_INVOKABLE void setContactFavorite(const QString &id, bool on);
    /// Deletes the contact; its history goes only once its book reports it removed, so a
    /// refused deletion keeps the history.
    Q_INVOKABLE void deleteContact(const QString &id, bool removeHistory);
    Q_INVOKABLE bool hasChatHistory(const QString &id) const;
    /// Asks for a video-meeting link for the current employee; one request at a time.
    Q_INVOKABLE void videoCall();

    /// Follows the requests of the rest of the client to show or edit a contact.
    void connectCardManager(ks::gui::addressbook::ContactCardManager *manager);
    /// Follows the chat session's answers to video-meeting link requests.
    void connectChatSession(ks::chat::ISession *session);

public slots:
    /// Shows a listed contact even when the search hides it; other contacts are ignored.
    void onShowContact(const ks::addressbook::IContactPtr &contact);
    /// Opens a listed contact's editor, with the number to add when one is given.
    void onEditContact(const ks::addressbook::IContactPtr &contact,
        const ks::addressbook::IContactNumberPtr &number);
    /// Offers a number from elsewhere in the client as a new contact's first number.
    void onNewContact(const QString &number, bool isNeedTypeSelection, bool isPersonal);
    /// Offers a contact from elsewhere (a chat's, a call's) as the model of a new contact.
    void onNewContactFrom(
        const ks::addressbook::IContactPtr &contact, bool isNeedTypeSelection, bool isPersonal);
    /// A link counts only as the answer to this page's own pending request.
    void onVcsLinkCreated(const QString &link);
    void onVcsLinkCreationFailed();

signals:
    void openVideoLink(const QString &link, const QString &account);
    void showContact(int row);
    void editContact(int row, const QString &number, bool isSip);
    void removeContact(const QString &id, const QString &title);
    /// A new contact is to start with this number; the page asks for its kind when told to.
    void addNumber(const QString &number, bool isNeedSelectType, bool isSip, bool isPersonal);
    /// A new contact is to start from this contact's values; QML deletes the snapshot.
    void addContact(Models::ContactDto *contact, bool isNeedSelectType, bool isPersonal);
    /// A directory contact not in the list is shown beside it; QML deletes the snapshot.
    void showExternalContact(Models::ContactDto *contact);

private:
    /// Sends the callee the invitation to the meeting of the link; a conversation opened
    /// only for it goes again when the invitation leaves it empty.
    void inviteToVideoCall(
        const ks::chat::IConversationPtr &conversation, bool created, const QString &link);
    void finishVideoInvite(
        QObject *conversation, const QWeakPointer<ks::chat::IConversation> &held, bool created);
    void showVideoCallError();
    /// Remembers the contact to select once the directory reloads after a deletion.
    void rememberSelectionAfterDeleting(const ks::addressbook::IContactPtr &contact);
    ks::addressbook::IContactPtr contactById(const QString &id) const;
    ks::addressbook::IContactPtr currentContact() const;

    AddressBookSortFilterProxyModel *m_proxy;
    Sources m_sources;
    /// The account of the pending video call; empty when none is pending.
    QString m_videoCallAccount;
};

} // namespace Models
