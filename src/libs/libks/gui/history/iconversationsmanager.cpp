#include "libks/gui/history/iconversationsmanager.h"

#include "common/logger/logger.h"

KS_LOG_CATEGORY("conversations");

namespace ks::gui::history {

namespace {

void logSkipped(const char *action)
{
    LOG_INFO() << action << " skipped: the client has no conversations manager";
}
} // namespace

void AbsentConversationsManager::SendChatMessage(const QString &)
{
    logSkipped("SendChatMessage");
}

void AbsentConversationsManager::SendSms(const QString &, const QString &)
{
    logSkipped("SendSms");
}

void AbsentConversationsManager::SendFax(const QString &, const QString &)
{
    logSkipped("SendFax");
}

void AbsentConversationsManager::SetMute(const ks::chat::IConversationPtr &, bool)
{
    logSkipped("SetMute");
}

void AbsentConversationsManager::Activate(const ks::addressbook::IContactNumberPtr &)
{
    logSkipped("Activate");
}

void AbsentConversationsManager::RemoveHistory(const ks::addressbook::IContactPtr &)
{
    logSkipped("RemoveHistory");
}

ks::addressbook::IContactNumberList AbsentConversationsManager::GetHistoryNumbers(
    const ks::addressbook::IContactPtr &) const
{
    return {};
}

void AbsentConversationsManager::CreateVcsLinkForConversation(const ks::chat::IConversationPtr &)
{
    logSkipped("CreateVcsLinkForConversation");
}

} // namespace ks::gui::history
