/*
 * Remembers a list of messages per conversation and gives it back whole or not at all, since a gap
 * would rebuild wrong rows.
 */
#include "models/messages/messagecache.h"

namespace Models {

void MessageCache::Store(
    const ks::chat::IConversationPtr &conversation, const ks::chat::IMessagePtrList &messages)
{
    if (!conversation)
        return;
    QList<CachedMessage> records;
    for (const auto &message : messages) {
        if (!message || (message->GetSid().isEmpty() && message->GetLocalId().isEmpty()))
            continue;
        records.append({ message->GetSid(), message->GetLocalId(), message });
    }
    // An empty list is not stored, so Contains is true only for a conversation with something to
    // restore.
    if (records.isEmpty())
        m_entries.remove(conversation.data());
    else
        m_entries.insert(conversation.data(), records);
}

bool MessageCache::Remove(const ks::chat::IConversationPtr &conversation)
{
    return conversation && m_entries.remove(conversation.data()) > 0;
}

ks::chat::IMessagePtrList MessageCache::GetMessages(const ks::chat::IConversationPtr &conversation)
{
    if (!conversation)
        return {};
    auto it = m_entries.find(conversation.data());
    if (it == m_entries.end())
        return {};
    ks::chat::IMessagePtrList result;
    for (CachedMessage &record : *it) {
        // The conversation's current object is preferred and written back into the record; the
        // remembered pointer serves only when the look-up finds nothing.
        ks::chat::IMessagePtr found = conversation->FindMessage(record.sid, record.localId);
        if (!found)
            found = record.message;
        if (!found) {
            m_entries.erase(it);
            return {};
        }
        record.message = found;
        result.append(found);
    }
    return result;
}

} // namespace Models
