/*
 * Fills the model with messages chosen by the caller: BindWithoutHistory sets the conversation
 * first, then SetMessages builds the rows, which without a conversation stay empty.
 */
#include "models/messages/messagelistmodel.h"

namespace Models {

void MessageListModel::BindWithoutHistory(const ks::chat::IConversationPtr &conversation)
{
    if (conversation == m_conversation)
        return;
    reset();
    m_conversation = conversation;
    emit conversationChanged();
}

void MessageListModel::SetMessages(const ks::chat::IMessagePtrList &messages)
{
    beginResetModel();
    if (m_conversation)
        BuildRowsFromMessages(messages);
    else
        m_items.clear();
    m_indexedRows = -1;
    endResetModel();
    emit countChanged(rowCount());
}

} // namespace Models
