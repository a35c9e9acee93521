#pragma once

#include "impl/conversationactions.h"

namespace ks::chat::impl {

class AvatarUpload;

/// One conversation of the session: its state and actions (the classes below) and its
/// attachments: uploads, downloads, previews, shared files and links.
class Conversation final : public ConversationActions
{
    Q_OBJECT

public:
    Conversation(ConversationList *list, const QJsonObject &json);

    bool SendFiles(const QList<QUrl> &files, const FileMessageMetadata &metadata) override;
    IMessagePtr SendVoice(const QString &path, int durationMs) override;
    IMessagePtr SendFax(
        const QString &path, const QString &number, const QDateTime &sendTime) override;

    /// Uploads the chat's picture and commits it; false when the file is refused or an
    /// upload is already running. The result arrives as avatarChanged/avatarUploaded.
    bool UploadAvatar(const QString &path);
    bool SetAvatar(const QString &path) override { return UploadAvatar(path); }

    IMessagePtrList GetSharedFiles() const override { return m_sharedFiles; }
    IMessagePtrList GetSharedLinks() const override { return m_sharedLinks; }
    void AddFoundShared(const IMessagePtrList &messages, bool links) override;
    void ResetShared(bool links) override;
    bool RequestSharedPage(bool links, const SID &fromSid, int count) override;

    // MessageHost
    bool DownloadAttachment(Message &message, const QString &folder) override;
    bool CancelAttachmentDownload(Message &message) override;
    bool FetchPreview(Message &message) override;

protected:
    bool SendFile(const QString &path, int type, const QJsonObject &extra, const QString &comment,
        const FileMessageMetadata &metadata) override;

private:
    IMessagePtrList m_sharedFiles;
    IMessagePtrList m_sharedLinks;
    bool m_sharedBusy[2] = { false, false };
    QPointer<AvatarUpload> m_avatarUpload;
};

} // namespace ks::chat::impl
