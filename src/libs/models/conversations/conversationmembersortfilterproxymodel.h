#pragma once

#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringList>

#include <memory>

#include "models/base/modelcontext.h"
#include "models/contacts/contacttitlekey.h"
#include "models/conversations/conversationmemberlistmodel.h"

namespace Models {

struct ChatContextLink;

/// The sorted, filtered members of one chat with the chat's member settings and the
/// administration actions on them: the user first, then owners and admins, then the others,
/// each group by name. Administration the user's role does not allow is refused here, as the
/// service would refuse it. Made by a page, it reads the client from its context.
class ConversationMemberSortFilterProxyModel : public QSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(
        QString conversation READ conversation WRITE setConversation NOTIFY conversationChanged)
    Q_PROPERTY(int memberCount READ memberCount NOTIFY conversationChanged)
    Q_PROPERTY(int adminCount READ adminCount NOTIFY conversationChanged)
    Q_PROPERTY(bool isChannel READ isChannel NOTIFY conversationChanged)
    Q_PROPERTY(bool isGroup READ isGroup NOTIFY conversationChanged)
    Q_PROPERTY(bool isOpenChannel READ isOpenChannel NOTIFY conversationChanged)
    Q_PROPERTY(bool isMuted READ isMuted WRITE setMuted NOTIFY conversationChanged)
    Q_PROPERTY(QStringList contactIds READ getContactIds NOTIFY conversationChanged)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY memberRolesChanged)
    Q_PROPERTY(bool canAddMembers READ canAddMembers NOTIFY memberRolesChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(QStringList excludeAccounts READ excludeAccounts WRITE setExcludeAccounts NOTIFY
            excludeAccountsChanged)
    Q_PROPERTY(bool showPreviousHistory READ showPreviousHistory WRITE setShowPreviousHistory NOTIFY
            conversationChanged)
    Q_PROPERTY(
        bool isMutedMentionsAndReplies READ isMutedMentionsAndReplies NOTIFY conversationChanged)

public:
    /// Members read through the client context the page's engine hands over once complete.
    explicit ConversationMemberSortFilterProxyModel(QObject *parent = nullptr);
    explicit ConversationMemberSortFilterProxyModel(
        ChatModelSources sources, QObject *parent = nullptr);

    ConversationMemberListModel *memberModel() const { return m_model.data(); }

    QString conversation() const;
    int memberCount() const;
    int adminCount() const { return int(roles().size()); }
    bool isChannel() const;
    bool isGroup() const;
    bool isOpenChannel() const;
    bool isMuted() const;
    bool isAdmin() const;
    /// A group, or a channel that is open for invitations or administered by the user.
    bool canAddMembers() const;
    QString filter() const { return m_filter; }
    QStringList excludeAccounts() const { return m_excludeAccounts; }
    bool showPreviousHistory() const;
    bool isMutedMentionsAndReplies() const;

    Q_INVOKABLE void setShowProfile(bool on);
    Q_INVOKABLE void setExcludeAccounts(const QStringList &accounts);
    Q_INVOKABLE void setConversation(const QString &account);
    Q_INVOKABLE void makeCall(const QString &contactId);
    Q_INVOKABLE void delegateAdmin(const QString &account, bool admin);
    Q_INVOKABLE void removeMember(const QString &account);
    Q_INVOKABLE void addMembers(const QStringList &contactIds);
    Q_INVOKABLE QStringList getContactIds() const;
    Q_INVOKABLE void setMuteExtended(bool all, bool mentionsAndReplies);
    Q_INVOKABLE void createVcsLink();

public slots:
    void setMuted(bool on);
    void setFilter(const QString &filter);
    void setShowPreviousHistory(bool show);

signals:
    void conversationChanged();
    void memberRolesChanged();
    void filterChanged(const QString &filter);
    void excludeAccountsChanged(const QStringList &accounts);
    /// The service refused a member action, or the user's role does not allow it.
    void memberActionFailed(const QString &text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    void attachContext(ModelContext *context) override;

private slots:
    void OnConversationChanged();

private:
    ConversationMemberSortFilterProxyModel(
        const std::shared_ptr<ChatContextLink> &link, QObject *parent);

    ks::chat::IConversationPtr chat() const;
    QString currentAccount() const;
    void refuse();
    /// The chat's owners and admins by account, as the member rows read them.
    const QHash<QString, QString> &roles() const { return m_model->roles(); }
    /// Each member row's place in the order, so sorting compares names once per pair of the
    /// one sort here rather than through every proxy comparison.
    const QList<int> &ranks() const;

    std::shared_ptr<ChatContextLink> m_link; // made by a page: what its sources read
    QPointer<ConversationMemberListModel> m_model;
    mutable QList<int> m_ranks; // empty: to be made again
    // Name keys of the people ranked before, by contact: a chat's every change ranks its
    // members again, and mostly the same people under the same names.
    mutable QHash<const ks::addressbook::IContact *, ContactTitleKey> m_nameKeys;
    mutable QSet<QChar> m_nameKeysAlphabet; // the language's letters the keys were made for
    bool m_showProfile = true;
    QStringList m_excludeAccounts;
    QString m_filter;
};

} // namespace Models
