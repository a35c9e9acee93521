/*
 * Carries out what the user does with address book contacts: calls, messages, history, editing,
 * deletion and video calls. Contacts are found by id or as the model's current one, and the work
 * goes to the contact itself, to the services in m_sources, or out as signals for the interface.
 * Deletion and video calls finish later, in handlers of the contact's, session's or conversation's
 * signals. m_videoCallAccount ties a requested video link to the callee and is empty when no
 * request is pending.
 */
#include "models/contacts/addressbookactions.h"

#include "kschat/iconversation.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/gui/history/base/utils/conversationhelpers.h"

#include "common/logger/logger.h"
#include <utility>

KS_LOG_CATEGORY("models.addressbookactions");

namespace Models {

namespace {

constexpr int kAddressBookActionsExternalKind = 8;
// Equal to the constant above by value only: that one is compared with a contact's GetType(), this
// one with a number's.
constexpr int kAddressBookActionsSipNumberType = 8;
constexpr int kAddressBookActionsEmployeeKind = 2;

} // namespace

using ks::addressbook::IContactNumberList;
using ks::addressbook::IContactPtr;

// The proxy is used without a null check, so it must exist and outlive the use of this object.
// Entries of sources may be empty; each is tested before it is used.
AddressBookActions::AddressBookActions(
    AddressBookSortFilterProxyModel *proxy, Sources sources, QObject *parent)
    : QObject(parent)
    , m_proxy(proxy)
    , m_sources(std::move(sources))
{
}

IContactPtr AddressBookActions::contactById(const QString &id) const
{
    AddressBookModel *model = m_proxy->addressBookModel();
    const QModelIndex index = model->rowById(id);
    if (index.isValid())
        return model->contactAt(index.row());
    // The directory contact shown beside the list is acted on like a listed one.
    const IContactPtr added = m_proxy->addedExternalContact();
    // The empty id is ruled out first, so it cannot match an added contact whose own id is empty.
    return added && !id.isEmpty() && added->GetId() == id ? added : IContactPtr();
}

IContactPtr AddressBookActions::currentContact() const
{
    return m_proxy->addressBookModel()->currentContact();
}

void AddressBookActions::setFavorite(bool on)
{
    if (const IContactPtr contact = currentContact())
        contact->SetFavorite(on);
}

// Muting belongs to the conversation, not the contact: it is looked up by the contact's account,
// and nothing happens when there is none.
void AddressBookActions::setMuted(bool on)
{
    const IContactPtr contact = currentContact();
    if (!contact || !m_sources.conversations || !m_sources.conversationOf)
        return;
    if (const ks::chat::IConversationPtr conversation =
            m_sources.conversationOf(contact->GetAccount()))
        m_sources.conversations->SetMute(conversation, on);
}

void AddressBookActions::sendChatMessage()
{
    const IContactPtr contact = currentContact();
    if (contact && m_sources.conversations)
        m_sources.conversations->SendChatMessage(contact->GetAccount());
}

void AddressBookActions::call(const QString &number)
{
    if (m_sources.makeCall)
        m_sources.makeCall(number, false);
}

void AddressBookActions::sendSms(const QString &number)
{
    if (m_sources.conversations)
        m_sources.conversations->SendSms(number, QString());
}

void AddressBookActions::sendFax(const QString &number)
{
    if (m_sources.conversations)
        m_sources.conversations->SendFax(number, QString());
}

void AddressBookActions::showHistory(const QString &id, const QString &number)
{
    const IContactPtr contact = contactById(id);
    if (!contact || !m_sources.conversations)
        return;
    // The contact must also have a row in the proxy; one that is filtered out, or shown only
    // beside the list, stops here.
    const QModelIndex row = m_proxy->mapFromSource(m_proxy->addressBookModel()->rowById(id));
    if (!row.isValid())
        return;
    // The number must equal the stored text exactly. Phones are searched first, then extra
    // numbers, then SIP ids, and the first match is activated.
    for (const IContactNumberList &numbers :
        { contact->GetPhoneNumbers(), contact->GetExtraNumbers(), contact->GetSipIds() }) {
        for (const auto &candidate : numbers) {
            if (candidate && candidate->GetNumber() == number) {
                m_sources.conversations->Activate(candidate);
                return;
            }
        }
    }
}

void AddressBookActions::startEditContact(const QString &id)
{
    const IContactPtr contact = contactById(id);
    if (!contact)
        return;
    // Set before the row is looked up, since getIndexById() is asked for a row of the filtered
    // list.
    m_proxy->setIgnoreFilterItem(contact);
    const int row = m_proxy->getIndexById(id);
    if (row >= 0)
        emit editContact(row, QString(), false);
}

// Deletes nothing itself: it hands id and title to the interface, and deleteContact() does the
// work.
void AddressBookActions::startDeleteContact(const QString &id)
{
    if (const IContactPtr contact = contactById(id))
        emit removeContact(contact->GetId(), contact->GetTitle());
}

void AddressBookActions::setContactFavorite(const QString &id, bool on)
{
    if (const IContactPtr contact = contactById(id))
        contact->SetFavorite(on);
}

void AddressBookActions::deleteContact(const QString &id, bool removeHistory)
{
    const IContactPtr contact = contactById(id);
    if (!contact)
        return;
    // A missing hasAccessRight counts as a refusal. Contacts of other kinds are not checked here.
    if (contact->GetType() == kAddressBookActionsExternalKind &&
        !(m_sources.hasAccessRight && m_sources.hasAccessRight(kDeleteExternalRight))) {
        LOG_INFO() << "deleting a directory contact is not allowed";
        return;
    }
    // Must come before Remove(), while the contact's row and its neighbours can still be looked
    // up.
    rememberSelectionAfterDeleting(contact);
    if (removeHistory && m_sources.conversations) {
        // Once, and only when the book confirms: a refused deletion keeps the history.
        auto conversations = m_sources.conversations;
        // The handler is stored with the contact's own connection, so a strong pointer in it would
        // keep the contact alive for as long as the connection exists.
        QWeakPointer<ks::addressbook::IContact> weak = contact;
        // Shared holders, because each handler needs both connection handles and these exist only
        // once connect() has returned.
        auto connection = std::make_shared<QMetaObject::Connection>();
        auto failed = std::make_shared<QMetaObject::Connection>();
        *connection = connect(contact.get(), &ks::addressbook::IContact::contactRemoved, this,
            [conversations, weak, connection, failed] {
                // Whichever answer comes first drops both handlers, so a later deletion of the
                // same contact does not act on this one's choice about history.
                QObject::disconnect(*connection);
                QObject::disconnect(*failed);
                if (const IContactPtr removed = weak.toStrongRef())
                    conversations->RemoveHistory(removed);
            });
        *failed = connect(contact.get(), &ks::addressbook::IContact::contactRemoveFailed, this,
            [connection, failed] {
                QObject::disconnect(*connection);
                QObject::disconnect(*failed);
            });
    }
    // Called after the handlers are connected, so an answer given during the call is not missed.
    contact->Remove();
    if (m_sources.trackEvent)
        m_sources.trackEvent("addressbook", "ak_delContact");
}

void AddressBookActions::rememberSelectionAfterDeleting(const IContactPtr &contact)
{
    AddressBookModel *model = m_proxy->addressBookModel();
    const QModelIndex source = model->rowById(contact->GetId());
    const int selected = m_proxy->selectedIndex();
    if (!source.isValid() || selected < 0)
        return;
    // With five rows and row 2 deleted, row 3 is remembered; with row 4 deleted, 5 < 5 fails and
    // row 3 is taken as well. A sole row 0 gives -1, an invalid index, and nothing is remembered.
    int row = selected;
    // The directory reloads after the deletion: the row after the deleted one is shown then,
    // or the one before when the deleted row was the last.
    if (m_proxy->mapFromSource(source).row() == selected &&
        contact->GetType() == kAddressBookActionsExternalKind)
        row = selected + 1 < m_proxy->rowCount() ? selected + 1 : selected - 1;
    const QModelIndex shown = m_proxy->mapToSource(m_proxy->index(row, 0));
    const IContactPtr next = shown.isValid() ? model->contactAt(shown.row()) : IContactPtr();
    // The model's newContact() entry is left out as a selection to restore.
    if (next && next != model->newContact())
        m_proxy->selectAfterExternalReload(next->GetId());
}

bool AddressBookActions::hasChatHistory(const QString &id) const
{
    const IContactPtr contact = contactById(id);
    return contact && m_sources.conversations &&
        !m_sources.conversations->GetHistoryNumbers(contact).isEmpty();
}

// First half of a video call: it notes the callee and asks for a link, and onVcsLinkCreated() or
// onVcsLinkCreationFailed() continues. A call while a request is pending is ignored, and so is a
// contact that is not of the employee kind.
void AddressBookActions::videoCall()
{
    if (!m_videoCallAccount.isEmpty() || !m_sources.requestVcsLink)
        return;
    // A missing checkChatLogin counts as not logged in.
    if (!m_sources.checkChatLogin || !m_sources.checkChatLogin())
        return;
    const IContactPtr contact = currentContact();
    if (!contact || contact->GetType() != kAddressBookActionsEmployeeKind)
        return;
    m_videoCallAccount = contact->GetAccount();
    // The empty account stands for "no request", so a contact without one cannot be called and
    // leaves the state unchanged.
    if (m_videoCallAccount.isEmpty())
        return;
    m_sources.requestVcsLink();
}

void AddressBookActions::onVcsLinkCreated(const QString &link)
{
    // A link that arrives with no request pending here is ignored.
    if (m_videoCallAccount.isEmpty())
        return;
    // Cleared before the signal goes out, so a slot may start the next call and a repeated answer
    // finds nothing pending.
    const QString account = std::exchange(m_videoCallAccount, QString());
    emit openVideoLink(link, account);
    const ks::chat::ISessionPtr session = m_sources.session ? m_sources.session() : nullptr;
    if (!session)
        return;
    // The callee's chat is opened for the invitation when there is none yet.
    const ks::chat::IConversationPtrList known = session->GetConversations();
    // Asked for after the list above was taken: a conversation absent from that list counts as
    // created for this call, and finishVideoInvite() may then remove it.
    const ks::chat::IConversationPtr conversation = session->GetAccountConversation(account);
    if (conversation)
        inviteToVideoCall(conversation, !known.contains(conversation), link);
}

void AddressBookActions::inviteToVideoCall(
    const ks::chat::IConversationPtr &conversation, bool created, const QString &link)
{
    // The raw pointer serves to disconnect, the weak one to reach the conversation later; neither
    // handler keeps it alive.
    QObject *raw = conversation.data();
    const QWeakPointer<ks::chat::IConversation> held = conversation;
    // One answer per invitation: an earlier call's handlers go.
    disconnect(raw, nullptr, this, nullptr);
    connect(conversation.data(), &ks::chat::IConversation::vcsInviteFinished, this,
        [this, raw, held, created] { finishVideoInvite(raw, held, created); });
    connect(conversation.data(), &ks::chat::IConversation::vcsInviteFailed, this,
        [this, raw, held, created] {
            showVideoCallError();
            finishVideoInvite(raw, held, created);
        });
    // Sent last, so that both handlers are in place even if the answer comes during the call.
    // Without a token source an empty token is passed.
    ks::gui::history::InviteToVcsLink(
        conversation, m_sources.vpbxToken ? m_sources.vpbxToken() : QString(), link);
}

void AddressBookActions::finishVideoInvite(
    QObject *conversation, const QWeakPointer<ks::chat::IConversation> &held, bool created)
{
    // Drops both the success and the failure handler, so each invitation is finished once.
    disconnect(conversation, nullptr, this, nullptr);
    const ks::chat::IConversationPtr kept = held.toStrongRef();
    // Removes just a conversation opened for this invitation that is still empty: no last message
    // and nothing loaded. One that existed before the call stays.
    if (created && kept && !kept->GetLastMessage() && kept->GetLoadedCount() == 0)
        kept->Remove();
}

void AddressBookActions::showVideoCallError()
{
    if (m_sources.showError)
        m_sources.showError(
            tr("Не удалось совершить видеозвонок. Попробуйте повторить попытку позже."));
}

void AddressBookActions::onVcsLinkCreationFailed()
{
    // Failures of links not requested here show no error.
    if (m_videoCallAccount.isEmpty())
        return;
    m_videoCallAccount.clear();
    showVideoCallError();
}

// Call once per manager: these connections are not unique, so a second call would run each slot
// twice. newContact has two overloads, which qOverload tells apart by their first parameter.
void AddressBookActions::connectCardManager(ks::gui::addressbook::ContactCardManager *manager)
{
    using Manager = ks::gui::addressbook::ContactCardManager;
    connect(manager, &Manager::showContact, this, &AddressBookActions::onShowContact);
    connect(manager, &Manager::editContact, this, &AddressBookActions::onEditContact);
    connect(manager, qOverload<const QString &, bool, bool>(&Manager::newContact), this,
        &AddressBookActions::onNewContact);
    connect(manager, qOverload<const IContactPtr &, bool, bool>(&Manager::newContact), this,
        &AddressBookActions::onNewContactFrom);
}

void AddressBookActions::onNewContactFrom(
    const IContactPtr &contact, bool isNeedTypeSelection, bool isPersonal)
{
    if (contact)
        emit addContact(
            new ContactDto(contact, this, m_proxy->addressBookModel()->numberAvailability()),
            isNeedTypeSelection, isPersonal);
}

void AddressBookActions::onNewContact(
    const QString &number, bool isNeedTypeSelection, bool isPersonal)
{
    // Surrounding spaces are dropped first, so a blank number opens nothing and the SIP test sees
    // the bare text.
    const QString text = number.trimmed();
    if (text.isEmpty())
        return;
    emit addNumber(text, isNeedTypeSelection, ks::addressbook::IsSipAddress(text), isPersonal);
}

// Qt::UniqueConnection works with member functions but not with lambdas, so these slots must stay
// methods.
void AddressBookActions::connectChatSession(ks::chat::ISession *session)
{
    // Unique: the page may meet the same session again when the chat registers anew.
    connect(session, &ks::chat::ISession::vcsLinkCreated, this,
        &AddressBookActions::onVcsLinkCreated, Qt::UniqueConnection);
    connect(session, &ks::chat::ISession::vcsLinkCreationFailed, this,
        &AddressBookActions::onVcsLinkCreationFailed, Qt::UniqueConnection);
}

void AddressBookActions::onShowContact(const IContactPtr &contact)
{
    if (!contact)
        return;
    m_proxy->setIgnoreFilterItem(contact);
    const int row = m_proxy->getIndexById(contact->GetId());
    if (row >= 0) {
        m_proxy->setFilter(QString());
        emit showContact(row);
        return;
    }
    // A directory contact the current search did not bring is shown beside the list.
    if (contact->GetType() != ks::addressbook::External ||
        contact == m_proxy->addedExternalContact())
        return;
    // Stored before the signals, so that slots asking the proxy or contactById() already find the
    // contact. The same contact shown again returns above and sends no second signal.
    m_proxy->setAddedExternalContact(contact);
    emit showExternalContact(
        new ContactDto(contact, this, m_proxy->addressBookModel()->numberAvailability()));
    // Emitted here on the proxy's behalf, after the contact has been handed to the interface.
    emit m_proxy->addedExternalContactChanged();
}

void AddressBookActions::onEditContact(
    const IContactPtr &contact, const ks::addressbook::IContactNumberPtr &number)
{
    if (!contact)
        return;
    m_proxy->setIgnoreFilterItem(contact);
    const int row = m_proxy->getIndexById(contact->GetId());
    if (row < 0)
        return;
    m_proxy->setFilter(QString());
    // The number is optional: without one the edit starts with empty text and isSip false.
    const QString text = number ? number->GetNumber() : QString();
    const bool isSip = number && number->GetType() == kAddressBookActionsSipNumberType;
    emit editContact(row, text, isSip);
}

} // namespace Models
