#pragma once

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>

#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "kschat/textattribute.h"
#include "kschat/types.h"
#include "libks/libks_export.h"

namespace ks::gui::history {

/// The editing of sent messages, one per conversation: an unchanged edit is dropped, an
/// emptied text message becomes a deletion request, anything else goes to the chat library.
class LIBKS_EXPORT MessageEditorExecutor : public QObject
{
    Q_OBJECT

public:
    /// The conversation of a message; null when it has none.
    using ConversationLookup =
        std::function<ks::chat::IConversationPtr(const ks::chat::IMessagePtr &message)>;

    explicit MessageEditorExecutor(ConversationLookup conversationOf, QObject *parent = nullptr);
    ~MessageEditorExecutor() override;

    /// The message being edited in the conversation; null when none is.
    ks::chat::IMessagePtr GetEditedMessage(const ks::chat::IConversationPtr &conversation) const;

signals:
    void editMessage(ks::chat::IMessagePtr message);
    void deleteMessage(ks::chat::IMessagePtr message);

public slots:
    void StartEditMessage();
    void StartEditMessage(ks::chat::IMessagePtr message);
    void StartEditMessage(ks::chat::IMessagePtr message, ks::chat::IConversationPtr conversation);
    void FinishEditMessage(ks::chat::IConversationPtr conversation, QString new_text,
        QList<ks::chat::MentionPayload> mentions, QList<ks::chat::TextAttribute> text_attributes);
    void CancelEditMessage(ks::chat::IConversationPtr conversation);

private:
    ConversationLookup m_conversationOf;
    QHash<ks::chat::IConversation *, ks::chat::IMessagePtr> m_edits;
    ks::chat::IConversationPtr m_conversation;
    ks::chat::IMessagePtr m_message;
};

/// A picture pasted from the clipboard, kept until it is sent: "pic_" and the time, with
/// "(n)" when that name is taken, in a folder of its own that only the user can read. The
/// file and its folder go with the object.
class LIBKS_EXPORT TemporaryImageFile : public QObject
{
    Q_OBJECT

public:
    /// extension without the dot; empty for none.
    explicit TemporaryImageFile(const QString &extension, QObject *parent = nullptr);
    ~TemporaryImageFile() override;

    /// Makes the file (never an existing one) and opens it for reading and writing.
    bool Open();
    void close();
    QString fileName() const;
    QFile &File() { return m_file; }

private:
    QString m_extension;
    std::unique_ptr<QTemporaryDir> m_folder;
    QFile m_file;
};

} // namespace ks::gui::history
