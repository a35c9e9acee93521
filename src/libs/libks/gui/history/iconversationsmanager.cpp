/*
 * Passes each call on to the conversations manager that a stored function returns at that moment.
 * ConversationsLinkForward does the lookup and the null check for the calls without a result,
 * while GetHistoryNumbers repeats them because it must return a value. No manager pointer is kept
 * between calls, so the manager may be replaced or removed in between.
 */
#include "libks/gui/history/iconversationsmanager.h"

namespace ks::gui::history {

ConversationsManagerLink::ConversationsManagerLink(std::function<IConversationsManager *()> manager)
    : m_manager(std::move(manager))
{
}

namespace {

// Two cases end without a call: an empty function, which would throw if invoked, and a function
// that returns null. The call runs before this returns, which is why the lambdas may capture their
// arguments by reference.
template<typename Call>
void ConversationsLinkForward(
    const std::function<IConversationsManager *()> &manager, const Call &call)
{
    if (IConversationsManager *target = manager ? manager() : nullptr)
        call(target);
}

} // namespace

void ConversationsManagerLink::SendChatMessage(const QString &account)
{
    ConversationsLinkForward(m_manager, [&](auto *m) { m->SendChatMessage(account); });
}

void ConversationsManagerLink::SendSms(const QString &number, const QString &account)
{
    ConversationsLinkForward(m_manager, [&](auto *m) { m->SendSms(number, account); });
}

void ConversationsManagerLink::SendFax(const QString &number, const QString &account)
{
    ConversationsLinkForward(m_manager, [&](auto *m) { m->SendFax(number, account); });
}

void ConversationsManagerLink::SetMute(const ks::chat::IConversationPtr &conversation, bool mute)
{
    ConversationsLinkForward(m_manager, [&](auto *m) { m->SetMute(conversation, mute); });
}

void ConversationsManagerLink::Activate(const ks::addressbook::IContactNumberPtr &number)
{
    ConversationsLinkForward(m_manager, [&](auto *m) { m->Activate(number); });
}

void ConversationsManagerLink::RemoveHistory(const ks::addressbook::IContactPtr &contact)
{
    ConversationsLinkForward(m_manager, [&](auto *m) { m->RemoveHistory(contact); });
}

ks::addressbook::IContactNumberList ConversationsManagerLink::GetHistoryNumbers(
    const ks::addressbook::IContactPtr &contact) const
{
    // Without a manager the list is empty, so a caller cannot tell that case from a contact
    // without history.
    IConversationsManager *target = m_manager ? m_manager() : nullptr;
    return target ? target->GetHistoryNumbers(contact) : ks::addressbook::IContactNumberList();
}

void ConversationsManagerLink::CreateVcsLinkForConversation(
    const ks::chat::IConversationPtr &conversation)
{
    ConversationsLinkForward(
        m_manager, [&](auto *m) { m->CreateVcsLinkForConversation(conversation); });
}

} // namespace ks::gui::history
