#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>

#include "kschat/types.h"
#include "models/base/modelcontext.h"
#include "models/conversations/kcclistmodel.h"

namespace Models {

/// The inquiries tab's list: it makes and owns its KCCListModel, shows one sub-list
/// ("Входящие" while showMyChats is false, "В работе" while true), pinned inquiries first and
/// then the newest first, counts the unread messages of both sub-lists and carries the tab's
/// actions (take over, mute, jump to a period, reading positions). Made by a page, it takes
/// the client from its context once complete and follows the chat sign-in.
class KCCListSortFilterProxyModel : public QSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Models::KCCListModel *sourceModel READ model CONSTANT)
    Q_PROPERTY(bool showMyChats READ showMyChats WRITE setShowMyChats NOTIFY showMyChatsChanged)
    Q_PROPERTY(int unreadMy READ unreadMy NOTIFY unreadMyChanged)
    Q_PROPERTY(int unreadPending READ unreadPending NOTIFY unreadPendingChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit KCCListSortFilterProxyModel(QObject *parent = nullptr);
    ~KCCListSortFilterProxyModel() override;

    KCCListModel *model() const { return m_model.data(); }
    /// Hands the list the client; the environment's conversations manager is the
    /// inquiries tab's (a TreatmentWidgetManager).
    void setEnvironment(ChatListEnvironmentPtr environment);

    bool showMyChats() const { return m_showMyChats; }
    void setShowMyChats(bool on);
    /// Unread messages of the inquiries in work, and of the incoming ones, whatever is shown.
    int unreadMy() const;
    int unreadPending() const;
    int count() const { return rowCount(); }

    Q_INVOKABLE QModelIndex get(int i) const { return index(i, 0); }
    using QSortFilterProxyModel::data;
    /// The role named roleName; a name the model lacks reads "topic".
    Q_INVOKABLE QVariant data(const QModelIndex &index, const QByteArray &roleName) const;
    Q_INVOKABLE void setCurrentConversation(const QString &account);
    Q_INVOKABLE void takeover(const QString &account);
    Q_INVOKABLE void setScrollPosition(const QString &account, const QString &id, double position);
    Q_INVOKABLE double getScrollShift(const QString &account) const;
    Q_INVOKABLE QString getScrollMessageId(const QString &account) const;
    /// This proxy's row of the inquiry; -1 when it does not show it.
    Q_INVOKABLE int getConversationIndex(const QString &account) const;
    Q_INVOKABLE void setMutedConversation(const QString &account, bool on);
    Q_INVOKABLE void showOldMessages(const QString &account, int period);

    ks::chat::IConversationPtrList GetConversations() const;
    /// The item of a proxy row; null out of range.
    ConversationListItemPtr ItemAt(int row) const;

signals:
    void goToDate(QString account, QDateTime date);
    void initialized();
    void showMyChatsChanged();
    void unreadMyChanged();
    void unreadPendingChanged();
    void countChanged();

public slots:
    /// Forgets every reading position (the chat login ended).
    void ClearScrollPositions() { m_scrollPositions.clear(); }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    void attachContext(ModelContext *context) override;

private:
    struct ScrollPosition
    {
        QString messageId;
        double shift = 0.0;
    };

    ks::chat::IConversationPtr ConversationOf(const QString &account) const;

    QPointer<KCCListModel> m_model;
    QHash<QString, ScrollPosition> m_scrollPositions;
    bool m_showMyChats = false;
};

} // namespace Models
