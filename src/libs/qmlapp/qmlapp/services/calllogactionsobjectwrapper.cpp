/*
 * Carries out the actions on a selected call-history entry. prepareObject() stores the entry and
 * links this object's signals to the call-log controller; the actions then read the entry through
 * message() and context(), and do nothing while none is selected. Calls, chats, SMS and the
 * contact card leave as signals, so they depend on those links. Meetings, new contacts, files and
 * record forwarding go straight to the client's services.
 */
#include "qmlapp/services/calllogactionsobjectwrapper.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/addressbook/icallpresencemonitor.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/call/calllogwidgetmanager.h"
#include "libks/call/callmessages.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "models/calllog/calllogenvironment.h"
#include "models/calllog/calllogsortproxymodel.h"
#include "solvek/client/videocallmanager.h"

namespace QmlApp {

namespace history = ks::gui::history;
using CallLogActionsManager = ks::gui::calllog::CallLogWidgetManager;

// Leaves m_context unset; attachContext() must supply the client before an entry is selected,
// because forward(true) reads the controller from it.
CallLogActionsObjectWrapper::CallLogActionsObjectWrapper(QObject *parent)
    : QObject(parent)
{
}

CallLogActionsObjectWrapper::CallLogActionsObjectWrapper(
    const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

CallLogActionsObjectWrapper::~CallLogActionsObjectWrapper()
{
    // With false the client is not touched, so this also works for an object that never received
    // one.
    forward(false);
}

void CallLogActionsObjectWrapper::attachContext(const ClientContext *context)
{
    // The first client stays: one given to the constructor is not replaced when the engine's is
    // offered later.
    if (!m_context.held())
        m_context = context;
}

void CallLogActionsObjectWrapper::forward(bool on)
{
    // as_const keeps the loop from detaching, and so copying, the implicitly shared list.
    for (const auto &connection : std::as_const(m_forwarding))
        disconnect(connection);
    m_forwarding.clear();
    // The old links are already cut here, so without a controller the requests simply reach
    // nobody.
    CallLogActionsManager *manager = on ? m_context->callLog() : nullptr;
    if (!manager)
        return;
    // Keeping the handles lets the next call cut exactly these links and leave other listeners of
    // the same signals connected. qOverload is needed because executeCall and makeCall each take
    // either one number or a list.
    m_forwarding = {
        connect(this, qOverload<const QString &, bool>(&CallLogActionsObjectWrapper::executeCall),
            manager, qOverload<const QString &, bool>(&CallLogActionsManager::makeCall)),
        connect(this,
            qOverload<const QStringList &, bool>(&CallLogActionsObjectWrapper::executeCall),
            manager, qOverload<const QStringList &, bool>(&CallLogActionsManager::makeCall)),
        connect(this, &CallLogActionsObjectWrapper::executeSendMessage, manager,
            &CallLogActionsManager::sendMessage),
        connect(this, &CallLogActionsObjectWrapper::executeSendSms, manager,
            &CallLogActionsManager::sendSms),
        connect(this, &CallLogActionsObjectWrapper::executeShowContact, manager,
            &CallLogActionsManager::showContact),
    };
}

void CallLogActionsObjectWrapper::prepareObject(Models::CallLogSortProxyModel *model, int row)
{
    // A missing model or row keeps the current selection: after row 3, a call with -1 still leaves
    // the entry of row 3 in place.
    if (!model || row == -1)
        return;
    const Models::CallLogItemPtr next = model->ItemAt(row);
    // A row without an entry also keeps the selection, and choosing the same entry again needs no
    // new links.
    if (!next || next == m_entry)
        return;
    m_entry = next;
    // Connected anew for each entry, so every request leaves exactly once.
    forward(true);
}

ks::chat::IMessagePtr CallLogActionsObjectWrapper::message() const
{
    // Null when nothing is selected, so callers cover both a missing entry and a missing message
    // with one test.
    return m_entry ? m_entry->GetMessage() : nullptr;
}

ks::addressbook::contact::IAddressBookContactContextPtr CallLogActionsObjectWrapper::context() const
{
    return m_entry ? m_entry->GetContactContext() : nullptr;
}

void CallLogActionsObjectWrapper::makeCall()
{
    const auto call = message();
    const auto numberContext = context();
    if (!call || !numberContext)
        return;
    // The message decides how to dial: a video conference uses the numbers taken from the message,
    // any other call the number of the contact context. Both requests go out with video set to
    // false.
    const auto callContext = Models::CallLogCallContext(m_context->login(), m_context->phone());
    if (history::IsVideoConference(call, callContext)) {
        emit executeCall(history::GetCallNumbers(call, false, callContext), false);
        return;
    }
    const QString number = numberContext->Number();
    if (!number.isEmpty())
        emit executeCall(number, false);
}

QString CallLogActionsObjectWrapper::safeMeetingLink(const QString &link)
{
    // The address comes from the chat service: only a web page over https opens, never
    // another scheme, nor a link that carries credentials.
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    // StrictMode makes a malformed address invalid instead of repairing it. An http link, one with
    // no host, or one with a user name before the host all yield an empty string.
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty() || !url.userInfo().isEmpty())
        return {};
    // Rebuilt from the parsed address, so what is opened is what was checked, percent-encoded and
    // without the surrounding spaces.
    return url.toString(QUrl::FullyEncoded);
}

void CallLogActionsObjectWrapper::makeVideoCall()
{
    const auto call = message();
    if (!call || !history::IsVcsCall(call))
        return;
    const QString link = safeMeetingLink(history::GetVcsJoinUrl(call));
    VideoCallManager *videoCalls = m_context->videoCalls();
    // An empty link means it was missing or refused above; the press then has no effect.
    if (!link.isEmpty() && videoCalls)
        videoCalls->openVideoLink(link);
}

void CallLogActionsObjectWrapper::makeMessage()
{
    const auto numberContext = context();
    if (!numberContext)
        return;
    const auto contact = numberContext->GetContact();
    // A colleague with SIP ids gets a chat and one without gets an SMS. Anyone else gets an SMS
    // only on an external number, so an internal number that belongs to no employee does nothing.
    if (contact && contact->GetType() == ks::addressbook::EmployeeContact) {
        if (!contact->GetSipIds().isEmpty())
            emit executeSendMessage(contact->GetAccount());
        else
            emit executeSendSms(numberContext->Number(), contact->GetAccount());
    } else if (numberContext->IsExternalNumber()) {
        // A number with no contact still works: the SMS request carries the number and an empty
        // account.
        emit executeSendSms(numberContext->Number(), contact ? contact->GetAccount() : QString());
    }
}

void CallLogActionsObjectWrapper::showContact()
{
    const auto numberContext = context();
    // Without a context the contact is null as well, so the single test below covers both cases.
    const auto contact = numberContext ? numberContext->GetContact() : nullptr;
    if (contact)
        emit executeShowContact(
            contact, ks::addressbook::FindContactNumbers(contact, numberContext, true));
}

void CallLogActionsObjectWrapper::createContact(bool isPersonal)
{
    const auto numberContext = context();
    auto *cards = m_context->contactCards();
    if (!numberContext || !cards)
        return;
    // Sent after the checks, so a press that cannot open the card is not counted.
    m_context->sendEvent(QStringLiteral("sending"), QStringLiteral("createContact"));
    cards->CreateAndEditContact(numberContext->Number(), isPersonal);
}

void CallLogActionsObjectWrapper::setCallLogContact()
{
    const auto numberContext = context();
    auto *book = m_context->addressBook();
    // Returning here leaves the monitor on the contact it had before.
    if (!numberContext || !book)
        return;
    if (const auto monitor = book->GetCallPresenceMonitor())
        monitor->SetCallLogContact(numberContext->GetContact());
}

void CallLogActionsObjectWrapper::openInFolder()
{
    const auto call = message();
    if (!call)
        return;
    const QString path = history::GetFilePath(call);
    // The recording may have been moved or deleted since it was saved, so the disk is checked at
    // each press.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // Reported before the attempt, so the event also counts presses that end in the error below.
    m_context->sendEvent(QStringLiteral("Record"), QStringLiteral("Open_in_folder"));
    if (!m_context->showFile(path))
        m_context->showError(tr("Не удалось показать файл"));
}

void CallLogActionsObjectWrapper::forwardRecord()
{
    const auto call = message();
    auto *conversations = m_context->conversations();
    if (call && conversations)
        conversations->ForwardRecord(call);
}

void CallLogActionsObjectWrapper::forwardRecordTo(const QString &account)
{
    const auto call = message();
    auto *conversations = m_context->conversations();
    // An empty account stops here and does not fall back to forwarding without a recipient.
    if (call && conversations && !account.isEmpty())
        conversations->ForwardRecord(call, account);
}

} // namespace QmlApp
