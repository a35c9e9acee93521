#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QTimer>
#include <QtCore/QVarLengthArray>

#include <memory>
#include <optional>
#include <vector>

#include "libks/gui/history/utils/searchmatching.h"
#include "models/base/modelcontext.h"
#include "models/contacts/contacttitlekey.h"
#include "models/conversations/chatsearchmodel.h"

namespace Models {

struct ChatContextLink;

/// What the chat tab's search shows: the four sections in their order, each filtered and
/// sorted, for the text typed last once typing has paused for half a second. Made by a page,
/// it reads the client from its context.
class ChatSearchListSortFilterProxyModel : public QSortFilterProxyModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QAbstractItemModel *conversationModel READ conversationModel WRITE
            setConversationModel NOTIFY conversationModelChanged)
    Q_PROPERTY(QString filter READ filter NOTIFY filterChanged)

public:
    /// A search through the client context the page's engine hands over once complete.
    explicit ChatSearchListSortFilterProxyModel(QObject *parent = nullptr);
    explicit ChatSearchListSortFilterProxyModel(ChatModelSources sources,
        ConversationSearchModel::Search publicSearch = {}, QObject *parent = nullptr);

    ChatSearchModel *searchModel() const { return m_searchModel.data(); }
    QAbstractItemModel *conversationModel() const;
    QString filter() const { return m_filter; }
    void setDebounceInterval(int milliseconds) { m_debounce->setInterval(milliseconds); }

    Q_INVOKABLE QModelIndex get(int i) const;
    Q_INVOKABLE void invalidate();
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
    void attachContext(ModelContext *context) override;

private slots:
    void ApplyFilter();

private:
    ChatSearchListSortFilterProxyModel(
        const std::shared_ptr<ChatContextLink> &link, QObject *parent);

    ks::chat::ISessionPtr session() const;
    ks::chat::IConversationPtr chatOf(const QString &account) const;
    /// A chat the list shows: SMS, one-to-one or multi-user, and not a public chat the
    /// user only looks at.
    bool isListedChat(const ks::chat::IConversationPtr &conversation) const;
    bool chatNameMatches(const ks::chat::IConversationPtr &conversation) const;

    /// What sorting reads of a chat, public chat or message row, made when the row is first
    /// compared: the sort must not fetch each row per comparison.
    struct PreparedRow
    {
        ContainerItem::Kind kind = ContainerItem::None;
        ks::chat::IConversationPtr chat; // a chat row's chat
        ks::chat::IMessagePtr message; // a public chat's last message, or a found message
    };
    /// Null for a row outside the source.
    PreparedRow *prepared(int sourceRow) const;
    void forgetPreparedRows(const QModelIndex &first, const QModelIndex &last);
    void forgetAllPreparedRows();

    /// What filtering and sorting read of a person, kept until the person or the book
    /// changes: each search reads tens of thousands of people, a keystroke must not make
    /// their texts and name keys again.
    struct Person
    {
        bool made = false;
        bool searchable = false; // a personal contact or an employee
        ks::addressbook::IContactPtr contact;
        // The details, lower-cased, one after the other in one text: most people are passed
        // over on the masks kept here, and the rest read one block.
        QString details;
        QVarLengthArray<int, 8> ends; // where each detail ends in `details`
        QVarLengthArray<quint64, 8> masks; // of each detail
        std::optional<ContactTitleKey> order;
        quint64 checkedIn = 0; // the search that last read the name behind `order`
    };
    /// The person of the people's section row; null outside it.
    Person *person(int contactRow) const;
    bool personMatches(const Person &person) const;
    bool peopleLessThan(int left, int right) const;
    /// The people's section row of a source row, or -1 for any other row.
    int contactRowOf(int sourceRow) const;
    void forgetPeople();

    std::shared_ptr<ChatContextLink> m_link; // made by a page: what its sources read
    QPointer<ChatSearchModel> m_searchModel;
    QString m_filter;
    // m_filter's words with their other keyboard layouts, made once per search, not per row.
    ks::gui::history::SearchWords m_filterWords;
    QPointer<QTimer> m_debounce;
    // By source row; only rows the sort compared are made, most found rows are never compared.
    mutable std::vector<std::unique_ptr<PreparedRow>> m_prepared;
    // By row of the people's section.
    mutable std::vector<Person> m_people;
    // The alphabet and language the people's name keys were made for.
    mutable QSet<QChar> m_alphabet;
    mutable QString m_language;
    // Where the people's section lies among the source rows; -1: to be read again.
    mutable int m_contactFirst = -1;
    mutable int m_contactCount = 0;
    // Counts the resets: the first sort of each reads found people's names again.
    quint64 m_search = 1;
};

} // namespace Models
