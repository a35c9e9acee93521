#pragma once

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTimer>

#include <memory>
#include <optional>

#include "libks/gui/history/utils/searchmatching.h"
#include "models/base/abstractcontainerdatamodel.h"
#include "models/base/modelcontext.h"
#include "models/contacts/contacttitlekey.h"
#include "models/contacts/employeelistmodel.h"
#include "models/conversations/chatmodelsources.h"

namespace Models {

class ConversationListModel;
struct ChatContextLink;

/// Where forwarded messages may go: the user's chats (the chat list's model, handed in)
/// followed by the employees of the company.
class ForwardModel : public AbstractContainerDataModel
{
    Q_OBJECT

public:
    enum Role {
        IdentifierRole = Qt::UserRole,
        AvatarIdRole,
        InitialsRole,
        StatusRole,
        NameRole,
        StatusDescriptionRole,
        SectionNameRole,
        NameFilterRole,
        DescriptionFilterRole,
        IsFavoriteRole,
        ChatTypeRole,
    };

    explicit ForwardModel(ChatModelSources sources = {}, QObject *parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;

    /// The chat list's model (not owned); null keeps the children there are.
    void setConversationModel(QAbstractListModel *model);
    QAbstractListModel *conversationModel() const { return m_conversationModel.data(); }
    ConversationListModel *chatList() const;
    EmployeeListModel *employeeModel() const { return m_employeeModel; }
    const ChatModelSources &sources() const { return m_sources; }
    /// Hands the lower-cased text to both children for their highlighting.
    void SetFilter(const QString &filter);

protected:
    int sourceRole(int role, const QAbstractItemModel *child) const override;
    int roleFromSource(int childRole, const QAbstractItemModel *child) const override;
    ContainerItem item(const QAbstractItemModel *child, int childRow) const override;
    QVariant extraData(const QModelIndex &childIndex, int role) const override;

private:
    ChatModelSources m_sources;
    QPointer<QAbstractListModel> m_conversationModel;
    EmployeeListModel *m_employeeModel = nullptr;
};

/// The forwarding dialog's list: chats the user may write to, then employees without such a
/// chat, filtered by the text typed last once typing has paused for half a second. Made by a
/// page, it reads the client from its context.
class ForwardListSortFilterProxyModel : public QSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QAbstractListModel *conversationModel READ conversationModel WRITE
            setConversationModel NOTIFY conversationModelChanged)

public:
    /// Targets read through the client context the page's engine hands over once complete.
    explicit ForwardListSortFilterProxyModel(QObject *parent = nullptr);
    explicit ForwardListSortFilterProxyModel(ChatModelSources sources, QObject *parent = nullptr);

    ForwardModel *forwardModel() const { return m_forwardModel.data(); }
    QAbstractListModel *conversationModel() const;
    void setDebounceInterval(int milliseconds) { m_filterTimer->setInterval(milliseconds); }

    Q_INVOKABLE QModelIndex get(int i) const;
    Q_INVOKABLE void invalidate();
    /// The chat account of row i: the chat's, or the employee's; empty past the end.
    Q_INVOKABLE QString getAccount(int i) const;
    Q_INVOKABLE void setFilter(const QString &filter);

public slots:
    void setConversationModel(QAbstractListModel *conversationModel);

signals:
    void conversationModelChanged(QAbstractListModel *conversationModel);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    void attachContext(ModelContext *context) override;

private slots:
    void ApplyFilter();

private:
    ForwardListSortFilterProxyModel(const std::shared_ptr<ChatContextLink> &link, QObject *parent);

    ks::chat::ISessionPtr Session() const;
    bool ChatNameMatches(int chatRow) const;
    bool ChatAccepted(int chatRow) const;
    /// What filtering and sorting read of a source row, made once per row: a filter or a
    /// sort over tens of thousands of employees must not build texts and collation per call.
    struct PreparedRow
    {
        bool made = false;
        ContainerItem::Kind kind = ContainerItem::None;
        int chatRow = -1;
        ks::addressbook::IContactPtr contact;
        QStringList details; // lower-cased
        std::optional<ContactTitleKey> order;
        int rank = -1; // the contact's place among all employee rows by `order`
    };
    const PreparedRow &Prepared(int sourceRow) const;
    /// Orders every employee row once: a filter's sort then compares ranks, not titles.
    void RankContacts() const;
    void ForgetPreparedRows(const QModelIndex &first, const QModelIndex &last);
    /// Rows whose change cannot be followed: every row is read again when asked.
    void ForgetAllPrepared();
    /// Whether the prepared rows stand for the source's rows one to one.
    bool PreparedInStep() const;
    void ForgetChatRows(int from);
    void KeepPreparedOnInsert(const QModelIndex &parent, int first, int last);
    void KeepPreparedOnRemove(const QModelIndex &parent, int first, int last);
    void KeepPreparedOnMove(const QModelIndex &parent, int first, int last,
        const QModelIndex &destinationParent, int destination);
    /// One-to-one chats by their partner's account, built once per change of the chat list.
    const QHash<QString, int> &PartnerChats() const;

    std::shared_ptr<ChatContextLink> m_link; // made by a page: what its sources read
    QPointer<ForwardModel> m_forwardModel;
    QString m_filter;
    ks::gui::history::SearchWords m_filterWords;
    QPointer<QTimer> m_filterTimer;
    mutable QList<PreparedRow> m_prepared;
    mutable QSet<QChar> m_alphabet;
    mutable bool m_contactsRanked = false;
    // Our own filter resets leave the rows as they were: their prepared data stays.
    bool m_applyingFilter = false;
    mutable QHash<QString, int> m_partnerChats;
    mutable bool m_partnerChatsValid = false;
    QList<QMetaObject::Connection> m_chatListConnections;
};

} // namespace Models
