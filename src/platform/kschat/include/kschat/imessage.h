#pragma once

#include "kschat/kschat_export.h"
#include "kschat/records.h"
#include "kschat/types.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>

namespace ks::chat {

/// The longest reaction a message keeps, in UTF-16 code units: what the service takes, room
/// for the longest emoji sequence.
constexpr qsizetype kMaxReactionLength = 16;
/// The most distinct reactions a message keeps (the most used) and the most accounts listed
/// for one of them: a flood from a peer or a server costs no more than this.
constexpr qsizetype kMaxMessageReactions = 64;
constexpr qsizetype kMaxReactionAccounts = 200;

/// A reaction on a message.
struct KSCHAT_EXPORT Reaction
{
    QString emoji;
    int count = 0;
    bool mine = false;
    QStringList accounts; // filled by RequestReactionDetails

    friend bool operator==(const Reaction &a, const Reaction &b)
    {
        return a.emoji == b.emoji && a.count == b.count && a.mine == b.mine &&
            a.accounts == b.accounts;
    }
};

/// One chat message. Types: 0 call, 1 call record, 2 contact, 3 fax, 4 file,
/// 5 geolocation, 6 image, 7 SMS, 8 text, 9 video, 10 voice, 11 poll, 13 deleted,
/// 14 chat event, 17 video call. Status: 0 draft, 1 sending, 2 failed, 3 sent,
/// 4 delivered, 5 seen.
class KSCHAT_EXPORT IMessage : public QObject
{
    Q_OBJECT

public:
    ~IMessage() override = default;

    virtual SID GetSid() const = 0;
    virtual QString GetLocalId() const = 0;
    virtual QDateTime GetDateTime() const = 0;
    /// The same instant in ms since the epoch, 0 when there is none: lists that sort thousands
    /// of chats by it need no date object per row.
    virtual qint64 GetTimeMs() const
    {
        const QDateTime when = GetDateTime();
        return when.isValid() ? when.toMSecsSinceEpoch() : 0;
    }
    virtual int GetType() const = 0;
    virtual int GetStatus() const = 0;
    virtual bool IsOutgoing() const = 0;
    virtual QString GetSenderAccount() const = 0;
    virtual QString GetConversationAccount() const = 0;
    virtual QString GetNumber() const = 0;
    virtual QString GetText() const = 0;
    virtual QList<MentionPayload> GetMentions() const = 0;
    virtual QList<TextAttribute> GetTextAttributes() const = 0;
    virtual QJsonObject GetJson() const = 0;
    /// A shared QObject; cast it to the payload interface of the message's type.
    virtual IPayloadPtr GetPayload() const = 0;
    virtual IMessagePtr GetReply() const = 0;
    virtual IMessagePtr GetEditedMessage() const = 0;
    virtual bool IsEdited() const = 0;
    virtual QString GetForwardAccount() const = 0;
    virtual bool IsForwarded() const = 0;
    virtual bool IsDeleted() const = 0;
    virtual bool IsFromConversation() const = 0;
    virtual QList<Reaction> GetReactions() const = 0;
    virtual bool RequestReactionDetails() = 0;

    // Attachment
    virtual bool HasAttachment() const = 0;
    virtual bool IsImage() const = 0;
    virtual bool IsVideo() const = 0;
    virtual bool IsAudio() const = 0;
    virtual bool IsFileAvailable() const = 0;
    virtual QString GetFilePath() const = 0;
    virtual bool IsDownloading() const = 0;
    virtual bool IsDownloadFailed() const = 0;
    virtual qint64 GetDownloadProgress() const = 0;
    virtual qint64 GetDownloadTotal() const = 0;
    virtual qint64 GetUploadedBytes() const = 0;
    virtual qint64 GetUploadTotal() const = 0;
    /// Saves the attachment into the folder (empty: the session's download folder) under a
    /// name derived from the message id.
    virtual bool Download(const QString &folder = QString()) = 0;
    virtual bool CancelDownload() = 0;

    // Preview of an image or video
    virtual bool HasPreview() const = 0;
    /// Fills data when the preview is at hand (true); otherwise starts fetching it and
    /// exactly one of previewReady and previewFailed follows.
    virtual bool GetPreview(QByteArray &data) = 0;

    // Sending
    virtual bool Resend() = 0;
    virtual bool CancelSend() = 0;
    virtual void SetSeen() = 0;

signals:
    void changed();
    void previewReady();
    void previewFailed(int error, const QString &text);
    void downloadProgress(qint64 received, qint64 total);
    void downloadComplete();
    void downloadFailed(int error, const QString &text);
    void uploadProgress(qint64 sent, qint64 total);
    void fileNameChanged();
    void finished();
    void reactionsDetailsChanged();
};

/// Builds a message from a message JSON object of the service; null when it is not one.
/// The service's data names no local file: any it carries is dropped.
KSCHAT_EXPORT IMessagePtr CreateMessageFromJson(const QJsonObject &json);
/// The same for a message JSON object this client wrote itself (its own record of a
/// message), which keeps the local file the client saved. Never for the service's data.
KSCHAT_EXPORT IMessagePtr CreateOwnMessageFromJson(const QJsonObject &json);

} // namespace ks::chat
