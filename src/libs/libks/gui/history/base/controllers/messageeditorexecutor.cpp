/*
 * Keeps the message under edit for each conversation and settles what a finished edit becomes; a
 * second class holds a pasted picture in a temporary file. An edit starts through one of the
 * StartEditMessage overloads, which end in the one without arguments, where the edit is stored and
 * announced. FinishEditMessage or CancelEditMessage takes it out again. The table is keyed by the
 * conversation's raw pointer, so callers must pass the same conversation object throughout.
 */
#include "libks/gui/history/base/controllers/messageeditorexecutor.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>

#include "common/logger/logger.h"
#include "kschat/iconversation.h"
#include "kschat/imessage.h"
#include "libks/call/callmessages.h"

KS_LOG_CATEGORY("libks.history");

namespace ks::gui::history {

MessageEditorExecutor::MessageEditorExecutor(ConversationLookup conversationOf, QObject *parent)
    : QObject(parent)
    , m_conversationOf(std::move(conversationOf))
{
}

MessageEditorExecutor::~MessageEditorExecutor() = default;

ks::chat::IMessagePtr MessageEditorExecutor::GetEditedMessage(
    const ks::chat::IConversationPtr &conversation) const
{
    return m_edits.value(conversation.data());
}

void MessageEditorExecutor::StartEditMessage(
    ks::chat::IMessagePtr message, ks::chat::IConversationPtr conversation)
{
    m_message = std::move(message);
    m_conversation = std::move(conversation);
    StartEditMessage();
}

void MessageEditorExecutor::StartEditMessage(ks::chat::IMessagePtr message)
{
    if (!message)
        return;
    m_message = std::move(message);
    m_conversation = m_conversationOf ? m_conversationOf(m_message) : ks::chat::IConversationPtr();
    // Without a conversation the message is dropped too, so the call below does nothing and no
    // half-set pair stays behind for a later call without arguments.
    if (!m_conversation)
        m_message.reset();
    StartEditMessage();
}

void MessageEditorExecutor::StartEditMessage()
{
    if (!m_message || !m_conversation)
        return;
    // A second start in the same conversation replaces the first: there is one entry per
    // conversation.
    m_edits.insert(m_conversation.data(), m_message);
    emit editMessage(m_message);
}

void MessageEditorExecutor::CancelEditMessage(ks::chat::IConversationPtr conversation)
{
    m_edits.remove(conversation.data());
}

void MessageEditorExecutor::FinishEditMessage(ks::chat::IConversationPtr conversation,
    QString new_text, QList<ks::chat::MentionPayload> mentions,
    QList<ks::chat::TextAttribute> text_attributes)
{
    const auto found = m_edits.constFind(conversation.data());
    if (!conversation || found == m_edits.constEnd())
        return;
    const ks::chat::IMessagePtr message = found.value();
    // The edit ends here whatever follows. An unchanged text, a deletion request and a failure on
    // the server all leave the conversation with no message under edit.
    m_edits.remove(conversation.data());
    m_conversation = conversation;
    m_message = message;
    const QString text = new_text.trimmed();

    if (text == GetDisplayText(message) && mentions == GetMentions(message) &&
        text_attributes == GetTextAttributes(message))
        return;
    // Only a plain text message turns into a deletion. Any other kind may lose its text and still
    // goes to EditMessage with an empty one.
    if (text.isEmpty() && IsTextMessage(message)) {
        emit deleteMessage(message);
        return;
    }
    // Each answer belongs to the edit it was sent with, whatever was edited since.
    auto *source = conversation.data();
    // The handles exist only after connect returns, yet the lambdas need them, so both share
    // holders that are filled afterwards. The first answer cuts both connections; otherwise they
    // would pile up on the conversation with every edit.
    auto finished = std::make_shared<QMetaObject::Connection>();
    auto failed = std::make_shared<QMetaObject::Connection>();
    const auto drop = [finished, failed] {
        QObject::disconnect(*finished);
        QObject::disconnect(*failed);
    };
    *finished =
        connect(source, &ks::chat::IConversation::editMessageFinished, this, [drop, message, text] {
            drop();
            LOG_DEBUG() << "Message edited SID: " << GetSid(message) << " text length "
                        << text.size();
        });
    *failed = connect(source, &ks::chat::IConversation::editMessageFailed, this,
        [drop, message](int, const QString &) {
            drop();
            LOG_WARN() << "Message editing failed on server "
                       << " SID: " << GetSid(message) << " LOCALID " << GetLocalId(message);
        });
    // Sent after both connections are made, so an answer that comes during the call itself is
    // still heard.
    conversation->EditMessage(message, text, mentions, text_attributes);
}

TemporaryImageFile::TemporaryImageFile(const QString &extension, QObject *parent)
    : QObject(parent)
    , m_extension(extension)
{
}

TemporaryImageFile::~TemporaryImageFile()
{
    // Closed before removal, since some platforms refuse to delete an open file. The folder goes
    // afterwards, with its QTemporaryDir.
    m_file.close();
    if (!m_file.fileName().isEmpty())
        m_file.remove();
}

bool TemporaryImageFile::Open()
{
    // The folder is made on the first call and reused by later ones.
    if (!m_folder) {
        // Unpredictable and readable by the user only (QTemporaryDir makes it 0700).
        m_folder = std::make_unique<QTemporaryDir>(
            QDir::tempPath() + QStringLiteral("/ks-pictures-XXXXXX"));
        if (!m_folder->isValid())
            return false;
    }
    const QString base = m_folder->path() + QStringLiteral("/pic_") +
        QDateTime::currentDateTime().toString(QStringLiteral("yy-MM-dd_HH-mm-ss"));
    const QString suffix = m_extension.isEmpty() ? QString() : QStringLiteral(".") + m_extension;
    // Two pictures within one second get the same base, so with "png" the names tried are
    // base.png, base(1).png and so on up to base(999).png.
    for (int n = 0; n < 1000; ++n) {
        const QString name = n == 0 ? base + suffix : base + QStringLiteral("(%1)").arg(n) + suffix;
        m_file.setFileName(name);
        // NewOnly: made here and now, never a file someone put in the way.
        if (m_file.open(QIODevice::ReadWrite | QIODevice::NewOnly))
            return true;
        // The open failed though the name is free, so the cause is something else, such as a full
        // disk or missing rights, and another number would not help.
        if (!QFile::exists(name))
            return false;
    }
    return false;
}

void TemporaryImageFile::close()
{
    m_file.close();
}

QString TemporaryImageFile::fileName() const
{
    return m_file.fileName();
}

} // namespace ks::gui::history
