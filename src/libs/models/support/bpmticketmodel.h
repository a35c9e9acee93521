#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <functional>
#include <utility>

#include "models/base/abstractchatapimodel.h"
#include "models/base/flathashindex.h"
#include "models/base/modelcontext.h"
#include "webapi/apirecords/bpm.h"

namespace ChatApi {
class Event;
}

namespace Models {

/// A listed ticket with its sort key.
struct BpmTicketRow
{
    ChatApi::BpmTicket ticket;
    qint64 when; // effective date in ms since the epoch; the lowest value for none

    /// The rows' order: the latest first.
    static bool LaterFirst(const BpmTicketRow &a, const BpmTicketRow &b) { return a.when > b.when; }
};

/// Each listed ticket's sort key, found by the hash of its identifier (bpmTicketHash). The
/// identifiers stay in the rows, where a hit is confirmed.
using BpmTicketKeyTable = FlatHashIndex<qint64>;
size_t bpmTicketHash(const QString &ticketId);

} // namespace Models

// Strings, dates and a flag only: a new top row slides the others by memmove, not one by one.
Q_DECLARE_TYPEINFO(Models::BpmTicketRow, Q_RELOCATABLE_TYPE);

namespace Models {

/// The user's support tickets, newest first by their latest date, with the unread and open
/// counts and the topic buttons that precede a new ticket. A page's instance with `allowInit`
/// loads; the other instances of the process show what the loading ones receive.
class BpmTicketModel : public Models::AbstractChatApiModel, public ContextAttached
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QStringList buttons READ buttons WRITE setButtons NOTIFY buttonsChanged)
    Q_PROPERTY(QDateTime lastUpdateDate READ lastUpdateDate WRITE setLastUpdateDate NOTIFY
            lastUpdateDateChanged)
    Q_PROPERTY(int unreadCount READ unreadCount WRITE setUnreadCount NOTIFY unreadCountChanged)
    Q_PROPERTY(int openTicketsCount READ openTicketsCount WRITE setOpenTicketsCount NOTIFY
            openTicketsCountChanged)
    Q_PROPERTY(bool allowInit READ allowInit WRITE setAllowInit NOTIFY allowInitChanged)

public:
    enum Role {
        IdentifierRole = Qt::UserRole,
        CategoryRole,
        NumberRole,
        StatusRole,
        StatusIdRole,
        UpdatedAtRole,
        ViewedRole,
    };
    Q_ENUM(Role)

    enum Buttons {
        Services = 0,
        Documents = 1,
        TechSupport = 2,
        Back = 3,
    };
    Q_ENUM(Buttons)

    static const QString ClosedStatus;
    static const QString CancelledStatus;

    /// How a row shows its date.
    using DateText = std::function<QString(const QDateTime &)>;

    explicit BpmTicketModel(QObject *parent = nullptr);
    ~BpmTicketModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    using AbstractDataModel::data;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setDateText(DateText text) { m_dateText = std::move(text); }
    /// A page's list shows its dates as the other lists do, in the application's locale.
    void attachContext(ModelContext *context) override;

    QStringList buttons() const { return m_buttons; }
    void setButtons(const QStringList &buttons);
    QDateTime lastUpdateDate() const { return m_lastUpdateDate; }
    void setLastUpdateDate(const QDateTime &date);
    int unreadCount() const { return m_unreadCount; }
    void setUnreadCount(int count);
    int openTicketsCount() const { return m_openTicketsCount; }
    void setOpenTicketsCount(int count);
    bool allowInit() const { return m_allowInit; }
    void setAllowInit(bool allow);

    Q_INVOKABLE void prepareButtons();
    Q_INVOKABLE void clearButtons();
    Q_INVOKABLE QString getButtonCaption(const QString &id) const;
    Q_INVOKABLE QString getCategory(const QString &id) const;
    Q_INVOKABLE void selectButton(const QString &id);

    /// The row of that ticket, or -1.
    Q_INVOKABLE int indexOf(const QString &ticketId) const;

    /// The latest of the close, update and creation dates that are set; invalid for none.
    static QDateTime effectiveDate(const ChatApi::BpmTicket &ticket);
    static bool isOpen(const ChatApi::BpmTicket &ticket);
    /// The tickets any live instance lists.
    static QSet<QString> listedTickets();

public slots:
    /// Loads what is missing while the client is ready: both dictionaries and the list, or
    /// only the list when its last load failed. The page calls it when it opens.
    void initialize();

signals:
    void buttonsChanged();
    void typeSelected(const QString &type, bool isBack);
    void categorySelected(const QString &categoryId);
    void lastUpdateDateChanged(const QDateTime &date);
    void allowInitChanged();
    void unreadCountChanged();
    void openTicketsCountChanged();

protected:
    void clear() override;

private slots:
    void clearAll();

private:
    using Row = BpmTicketRow;

    void subscribe(ChatApi::Client *client);
    void handleEvent(ChatApi::Event *event);
    /// Puts the ticket where its date belongs, replacing its former row.
    void placeTicket(ChatApi::BpmTicket ticket);
    /// The ids of the group that the service's category dictionary names, in the group's order.
    QStringList namedCategories(const QStringList &group) const;
    /// The row of that ticket listed under that sort key, or -1.
    int rowOf(const QString &ticketId, qint64 when) const;
    void recount();
    /// Adds (+1) or takes away (-1) one ticket's share of the counts.
    void count(const ChatApi::BpmTicket &ticket, int sign);

    // Each applies a reply to this model, then hands it on when this model loads.
    void applyCategories(const ChatApi::BpmDictionary &categories, bool fromLoader);
    void applyStatuses(const ChatApi::BpmDictionary &statuses, bool fromLoader);
    void applyTickets(const QList<ChatApi::BpmTicket> &tickets, bool fromLoader);
    /// The instances a reply of this one reaches besides itself.
    QList<BpmTicketModel *> followers(bool fromLoader) const;

    ChatApi::BpmDictionary m_statuses;
    ChatApi::BpmDictionary m_categories;
    QList<Row> m_rows;
    /// The rows' sort keys in row order: the binary searches read this small list, not rows
    /// whose keys lie a cache line or more apart.
    QList<qint64> m_keys;
    /// Each listed ticket's sort key, so an update finds its row by binary search.
    BpmTicketKeyTable m_whenOf;
    int m_unreadRows = 0;
    int m_openRows = 0;
    QStringList m_buttons;
    QDateTime m_lastUpdateDate;
    bool m_allowInit = false;
    bool m_ticketsLoaded = false;
    bool m_loadingTickets = false;
    quint64 m_generation = 0;
    int m_unreadCount = 0;
    int m_openTicketsCount = 0;
    DateText m_dateText;
};

} // namespace Models
