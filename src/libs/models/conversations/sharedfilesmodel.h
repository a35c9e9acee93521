#pragma once

#include "kschat/previewmessagemodel.h"
#include "models/conversations/baseshareddatamodel.h"

namespace Models {

/// The files, pictures, videos and voice messages sent in a chat, newest first, for its
/// dialog of shared files: a click opens a file (downloading it first) or stops its download.
/// Made by a page, it reads the client from its context, and its engine's picture previews
/// find its pictures.
class SharedFilesModel : public Models::BaseSharedDataModel,
                         public ContextAttached,
                         public ks::chat::IPreviewMessageModel
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    enum Roles {
        IdentifierRole = 256,
        NameRole,
        DateRole,
        FileTypeRole,
        PreviewIdRole,
        WeightRole,
        FileExtensionRole,
        IsDownloadedRole,
        IsDownloadingRole,
        DownloadProgressRole,
        SectionRole,
    };
    Q_ENUM(Roles)

    explicit SharedFilesModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// "media" for a picture or video with a preview, "file" for other files, else empty.
    static QString GetFileType(const ks::chat::IMessagePtr &message);

    // IPreviewMessageModel
    ks::chat::IMessagePtr FindMessage(const QString &sid, const QString &localId) const override
    {
        return FindMessageByIds(sid, localId);
    }

protected:
    void attachContext(ModelContext *context) override;
    void HandleItem(const MessageListItemPtr &item) override;
    QList<QMetaObject::Connection> ConnectConversation(
        ks::chat::IConversation *conversation) override;
    void FollowItem(MessageListItem *item) override;
    ks::chat::IMessagePtrList ReceivedMessages() const override;
    void ApplyFoundMessages(const ks::chat::IMessagePtrList &messages) override;
    void ResetReceived() override;
    void RequestPage(const QString &fromSid) override;
    bool AcceptsMessage(const ks::chat::IMessagePtr &message) const override;
    bool MatchesFilter(const ks::chat::IMessagePtr &message) const override;
    QStringList SearchTypes() const override;
    bool IsLinksSearch() const override { return false; }
    void onMessageUpdated(int row, const ks::chat::IMessagePtr &message) override;

private:
    void onItemDownloadStatusChanged();
};

} // namespace Models
