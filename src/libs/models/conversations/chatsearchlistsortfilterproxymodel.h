#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTimer>

#include <unordered_map>

#include "libks/gui/history/utils/searchmatching.h"
#include "models/contacts/contacttitlekey.h"
#include "models/conversations/chatsearchmodel.h"

namespace Models {

/// What the chat tab's search shows: the four sections in their order, each filtered and
/// sorted, for the text typed last once typing has paused for half a second.
class ChatSearchListSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *conversationModel READ conversationModel WRITE
            setConversationModel NOTIFY conversationModelChanged)
    Q_PROPERTY(QString filter READ filter NOTIFY filterChanged)

public:
    explicit ChatSearchListSortFilterProxyModel(ChatModelSources sources = {},
        ConversationSearchModel::Search publicSearch = {}, QObject *parent = nullptr);

    ChatSearchModel *searchModel() const { return m_searchModel.data(); }
    QAbstractItemModel *conversationModel() const;
    QString filter() const { return m_filter; }
    void setDebounceInterval(int milliseconds) { m_debounce->setInterval(milliseconds); }

    Q_INVOKABLE QModelIndex get(int i) const;
    Q_INVOKABLE void invalidate() { QSortFilterProxyModel::invalidate(); }
    Q_INVOKABLE void setFilter(const QString &filter);
    /// The public chat's record as the service sent it; empty for any other row.
    Q_INVOKABLE QJsonObject getJson(int i) const;

public slots:
    void setConversationModel(QAbstractItemModel *conversationModel);

signals:
    void conversationModelChanged(QAbstractItemModel *conversationModel);
    void filterChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private slots:
    void ApplyFilter();

private:
    ks::chat::ISessionPtr session() const;
    ks::chat::IConversationPtr chatOf(const QString &account) const;
    /// A chat the list shows: SMS, one-to-one or multi-user, and not a public chat the
    /// user only looks at.
    bool isListedChat(const ks::chat::IConversationPtr &conversation) const;
    bool chatNameMatches(const ks::chat::IConversationPtr &conversation) const;
    bool contactMatches(const ks::addressbook::IContactPtr &contact) const;
    /// The contact's title key, made once per search: sorting compares each found person many
    /// times, and the language's order is costly to apply to the titles each time.
    const ContactTitleKey &contactKey(const ks::addressbook::IContactPtr &contact) const;

    QPointer<ChatSearchModel> m_searchModel;
    QString m_filter;
    // m_filter's words with their other keyboard layouts, made once per search, not per row.
    ks::gui::history::SearchWords m_filterWords;
    // By contact; an entry whose title or id no longer match is made again. Node-based: a key
    // handed out stays in place while the next one is added.
    mutable std::unordered_map<const ks::addressbook::IContact *, ContactTitleKey> m_contactKeys;
    mutable QSet<QChar> m_alphabet;
    QPointer<QTimer> m_debounce;
};

} // namespace Models
