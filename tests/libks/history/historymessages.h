/*
 * Builds chat messages from JSON field sets and decorates them with fixed transfer figures. Text()
 * and Call() each add one field and pass the set on to Message(), which fills the gaps and calls
 * CreateMessageFromJson(), so a test names only the fields it cares about. TransferringMessage
 * wraps such a message: questions about content go to the wrapped message, while those about a
 * transfer are answered from the Transfer given at construction. RoutedMessage goes one step
 * further and logs the folders passed to Download(). The wrappers themselves start no download or
 * upload.
 */
#pragma once

// Chat messages for the display-function tests, built the way the chat library reads them
// from the service, and a wrapper that adds a transfer in progress.

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

#include "kschat/imessage.h"

namespace historytest {

// JSON numbers are doubles here; epoch milliseconds such as 1700000000000 lie far below 2^53, so
// the conversion loses nothing.
inline double Ms(const QDateTime &time)
{
    return double(time.toMSecsSinceEpoch());
}

/// A message of the type with the fields given; sid and time are filled in.
inline ks::chat::IMessagePtr Message(int type, QJsonObject fields = {})
{
    // A message given only a localId stays without a sid, so a test can build one that has no
    // server id; the default applies only when both are absent.
    if (!fields.contains(QStringLiteral("sid")) && !fields.contains(QStringLiteral("localId")))
        fields.insert(QStringLiteral("sid"), QStringLiteral("100"));
    if (!fields.contains(QStringLiteral("time")))
        fields.insert(QStringLiteral("time"), 1700000000000.0);
    if (!fields.contains(QStringLiteral("status")))
        fields.insert(QStringLiteral("status"), 4);
    // Inserted last and without a check, so the argument wins over any "type" already in fields.
    // The set is a by-value copy, and the caller's object stays as it was.
    fields.insert(QStringLiteral("type"), type);
    return ks::chat::CreateMessageFromJson(fields);
}

inline ks::chat::IMessagePtr Text(const QString &text, QJsonObject fields = {})
{
    // Replaces a "text" that the caller may also have put in fields.
    fields.insert(QStringLiteral("text"), text);
    return Message(8, fields);
}

/// A call message; call holds the call object's fields.
inline ks::chat::IMessagePtr Call(const QJsonObject &call, QJsonObject fields = {})
{
    // The call object is nested under its own key, so its "state" or "start" cannot collide with
    // the message's own "status" or "time".
    fields.insert(QStringLiteral("call"), call);
    return Message(0, fields);
}

/// Forwards to a message and reports a download or upload of its attachment.
class TransferringMessage : public ks::chat::IMessage
{
public:
    // An aggregate, so braces fill it in declaration order; a new member belongs at the end, or
    // positional initialisers shift.
    struct Transfer
    {
        bool downloading = false;
        bool downloadFailed = false;
        qint64 received = 0;
        // Totals start at -1, which no real size can equal, so an unset total differs from one of
        // 0 bytes.
        qint64 total = -1;
        qint64 sent = 0;
        qint64 sendTotal = -1;
    };

    // The message must not be null, as the forwarding getters dereference it unchecked. The
    // figures are copied: changing the caller's Transfer afterwards has no effect on the wrapper.
    TransferringMessage(ks::chat::IMessagePtr inner, Transfer transfer)
        : m_inner(std::move(inner))
        , m_transfer(transfer)
    {
    }

    ks::chat::SID GetSid() const override { return m_inner->GetSid(); }
    QString GetLocalId() const override { return m_inner->GetLocalId(); }
    QDateTime GetDateTime() const override { return m_inner->GetDateTime(); }
    int GetType() const override { return m_inner->GetType(); }
    int GetStatus() const override { return m_inner->GetStatus(); }
    bool IsOutgoing() const override { return m_inner->IsOutgoing(); }
    QString GetSenderAccount() const override { return m_inner->GetSenderAccount(); }
    QString GetConversationAccount() const override { return m_inner->GetConversationAccount(); }
    QString GetNumber() const override { return m_inner->GetNumber(); }
    QString GetText() const override { return m_inner->GetText(); }
    QList<ks::chat::MentionPayload> GetMentions() const override { return m_inner->GetMentions(); }
    QList<ks::chat::TextAttribute> GetTextAttributes() const override
    {
        return m_inner->GetTextAttributes();
    }
    // The JSON and payload are the wrapped message's, so the transfer figures show up only through
    // the getters below.
    QJsonObject GetJson() const override { return m_inner->GetJson(); }
    ks::chat::IPayloadPtr GetPayload() const override { return m_inner->GetPayload(); }
    ks::chat::IMessagePtr GetReply() const override { return m_inner->GetReply(); }
    ks::chat::IMessagePtr GetEditedMessage() const override { return m_inner->GetEditedMessage(); }
    bool IsEdited() const override { return m_inner->IsEdited(); }
    QString GetForwardAccount() const override { return m_inner->GetForwardAccount(); }
    bool IsForwarded() const override { return m_inner->IsForwarded(); }
    bool IsDeleted() const override { return m_inner->IsDeleted(); }
    bool IsFromConversation() const override { return m_inner->IsFromConversation(); }
    QList<ks::chat::Reaction> GetReactions() const override { return m_inner->GetReactions(); }
    // Answers false without asking the wrapped message, as do the other actions that return bool,
    // so a display function under test cannot set anything going.
    bool RequestReactionDetails() override { return false; }
    bool HasAttachment() const override { return m_inner->HasAttachment(); }
    bool IsImage() const override { return m_inner->IsImage(); }
    bool IsVideo() const override { return m_inner->IsVideo(); }
    bool IsAudio() const override { return m_inner->IsAudio(); }
    bool IsFileAvailable() const override { return m_inner->IsFileAvailable(); }
    QString GetFilePath() const override { return m_inner->GetFilePath(); }
    // From here to GetUploadTotal() the answers ignore the wrapped message, even if it has a
    // transfer state of its own.
    bool IsDownloading() const override { return m_transfer.downloading; }
    bool IsDownloadFailed() const override { return m_transfer.downloadFailed; }
    qint64 GetDownloadProgress() const override { return m_transfer.received; }
    qint64 GetDownloadTotal() const override { return m_transfer.total; }
    qint64 GetUploadedBytes() const override { return m_transfer.sent; }
    qint64 GetUploadTotal() const override { return m_transfer.sendTotal; }
    bool Download(const QString &) override { return false; }
    bool CancelDownload() override { return false; }
    // Not forwarded: a wrapped message that has a preview appears without one.
    bool HasPreview() const override { return false; }
    bool GetPreview(QByteArray &) override { return false; }
    bool Resend() override { return false; }
    bool CancelSend() override { return false; }
    void SetSeen() override { }

private:
    ks::chat::IMessagePtr m_inner;
    Transfer m_transfer;
};

/// An attachment or recording that remembers which folders it was asked to go to.
class RoutedMessage : public TransferringMessage
{
public:
    using TransferringMessage::TransferringMessage;

    // Requests in call order, repeats included, so a test can check both the target and the number
    // of calls.
    QStringList folders;
    bool Download(const QString &folder) override
    {
        // Only the request is recorded; IsDownloading() and the progress keep the values of the
        // Transfer, so a successful call does not make the message look busy.
        folders << folder;
        return true;
    }
};

} // namespace historytest
