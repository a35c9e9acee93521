/*
 * Lists support tickets with the latest first and drives the menu of categories for a new
 * question. A model that loads the dictionaries and the ticket list passes the answers to the
 * registered models whose allowInit is off, while ticket events reach each subscribed model
 * directly. Three structures must change together: m_rows holds the tickets, m_keys their sort
 * dates in the same order, and m_whenOf leads from an identifier's hash to such a date. The end of
 * a chat session clears all this and raises m_generation, which makes answers still on their way
 * stale.
 */
#include "models/support/bpmticketmodel.h"

#include <QtCore/QLocale>
#include <QtCore/QPointer>

#include <algorithm>
#include <limits>

#include "models/glue/facade.h"
#include "models/utils/datetext.h"
#include "webapi/apiclient/api.h"
#include "webapi/apiclient/client.h"
#include "webapi/apievents/events.h"

namespace Models {

namespace {

// The live models as plain pointers: the constructor adds one and the destructor must take it out,
// since followers and listedTickets use the entries unchecked.
QList<BpmTicketModel *> &bpmRegistry()
{
    static QList<BpmTicketModel *> instances;
    return instances;
}

// The order of the identifiers here is the order of the buttons in selectButton; the same holds
// for the two lists below.
const QStringList &bpmServicesCategories()
{
    static const QStringList ids { QStringLiteral("7929295b-0062-45ee-918c-340ee0ded1af"),
        QStringLiteral("d9ef08a4-8e6a-42f8-a3d1-2dffa662014a"),
        QStringLiteral("e9788ec0-af5a-4a87-aa6a-946c1d40b4f0"),
        QStringLiteral("ad9512d3-e3a6-4acf-a152-3188f5935ed1") };
    return ids;
}

const QStringList &bpmDocumentsCategories()
{
    static const QStringList ids { QStringLiteral("32fb670a-eb2c-403e-99e4-5012e7a8029f"),
        QStringLiteral("97db7185-57c1-4460-9d64-dd24883c24b5"),
        QStringLiteral("d6e6d2a3-d219-4745-8759-68a0effeb257") };
    return ids;
}

const QStringList &bpmTechSupportCategories()
{
    static const QStringList ids { QStringLiteral("86a6b389-bdf1-4ce2-a2fb-c45b86381db9"),
        QStringLiteral("12d82958-377e-4f44-a0c5-143caa89a4a1"),
        QStringLiteral("9540761a-7a94-4508-afe5-65e3fdedd9f3"),
        QStringLiteral("c9ee2262-f955-4729-9f6d-1737ef89b0d7"),
        QStringLiteral("a5cc3888-4173-48b4-af58-b70e56ab1abc"),
        QStringLiteral("83e4fae5-fff2-42fd-9239-38cec9923390"),
        QStringLiteral("2f7e04d6-2034-4751-ac44-fb95bfa08155"),
        QStringLiteral("91671071-3084-47b3-841b-cb3e62fc307a") };
    return ids;
}

bool isKnownBpmCategory(const QString &id)
{
    return bpmServicesCategories().contains(id) || bpmDocumentsCategories().contains(id) ||
        bpmTechSupportCategories().contains(id);
}

// A ticket without a valid date gets the smallest key and so sinks to the end of the descending
// list.
qint64 bpmSortKey(const QDateTime &date)
{
    return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

} // namespace

const QString BpmTicketModel::ClosedStatus = QStringLiteral("3e7f420c-f46b-1410-fc9a-0050ba5d6c38");
const QString BpmTicketModel::CancelledStatus =
    QStringLiteral("6e5f4218-f46b-1410-fe9a-0050ba5d6c38");

void BpmTicketModel::attachContext(ModelContext *context)
{
    if (!context)
        return;
    // The formatter may outlive the page's context, so it holds the context weakly and falls back
    // to the default locale once that is gone.
    const QPointer<ModelContext> held(context);
    m_dateText = [held](const QDateTime &when) {
        return dateTimeText(when, held ? held->locale() : QLocale());
    };
}

BpmTicketModel::BpmTicketModel(QObject *parent)
    : AbstractChatApiModel(parent)
{
    // The list comes whole and applyTickets replaces all rows, so views are not to ask for further
    // pages.
    setCanFetchMore(false);
    bpmRegistry().append(this);
    if (Glue::Facade *facade = Glue::Facade::instance()) {
        connect(facade, &Glue::Facade::chatUnregistered, this, &BpmTicketModel::clearAll);
        connect(facade, &Glue::Facade::chatRegistered, this, &BpmTicketModel::initialize);
        connect(facade, &Glue::Facade::userChanged, this, &BpmTicketModel::initialize);
    }
    connect(this, &AbstractChatApiModel::clientChanged, this, &BpmTicketModel::subscribe);
}

BpmTicketModel::~BpmTicketModel()
{
    bpmRegistry().removeOne(this);
}

int BpmTicketModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant BpmTicketModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChatApi::BpmTicket &ticket = m_rows.at(index.row()).ticket;
    switch (role) {
    case IdentifierRole:
        return ticket.ticketId;
    case CategoryRole: {
        const auto name = m_categories.items.constFind(ticket.categoryId);
        // A category outside the three groups shows the common fallback caption even when the
        // service has a name for it.
        if (isKnownBpmCategory(ticket.categoryId) && name != m_categories.items.constEnd())
            return *name;
        return tr("Прочее");
    }
    case NumberRole:
        return ticket.number;
    case StatusRole:
        return m_statuses.items.value(ticket.status);
    case StatusIdRole:
        return ticket.status;
    case UpdatedAtRole: {
        const QDateTime when = effectiveDate(ticket).toLocalTime();
        if (m_dateText)
            return m_dateText(when);
        return QLocale().toString(when, QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    case ViewedRole:
        return ticket.viewed;
    default:
        return {};
    }
}

QHash<int, QByteArray> BpmTicketModel::roleNames() const
{
    return { { IdentifierRole, "identifier" }, { CategoryRole, "category" },
        { NumberRole, "number" }, { StatusRole, "status" }, { StatusIdRole, "statusId" },
        { UpdatedAtRole, "updatedAt" }, { ViewedRole, "viewed" } };
}

// The closing date wins over the update date, and that over the creation date. A ticket closed on
// the 5th and updated on the 7th therefore sorts and shows under the 5th. The result is invalid
// when none of the three is set.
QDateTime BpmTicketModel::effectiveDate(const ChatApi::BpmTicket &ticket)
{
    if (ticket.closeDate.isValid())
        return ticket.closeDate;
    if (ticket.updatedDate.isValid())
        return ticket.updatedDate;
    return ticket.createdDate;
}

// Anything but the two final statuses counts as open, an empty or unknown status included.
bool BpmTicketModel::isOpen(const ChatApi::BpmTicket &ticket)
{
    return ticket.status != ClosedStatus && ticket.status != CancelledStatus;
}

// Models often hold the same tickets, because a loader shares its list; the set keeps each
// identifier once.
QSet<QString> BpmTicketModel::listedTickets()
{
    QSet<QString> ids;
    for (const BpmTicketModel *model : std::as_const(bpmRegistry())) {
        for (const Row &row : model->m_rows)
            ids.insert(row.ticket.ticketId);
    }
    return ids;
}

void BpmTicketModel::setButtons(const QStringList &buttons)
{
    if (m_buttons == buttons)
        return;
    m_buttons = buttons;
    emit buttonsChanged();
}

void BpmTicketModel::setLastUpdateDate(const QDateTime &date)
{
    // Validity is compared too, so that a step between no date and a real one counts as a change
    // whatever == makes of an invalid date.
    if (m_lastUpdateDate == date && m_lastUpdateDate.isValid() == date.isValid())
        return;
    m_lastUpdateDate = date;
    emit lastUpdateDateChanged(date);
}

void BpmTicketModel::setUnreadCount(int count)
{
    if (m_unreadCount == count)
        return;
    m_unreadCount = count;
    emit unreadCountChanged();
}

void BpmTicketModel::setOpenTicketsCount(int count)
{
    if (m_openTicketsCount == count)
        return;
    m_openTicketsCount = count;
    emit openTicketsCountChanged();
}

// Only stores the choice and loads nothing. It has to be set before the client arrives for
// subscribe to start a load; followers reads it on each relay.
void BpmTicketModel::setAllowInit(bool allow)
{
    if (m_allowInit == allow)
        return;
    m_allowInit = allow;
    emit allowInitChanged();
}

void BpmTicketModel::prepareButtons()
{
    setButtons({ QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2") });
}

void BpmTicketModel::clearButtons()
{
    setButtons({});
}

QString BpmTicketModel::getButtonCaption(const QString &id) const
{
    bool isNumber = false;
    // Menu entries are small numbers and categories are identifiers with hyphens, which toInt
    // refuses; selectButton tells them apart in the same way.
    const int number = id.toInt(&isNumber);
    QString caption;
    if (isNumber) {
        switch (number) {
        case Services:
            caption = tr("Управление услугами");
            break;
        case Documents:
            caption = tr("Документы и оплата");
            break;
        case TechSupport:
            caption = tr("Техническая поддержка");
            break;
        case Back:
            caption = tr("⬅️ Назад");
            break;
        default:
            break;
        }
    } else {
        caption = getCategory(id);
    }
    // The page shows captions as rich text; a name from the service is not markup.
    return caption.toHtmlEscaped();
}

// Removes every full stop, not just a last one. An identifier missing from the dictionary gives an
// empty text, by which namedCategories leaves it out.
QString BpmTicketModel::getCategory(const QString &id) const
{
    return m_categories.items.value(id).remove(QLatin1Char('.'));
}

QStringList BpmTicketModel::namedCategories(const QStringList &group) const
{
    // A category the service does not name would be a button without a caption.
    QStringList named;
    for (const QString &id : group) {
        if (!getCategory(id).trimmed().isEmpty())
            named.append(id);
    }
    return named;
}

void BpmTicketModel::selectButton(const QString &id)
{
    bool isNumber = false;
    const int number = id.toInt(&isNumber);
    if (!isNumber) {
        // The menu is emptied first, so a handler of categorySelected already finds no buttons.
        clearButtons();
        emit categorySelected(id);
        return;
    }
    switch (number) {
    case Services:
        setButtons(namedCategories(bpmServicesCategories()) + QStringList { QStringLiteral("3") });
        emit typeSelected(getButtonCaption(id), false);
        break;
    case Documents:
        setButtons(namedCategories(bpmDocumentsCategories()) + QStringList { QStringLiteral("3") });
        emit typeSelected(getButtonCaption(id), false);
        break;
    case TechSupport:
        setButtons(
            namedCategories(bpmTechSupportCategories()) + QStringList { QStringLiteral("3") });
        emit typeSelected(getButtonCaption(id), false);
        break;
    case Back:
        // Here the choice is told before the buttons change; the groups above swap the buttons
        // first.
        emit typeSelected(getButtonCaption(id), true);
        prepareButtons();
        break;
    default:
        emit typeSelected(getButtonCaption(id), false);
        break;
    }
}

size_t bpmTicketHash(const QString &ticketId)
{
    // Seeded per process: the identifiers come from the server.
    return qHash(ticketId, QHashSeed::globalSeed());
}

// Gives the ticket's row, or -1. The table yields a date for the hash, and rowOf then compares the
// full identifier, so two identifiers with the same hash are not mixed up.
int BpmTicketModel::indexOf(const QString &ticketId) const
{
    int row = -1;
    m_whenOf.find(bpmTicketHash(ticketId), [&](qint64 when) {
        row = rowOf(ticketId, when);
        return row >= 0;
    });
    return row;
}

int BpmTicketModel::rowOf(const QString &ticketId, qint64 when) const
{
    // The keys descend, hence std::greater. With keys 50, 40, 40, 30 and a date of 40 the search
    // begins at row 1, tries rows 1 and 2 and stops at 30. It relies on m_keys matching m_rows
    // index by index.
    const auto first = std::lower_bound(m_keys.cbegin(), m_keys.cend(), when, std::greater<>());
    for (auto it = first; it != m_keys.cend() && *it == when; ++it) {
        const int row = int(it - m_keys.cbegin());
        if (m_rows.at(row).ticket.ticketId == ticketId)
            return row;
    }
    return -1;
}

void BpmTicketModel::initialize()
{
    ChatApi::Client *current = client();
    if (!current || !current->isReady() || !current->api())
        return;
    const bool dictionariesLoaded = !m_statuses.items.isEmpty() || !m_categories.items.isEmpty();
    // A failed list load is sent again even when the dictionaries arrived.
    if (dictionariesLoaded && (m_ticketsLoaded || m_loadingTickets))
        return;
    QPointer<BpmTicketModel> self(this);
    // Answers to requests sent before the model was last cleared are stale.
    const quint64 generation = m_generation;
    // The pointer is tested before the generation is read, as the model may be gone when an answer
    // comes.
    const auto isCurrent = [self, generation] { return self && self->m_generation == generation; };
    ChatApi::Api *api = current->api();
    if (!dictionariesLoaded) {
        api->getTicketCategories().then(
            [self, isCurrent](const ChatApi::Payload<ChatApi::BpmDictionary> &r) {
                if (isCurrent())
                    self->applyCategories(r.data, false);
            });
        api->getTicketStatuses().then(
            [self, isCurrent](const ChatApi::Payload<ChatApi::BpmDictionary> &r) {
                if (isCurrent())
                    self->applyStatuses(r.data, false);
            });
    }
    // With a list request still out, this point is reached only while both dictionaries are empty;
    // the list is not asked for twice.
    if (m_loadingTickets)
        return;
    m_loadingTickets = true;
    setBusy(true);
    api->getTickets(0)
        .then([self, isCurrent](const ChatApi::Payload<QList<ChatApi::BpmTicket>> &reply) {
            if (!isCurrent())
                return;
            // Done before the rows are told, so that a handler of the reset may load again.
            self->m_loadingTickets = false;
            self->setBusy(false);
            self->applyTickets(reply.data, false);
        })
        .finally([self, isCurrent] {
            if (!isCurrent())
                return;
            self->m_loadingTickets = false;
            self->setBusy(false);
        });
}

// An answer that was itself passed on gets no followers, which ends the relay after one step. The
// model leaves itself out because facade signals can make it load even with its own allowInit off.
QList<BpmTicketModel *> BpmTicketModel::followers(bool fromLoader) const
{
    QList<BpmTicketModel *> out;
    if (fromLoader)
        return out;
    for (BpmTicketModel *model : std::as_const(bpmRegistry())) {
        if (model != this && !model->allowInit())
            out.append(model);
    }
    return out;
}

void BpmTicketModel::applyCategories(const ChatApi::BpmDictionary &categories, bool fromLoader)
{
    // The names are read when the rows are next read; the view is not told.
    m_categories = categories;
    for (BpmTicketModel *model : followers(fromLoader))
        model->applyCategories(categories, true);
}

void BpmTicketModel::applyStatuses(const ChatApi::BpmDictionary &statuses, bool fromLoader)
{
    m_statuses = statuses;
    // Only the status text comes from this dictionary, so one role is refreshed. An empty list has
    // no first or last index to name.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1), { StatusRole });
    for (BpmTicketModel *model : followers(fromLoader))
        model->applyStatuses(statuses, true);
}

// Replaces the whole list inside one reset, then gives the same tickets to the followers, each of
// which builds its own rows, keys and counts.
void BpmTicketModel::applyTickets(const QList<ChatApi::BpmTicket> &tickets, bool fromLoader)
{
    beginResetModel();
    m_rows.clear();
    m_whenOf.clear();
    m_whenOf.reserve(tickets.size());
    m_rows.reserve(tickets.size());
    for (const ChatApi::BpmTicket &ticket : tickets) {
        // The key stored in the table must equal the one in the row, or rowOf would search the
        // wrong dates and miss the ticket.
        const qint64 when = bpmSortKey(effectiveDate(ticket));
        m_whenOf.insert(bpmTicketHash(ticket.ticketId), when);
        m_rows.append({ ticket, when });
    }
    std::sort(m_rows.begin(), m_rows.end(), &Row::LaterFirst);
    // Filled only after the sort, so that key i belongs to row i.
    m_keys.clear();
    m_keys.reserve(m_rows.size());
    for (const Row &row : std::as_const(m_rows))
        m_keys.append(row.when);
    m_ticketsLoaded = true;
    if (!m_rows.isEmpty())
        setLastUpdateDate(effectiveDate(m_rows.first().ticket));
    recount();
    endResetModel();
    for (BpmTicketModel *model : followers(fromLoader))
        model->applyTickets(tickets, true);
}

void BpmTicketModel::recount()
{
    m_unreadRows = 0;
    m_openRows = 0;
    for (const Row &row : std::as_const(m_rows))
        count(row.ticket, 1);
    setUnreadCount(m_unreadRows);
    setOpenTicketsCount(m_openRows);
}

// Adds a ticket to the counts with sign 1 and takes it out with -1. An unread open ticket moves
// both counts, a viewed closed one neither.
void BpmTicketModel::count(const ChatApi::BpmTicket &ticket, int sign)
{
    m_unreadRows += ticket.viewed ? 0 : sign;
    m_openRows += isOpen(ticket) ? sign : 0;
}

void BpmTicketModel::subscribe(ChatApi::Client *client)
{
    if (!client)
        return;
    // Every model with a client subscribes for itself, so handleEvent has no need to pass tickets
    // to the followers.
    client->subscribe(this, { ChatApi::BpmTicketUpdated::Code },
        [this](ChatApi::Event *event) { handleEvent(event); });
    if (!m_allowInit)
        return;
    if (client->isReady())
        initialize();
    else
        connect(client, &ChatApi::Client::readyChanged, this, &BpmTicketModel::initialize,
            Qt::UniqueConnection);
}

void BpmTicketModel::handleEvent(ChatApi::Event *event)
{
    if (event->type() != ChatApi::BpmTicketUpdated::Code)
        return;
    const ChatApi::BpmExtendedTicket &full =
        static_cast<ChatApi::BpmTicketUpdated *>(event)->ticket();
    // The list's fields only: the comments and parties stay with the event.
    ChatApi::BpmTicket ticket = full;
    // The latest comment can move the update date forward, never back: with an update at 10:00 and
    // comments at 9:50 and 10:05 it becomes 10:05. A valid closing date still decides the ticket's
    // place.
    for (const ChatApi::BpmMessage &comment : full.comments) {
        if (comment.createdDate.isValid() &&
            (!ticket.updatedDate.isValid() || comment.createdDate > ticket.updatedDate))
            ticket.updatedDate = comment.createdDate;
    }
    placeTicket(std::move(ticket));
}

void BpmTicketModel::placeTicket(ChatApi::BpmTicket ticket)
{
    const QDateTime when = effectiveDate(ticket);
    // An event only moves this date forward; one about an older ticket leaves it alone.
    if (when.isValid() && (!m_lastUpdateDate.isValid() || when > m_lastUpdateDate))
        setLastUpdateDate(when);
    // One look-up of the identifier finds the former row and keeps the new key.
    const size_t hash = bpmTicketHash(ticket.ticketId);
    int former = -1;
    BpmTicketKeyTable::Slot *known = m_whenOf.find(hash, [&](qint64 listed) {
        former = rowOf(ticket.ticketId, listed);
        return former >= 0;
    });
    Q_ASSERT(m_keys.size() == m_rows.size());
    if (known) {
        beginRemoveRows({}, former, former);
        // The old version leaves the counts before its row goes, as its viewed flag and status may
        // differ from the new ones.
        count(m_rows.at(former).ticket, -1);
        m_rows.removeAt(former);
        m_keys.removeAt(former);
        endRemoveRows();
    }
    Row row { std::move(ticket), bpmSortKey(when) };
    // The slot found above is still good, since nothing has been inserted into the table in
    // between; writing to it avoids a second entry for the ticket.
    if (known)
        known->value = row.when;
    else
        m_whenOf.insert(hash, row.when);
    // After every row of a later or equal date: a ticket of the same date goes below them.
    const auto at = std::upper_bound(m_keys.cbegin(), m_keys.cend(), row.when, std::greater<>());
    const int place = int(at - m_keys.cbegin());
    beginInsertRows({}, place, place);
    m_keys.insert(place, row.when);
    m_rows.insert(place, std::move(row));
    endInsertRows();
    // Counted by the change alone: a recount per update would read the whole list.
    count(m_rows.at(place).ticket, 1);
    // Told only after the old version is out and the new one in: an unread ticket that stays
    // unread goes from 3 to 2 and back to 3, and no signal is sent.
    setUnreadCount(m_unreadRows);
    setOpenTicketsCount(m_openRows);
}

// Drops the data without telling views or count listeners; clearAll puts the reset around it and
// publishes the zero counts.
void BpmTicketModel::clear()
{
    m_rows.clear();
    m_keys.clear();
    m_whenOf.clear();
    m_unreadRows = 0;
    m_openRows = 0;
    m_statuses = {};
    m_categories = {};
    m_ticketsLoaded = false;
}

void BpmTicketModel::clearAll()
{
    // A load under way belongs to the session that ended: its answer is dropped and the
    // next sign-in loads anew.
    ++m_generation;
    m_loadingTickets = false;
    // A stale answer returns before its own setBusy(false), so the busy state has to end here.
    setBusy(false);
    beginResetModel();
    clear();
    setUnreadCount(0);
    setOpenTicketsCount(0);
    endResetModel();
    clearButtons();
}

} // namespace Models
