/*
 * Passes the actions that pages ask for to the client's services: calls, conferences, messages,
 * contacts and sound settings. The services are taken from the held context at the moment of the
 * action, not stored here. Where an action finds its service missing, TellMissing logs it and
 * shows the user a general error. Starting a conference goes through the incubator, while adding
 * members and transferring act on the phone's current call.
 */
#include "qmlapp/services/interactions.h"

#include "common/logger/logger.h"
#include "libks/addressbook/addressbookmanager.h"
#include "libks/addressbook/contactcardmanager.h"
#include "libks/addressbook/iaddressbook.h"
#include "libks/addressbook/numbermatching.h"
#include "libks/call/callcardhelpers.h"
#include "libks/call/callcardmanager.h"
#include "libks/gui/history/base/controllers/baseconversationsmanager.h"
#include "models/interactors/makeaudioconferencecall.h"
#include "phone/iphone.h"
#include "settings/interactors/interactionincubator.h"

KS_LOG_CATEGORY("qmlapp.interactions");

namespace QmlApp {

namespace {

// Shared by getLastCallNumber, which strips it, and ConferenceMembers, which adds it.
const QString SipPrefix = QStringLiteral("sip:");

} // namespace

QmlInteractionGateway::QmlInteractionGateway(QObject *parent)
    : QObject(parent)
{
}

QmlInteractionGateway::QmlInteractionGateway(const ClientContext *context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

void QmlInteractionGateway::attachContext(const ClientContext *context)
{
    // A context given to the constructor stays; a later one is ignored.
    if (!m_context.held())
        m_context = context;
}

void QmlInteractionGateway::TellMissing(const char *missing) const
{
    // The name of the service goes to the log only; the user reads the same text for each of them.
    LOG_WARN() << "No" << missing << ": the action is not done";
    m_context->showError(tr("Сервис временно недоступен"));
}

void QmlInteractionGateway::StartConference(const AnyNumberList &numbers)
{
    auto *cards = m_context->callCards();
    if (!cards)
        return TellMissing("call cards");
    // The context's own incubator comes first, the shared instance is the fallback.
    InteractionIncubator *incubator = m_context->incubator();
    if (!incubator)
        incubator = InteractionIncubator::instance();
    // The incubator owns and runs it; its promise tells nothing the page waits for.
    incubator->incubate(new MakeAudioConferenceCall(cards, numbers, incubator));
}

void QmlInteractionGateway::makeAudioConferenceCall(const AnyNumberList &numbers)
{
    StartConference(numbers);
}

// For a plain list from QML: it is converted, then takes the same way as the typed overload.
void QmlInteractionGateway::makeAudioConferenceCall(const QVariantList &numbers)
{
    StartConference(AnyNumberList(numbers));
}

// Returns null only after the user has been told, so callers just test the pointer and add no
// error of their own.
ks::gui::history::BaseConversationsManager *QmlInteractionGateway::Conversations(
    const char *action) const
{
    auto *conversations = m_context->conversations();
    if (!conversations) {
        // Names the action that failed; the line TellMissing logs names only the service.
        LOG_WARN() << "No conversation controller for" << action;
        TellMissing("conversation controller");
    }
    return conversations;
}

void QmlInteractionGateway::sendSms(const QString &number)
{
    if (auto *conversations = Conversations("an SMS"))
        conversations->SendSms(number, QString());
}

void QmlInteractionGateway::sendMessage(const QString &account)
{
    if (auto *conversations = Conversations("a chat message"))
        conversations->SendChatMessage(account);
}

void QmlInteractionGateway::sendFax(const QString &number)
{
    if (auto *conversations = Conversations("a fax"))
        conversations->SendFax(number, QString());
}

void QmlInteractionGateway::makeCall(const QString &number, bool video, bool repeate)
{
    auto *cards = m_context->callCards();
    if (!cards)
        return TellMissing("call cards");
    cards->MakeCall(number, video, repeate);
}

void QmlInteractionGateway::createNewContact(const QString &number)
{
    if (auto *cards = m_context->contactCards())
        cards->NewContact(number);
    else
        TellMissing("contact cards");
}

QString QmlInteractionGateway::getLastCallNumber()
{
    // The marks are removed wherever they stand, and one after another: "sip:conf:1234" becomes
    // "conf:1234" and then "1234".
    QString number = ks::gui::callcard::GetLastOutgoingCallNumber(m_context->callLog());
    number.remove(SipPrefix);
    number.remove(QStringLiteral("conf:"));
    number.remove(QStringLiteral("fmc:"));
    return number;
}

void QmlInteractionGateway::addNumberToPersonalContact(
    const QString &number, const QString &contactId)
{
    auto *book = m_context->addressBook();
    auto *cards = m_context->contactCards();
    // Both services are needed, one to find the contact and one to open it, so either missing ends
    // the action.
    if (!book || !cards)
        return TellMissing("address book or contact cards");
    // Only the personal book is searched. An id that is not in it, or no personal book at all,
    // ends the action without an error.
    const auto personal = book->GetPersonalAddressBook();
    const auto contact = personal ? personal->GetContact(contactId) : nullptr;
    if (contact)
        cards->EditContact(contact, number);
}

void QmlInteractionGateway::showContact(const QString &contactId)
{
    auto *book = m_context->addressBook();
    auto *cards = m_context->contactCards();
    if (!book || !cards)
        return TellMissing("address book or contact cards");
    // Searches the lookup book, unlike addNumberToPersonalContact, which edits and keeps to the
    // personal one. An unknown id shows nothing.
    const auto lookup = book->GetLookupAddressBook();
    const auto contact = lookup ? lookup->GetContact(contactId) : nullptr;
    if (contact)
        cards->ShowContact(contact, {}, true);
}

void QmlInteractionGateway::openSystemSoundSettings()
{
    const QString program = m_context->findProgram(QStringLiteral("pavucontrol"));
    // A computer without the program is no error for the user: only a debug line is written.
    if (program.isEmpty()) {
        LOG_DEBUG() << "No sound settings program";
        return;
    }
    m_context->startDetached(program, {});
}

QStringList QmlInteractionGateway::ConferenceMembers(const QStringList &numbers)
{
    // Works on a copy, so the caller's list stays as it was. An entry that IsSipAddress accepts
    // gets the prefix once: "a@b", if accepted, becomes "sip:a@b", and "sip:a@b" stays. Other
    // entries pass unchanged, and the order is kept.
    QStringList members = numbers;
    for (QString &member : members)
        if (ks::addressbook::IsSipAddress(member) && !member.startsWith(SipPrefix))
            member.prepend(SipPrefix);
    return members;
}

void QmlInteractionGateway::addToConference(const QStringList &numbers)
{
    ks::phone::IPhone *phone = m_context->phone();
    if (!phone)
        return TellMissing("phone");
    const ks::phone::ICallPtr call = phone ? phone->GetCurrentCall() : nullptr;
    // A missing phone is reported above, but having no current call is an ordinary state and ends
    // quietly.
    if (!call)
        return;
    call->AddToConference(ConferenceMembers(numbers));
}

void QmlInteractionGateway::blindTransfer(const QString &number)
{
    ks::phone::IPhone *phone = m_context->phone();
    if (!phone)
        return TellMissing("phone");
    const ks::phone::ICallPtr call = phone ? phone->GetCurrentCall() : nullptr;
    if (!call)
        return;
    // Sent only when there is a call to transfer, so attempts without one are not reported as
    // transfers.
    m_context->sendEvent(QStringLiteral("CallTransfer"), QStringLiteral("BlindCallTransfer"));
    call->BlindTransfer(number);
}

} // namespace QmlApp
