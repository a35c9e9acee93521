#pragma once

#include "models/messages/messagelistmodel.h"

namespace Models {

/// The messages pinned in one conversation, for the strip above its messages and the pinned
/// page: the rows follow the conversation's pinned list as the chat library keeps it. The
/// strip addresses messages from the oldest: index 0 is the oldest pinned message. Made by a
/// page, it reads the chat session of its client context and follows the chat sign-in.
// Qualified base: the QML type registrar resolves only qualified names of a foreign type's base.
class PinnedMessagesModel : public Models::MessageListModel
{
    Q_OBJECT
    /// Message rows only; day rows do not count.
    Q_PROPERTY(int pinnedCount READ messageCount NOTIFY pinnedCountChanged)
    Q_PROPERTY(bool allowPin READ pinningAllowed NOTIFY allowPinChanged)

public:
    explicit PinnedMessagesModel(QObject *parent = nullptr);

    void attachContext(ModelContext *context) override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void SetConversation(
        const ks::chat::IConversationPtr &conversation, const QString &msgId = QString()) override;

    int messageCount() const;
    Q_INVOKABLE QString messageText(int index) const;
    Q_INVOKABLE QString messagePreviewSource(int index) const;
    Q_INVOKABLE QString messagePreviewIconSource(int index) const;
    Q_INVOKABLE QString messageId(int index) const;
    /// Asks the service to unpin the message; the pinned list brings the change back.
    Q_INVOKABLE void unpinMessage(const QString &sid);
    Q_INVOKABLE bool checkSelectionAllowPin() const;

signals:
    void allowPinChanged();
    void pinnedCountChanged();
    void modelWasReset();
    void messageContentChanged();

private:
    void ResetModelToPinnedMessages();
    ks::chat::IMessagePtr MessageAt(int index) const;

    QList<QMetaObject::Connection> m_pinnedConnections;
};

} // namespace Models
