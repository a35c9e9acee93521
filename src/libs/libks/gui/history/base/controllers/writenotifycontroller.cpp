/*
 * Keeps the named typing members of one conversation and emits the whole list whenever a
 * conversation is set or its typing members change. Both paths rebuild the account-to-name map
 * before emitting, so a listener replaces its list and needs no deltas.
 */
#include "libks/gui/history/base/controllers/writenotifycontroller.h"

#include "kschat/iconversation.h"

namespace ks::gui::history {

IWriteNotifyController::~IWriteNotifyController() = default;

BaseWriteNotifyController::BaseWriteNotifyController(NameLookup names, QObject *parent)
    : IWriteNotifyController(parent)
    , m_names(std::move(names))
{
}

BaseWriteNotifyController::~BaseWriteNotifyController() = default;

void BaseWriteNotifyController::SetConversation(ks::chat::IConversationPtr conversation)
{
    // Dropping the old connection first keeps a previous conversation from updating this list, and
    // keeps setting the same conversation twice from connecting the slot twice.
    if (m_conversation)
        m_conversation->disconnect(this);
    m_conversation = std::move(conversation);
    Rebuild(m_conversation ? m_conversation->GetTypingMembers() : QStringList());
    if (m_conversation)
        connect(m_conversation.data(), &ks::chat::IConversation::typingChanged, this,
            &BaseWriteNotifyController::OnTypingChanged);
    Update();
}

void BaseWriteNotifyController::Clear()
{
    SetConversation({});
}

void BaseWriteNotifyController::OnTypingChanged()
{
    Rebuild(m_conversation ? m_conversation->GetTypingMembers() : QStringList());
    Update();
}

// Accounts without a name are left out. An empty result is still emitted, which is how Clear()
// reports that nobody is typing.
void BaseWriteNotifyController::Rebuild(const QStringList &accounts)
{
    m_typing.clear();
    for (const QString &account : accounts) {
        if (m_typing.contains(account) || !m_names)
            continue;
        const QString name = m_names(account);
        if (!name.isEmpty())
            m_typing.insert(account, name);
    }
}

void BaseWriteNotifyController::Update()
{
    emit typingUpdated(m_typing.values());
}

} // namespace ks::gui::history
