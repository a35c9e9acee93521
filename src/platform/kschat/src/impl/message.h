#pragma once

#include "kschat/imessage.h"

#include <QtCore/QPointer>

#include <kschat/kschat_export.h>

namespace ks::chat::impl {

class Message;

/// What a message asks of the conversation that holds it (sending, transfers, marks).
class KSCHAT_EXPORT MessageHost
{
public:
    virtual ~MessageHost() = default;
    virtual bool ResendMessage(Message &message) = 0;
    virtual bool CancelSendMessage(Message &message) = 0;
    virtual void MarkMessageSeen(Message &message) = 0;
    virtual bool RequestMessageReactions(Message &message) = 0;
    virtual bool DownloadAttachment(Message &message, const QString &folder) = 0;
    virtual bool CancelAttachmentDownload(Message &message) = 0;
    virtual bool FetchPreview(Message &message) = 0;
};

/// One message over its JSON as the service sends it. Local state the service does not
/// know (the attachment's local file) is kept in the "local" object of the same JSON so
/// the store keeps it too.
class KSCHAT_EXPORT Message final : public IMessage
{
    Q_OBJECT

public:
    /// The JSON must pass IsValid.
    explicit Message(const QJsonObject &json);

    /// A message JSON needs a known type and a server or local id.
    static bool IsValid(const QJsonObject &json);

    void SetHost(MessageHost *host, QObject *guard);
    /// Merges the service's fields over the current ones; true (and changed) when
    /// anything differs.
    bool Apply(const QJsonObject &update);
    void SetStatus(int status);
    void SetFilePath(const QString &path);
    /// Keeps a client-side value in the "local" object (stored, never sent); no signal.
    void SetLocalValue(const QString &key, const QJsonValue &value);
    void RemoveLocalValue(const QString &key);
    void SetDownloadState(bool downloading, bool failed, qint64 received, qint64 total);
    void SetUploadProgress(qint64 sent, qint64 total);
    void SetPreviewData(const QByteArray &data) { m_preview = data; }
    QByteArray PreviewData() const { return m_preview; }
    /// The key the store and the conversation file the message under.
    QString Key() const;

    SID GetSid() const override { return m_sid; }
    QString GetLocalId() const override { return m_localId; }
    QDateTime GetDateTime() const override;
    qint64 GetTimeMs() const override { return m_timeMs; }
    int GetType() const override { return m_type; }
    int GetStatus() const override { return m_json.value(QStringLiteral("status")).toInt(); }
    bool IsOutgoing() const override { return m_json.value(QStringLiteral("outgoing")).toBool(); }
    QString GetSenderAccount() const override { return Str("sender"); }
    QString GetConversationAccount() const override { return Str("chat"); }
    QString GetNumber() const override { return Str("number"); }
    QString GetText() const override { return Str("text"); }
    QList<MentionPayload> GetMentions() const override;
    QList<TextAttribute> GetTextAttributes() const override;
    QJsonObject GetJson() const override { return m_json; }
    IPayloadPtr GetPayload() const override { return m_payload; }
    IMessagePtr GetReply() const override { return m_reply; }
    IMessagePtr GetEditedMessage() const override { return m_edited; }
    bool IsEdited() const override { return m_json.value(QStringLiteral("edited")).toBool(); }
    QString GetForwardAccount() const override { return Str("forwardFrom"); }
    bool IsForwarded() const override { return !GetForwardAccount().isEmpty(); }
    bool IsDeleted() const override;
    bool IsFromConversation() const override;
    QList<Reaction> GetReactions() const override;
    bool RequestReactionDetails() override;

    bool HasAttachment() const override;
    bool IsImage() const override;
    bool IsVideo() const override;
    bool IsAudio() const override;
    bool IsFileAvailable() const override;
    QString GetFilePath() const override;
    bool IsDownloading() const override { return m_downloading; }
    bool IsDownloadFailed() const override { return m_downloadFailed; }
    qint64 GetDownloadProgress() const override { return m_received; }
    qint64 GetDownloadTotal() const override { return m_total; }
    qint64 GetUploadedBytes() const override { return m_sent; }
    qint64 GetUploadTotal() const override { return m_sendTotal; }
    bool Download(const QString &folder = QString()) override;
    bool CancelDownload() override;

    bool HasPreview() const override;
    bool GetPreview(QByteArray &data) override;

    bool Resend() override;
    bool CancelSend() override;
    void SetSeen() override;

private:
    QString Str(const char *key) const { return m_json.value(QLatin1String(key)).toString(); }
    MessageHost *Host() const { return m_guard ? m_host : nullptr; }
    void Rebuild();

    QJsonObject m_json;
    // Read from the JSON at every rebuild: a message list compares them for every row.
    QString m_sid;
    QString m_localId;
    QDateTime m_time;
    qint64 m_timeMs = 0;
    int m_type = 0;
    IPayloadPtr m_payload;
    QList<MentionPayload> m_mentions; // the chat list looks for the user's in every message
    IMessagePtr m_reply;
    IMessagePtr m_edited;
    MessageHost *m_host = nullptr;
    QPointer<QObject> m_guard;
    QByteArray m_preview;
    bool m_downloading = false;
    bool m_downloadFailed = false;
    qint64 m_received = 0;
    qint64 m_total = 0;
    qint64 m_sent = 0;
    qint64 m_sendTotal = 0;
};

} // namespace ks::chat::impl
