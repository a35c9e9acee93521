#pragma once

#include "models/conversations/baseshareddatamodel.h"

namespace Models {

/// The messages of a chat that carry a web link, newest first, for its dialog of shared
/// links: a click opens the link ("sip:" calls it). Made by a page, it reads the client from
/// its context.
class SharedLinksModel : public Models::BaseSharedDataModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

public:
    enum Roles {
        IdentifierRole = 256,
        NameRole,
        DateRole,
        PreviewIdRole,
        InitialsRole,
        DescriptionRole,
        UriRole,
        SectionRole,
    };
    Q_ENUM(Roles)

    explicit SharedLinksModel(QObject *parent = nullptr);

    void attachContext(ModelContext *context) override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// The link's title, description and address: what the message keeps, else what the row's
    /// preview found; the address falls back to the first link in the text.
    static QString GetLinkName(const ks::chat::IMessagePtr &message, const MessageListItem *item);
    static QString GetLinkDescription(
        const ks::chat::IMessagePtr &message, const MessageListItem *item);
    static QUrl GetLinkUrl(const ks::chat::IMessagePtr &message, const MessageListItem *item);

protected:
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
    QStringList SearchTypes() const override { return { QStringLiteral("text") }; }
    bool IsLinksSearch() const override { return true; }
    void onMessageUpdated(int row, const ks::chat::IMessagePtr &message) override;

private:
    void OnItemLinkPreviewChanged();
};

} // namespace Models
