#pragma once

#include <QtCore/QObject>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <array>

class QAbstractItemModel;

namespace Models {

/// The chat a page shows, read from its row in a chat list (found by the "identifier" role,
/// the other values by their role names): the values follow the row's changes and are empty
/// while the list has no row for the account (not listed yet, removed, the list emptied);
/// a row that comes for it fills them again. Every value announces itself through `changed`,
/// emitted only when one of them differs.
class OpenChat : public QObject
{
    Q_OBJECT
    /// The rows to read; the chat list sets its own.
    Q_PROPERTY(QAbstractItemModel *rows READ rows WRITE setRows NOTIFY rowsChanged)
    /// The chat library's account of the chat; empty for none.
    Q_PROPERTY(QString account READ account WRITE setAccount NOTIFY accountChanged)
    /// The list has a row for the account.
    Q_PROPERTY(bool listed READ listed NOTIFY changed)
    Q_PROPERTY(QString topic READ topic NOTIFY changed)
    /// The header's second line (members, the last seen time, "Печатает").
    Q_PROPERTY(QString description READ description NOTIFY changed)
    /// The chat's own description, as its owner wrote it.
    Q_PROPERTY(QString conversationDescription READ conversationDescription NOTIFY changed)
    Q_PROPERTY(QString avatarId READ avatarId NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QString contactId READ contactId NOTIFY changed)
    Q_PROPERTY(QString chatJoinLink READ chatJoinLink NOTIFY changed)
    Q_PROPERTY(QString vcsLink READ vcsLink NOTIFY changed)
    Q_PROPERTY(QString deleteHistoryContactName READ deleteHistoryContactName NOTIFY changed)
    /// Utils.ChatType: private (also when not listed), group, channel, system.
    Q_PROPERTY(int chatType READ chatType NOTIFY changed)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY changed)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY changed)
    Q_PROPERTY(bool isChannel READ isChannel NOTIFY changed)
    Q_PROPERTY(bool isOpenChannel READ isOpenChannel NOTIFY changed)
    Q_PROPERTY(bool isPublic READ isPublic NOTIFY changed)
    Q_PROPERTY(bool isSystem READ isSystem NOTIFY changed)
    Q_PROPERTY(bool typing READ typing NOTIFY changed)
    Q_PROPERTY(bool talking READ talking NOTIFY changed)
    Q_PROPERTY(bool vcsActive READ vcsActive NOTIFY changed)
    /// What the user may do in the chat.
    Q_PROPERTY(bool infoClickable READ infoClickable NOTIFY changed)
    Q_PROPERTY(bool chatAvailable READ chatAvailable NOTIFY changed)
    Q_PROPERTY(bool returnAvailable READ returnAvailable NOTIFY changed)
    Q_PROPERTY(bool deleteAvailable READ deleteAvailable NOTIFY changed)
    Q_PROPERTY(bool editAvailable READ editAvailable NOTIFY changed)
    Q_PROPERTY(bool isJoinAvailable READ isJoinAvailable NOTIFY changed)
    Q_PROPERTY(bool callAvailable READ callAvailable NOTIFY changed)
    Q_PROPERTY(bool videoCallAvailable READ videoCallAvailable NOTIFY changed)
    Q_PROPERTY(bool sharedFilesAndLinksAvailable READ sharedFilesAndLinksAvailable NOTIFY changed)
    /// The numbers of the chat's contact an SMS or a fax may go to.
    Q_PROPERTY(QStringList smsNumbers READ smsNumbers NOTIFY changed)
    Q_PROPERTY(QStringList faxNumbers READ faxNumbers NOTIFY changed)
    /// The unread messages mentioning or answering the user.
    Q_PROPERTY(QStringList unreadMentionsOrReplies READ unreadMentionsOrReplies NOTIFY changed)

public:
    explicit OpenChat(QObject *parent = nullptr);
    ~OpenChat() override;

    QAbstractItemModel *rows() const { return m_rows.data(); }
    void setRows(QAbstractItemModel *rows);
    QString account() const { return m_account; }
    void setAccount(const QString &account);
    bool listed() const { return m_row.isValid(); }

    QString topic() const { return Text(Topic); }
    QString description() const { return Text(Description); }
    QString conversationDescription() const { return Text(ConversationDescription); }
    QString avatarId() const { return Text(AvatarId); }
    QString initials() const { return Text(Initials); }
    QString contactId() const { return Text(ContactId); }
    QString chatJoinLink() const { return Text(ChatJoinLink); }
    QString vcsLink() const { return Text(VcsLink); }
    QString deleteHistoryContactName() const { return Text(DeleteHistoryContactName); }
    int chatType() const { return Number(ChatType); }
    int memberCount() const { return Number(MemberCount); }
    int unreadCount() const { return Number(UnreadCount); }
    bool isChannel() const { return Flag(IsChannel); }
    bool isOpenChannel() const { return Flag(IsOpenChannel); }
    bool isPublic() const { return Flag(IsPublic); }
    bool isSystem() const { return Flag(IsSystem); }
    bool typing() const { return Flag(Typing); }
    bool talking() const { return Flag(Talking); }
    bool vcsActive() const { return Flag(VcsActive); }
    bool infoClickable() const { return Flag(InfoClickable); }
    bool chatAvailable() const { return Flag(ChatAvailable); }
    bool returnAvailable() const { return Flag(ReturnAvailable); }
    bool deleteAvailable() const { return Flag(DeleteAvailable); }
    bool editAvailable() const { return Flag(EditAvailable); }
    bool isJoinAvailable() const { return Flag(IsJoinAvailable); }
    bool callAvailable() const { return Flag(CallAvailable); }
    bool videoCallAvailable() const { return Flag(VideoCallAvailable); }
    bool sharedFilesAndLinksAvailable() const { return Flag(SharedFilesAndLinksAvailable); }
    QStringList smsNumbers() const { return List(SmsNumbers); }
    QStringList faxNumbers() const { return List(FaxNumbers); }
    QStringList unreadMentionsOrReplies() const { return List(UnreadMentionsOrReplies); }

signals:
    void rowsChanged();
    void accountChanged();
    void changed();

private:
    // The values kept, in the order of the role names read for them.
    enum Field {
        Topic,
        Description,
        ConversationDescription,
        AvatarId,
        Initials,
        ContactId,
        ChatJoinLink,
        VcsLink,
        DeleteHistoryContactName,
        ChatType,
        MemberCount,
        UnreadCount,
        IsChannel,
        IsOpenChannel,
        IsPublic,
        IsSystem,
        Typing,
        Talking,
        VcsActive,
        InfoClickable,
        ChatAvailable,
        ReturnAvailable,
        DeleteAvailable,
        EditAvailable,
        IsJoinAvailable,
        CallAvailable,
        VideoCallAvailable,
        SharedFilesAndLinksAvailable,
        SmsNumbers,
        FaxNumbers,
        UnreadMentionsOrReplies,
        FieldCount
    };

    QString Text(Field field) const { return m_values[field].toString(); }
    int Number(Field field) const { return m_values[field].toInt(); }
    bool Flag(Field field) const { return m_values[field].toBool(); }
    /// A list of texts; a row of a simpler list may give one text for it (empty: none).
    QStringList List(Field field) const;

    /// Looks for the account's row among rows first..last (all when last < 0).
    void Find(int first = 0, int last = -1);
    /// Reads the fields of the given roles again (every field for none) and announces a
    /// difference.
    void Read(const QList<int> &roles = {});
    void OnDataChanged(
        const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles);

    QPointer<QAbstractItemModel> m_rows;
    QString m_account;
    QPersistentModelIndex m_row;
    // Whether the last values read were those of a row.
    bool m_wasListed = false;
    std::array<QVariant, FieldCount> m_values;
};

} // namespace Models
