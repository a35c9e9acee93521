/*
 * Keeps the message rows of one open mailing list and feeds them from three sides: history pages
 * added at the bottom, the answer to a send, and the service's created and changed events. Rows
 * run from newest to oldest, so the last row's sid is the cursor for the next page. The same
 * message can arrive by more than one way, which is why rows are looked up by account and sid
 * before one is added. Answers come back later, so their handlers check that the model still
 * exists and that its open list is the one they belong to.
 */
#include "models/smslists/smsmessagemodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QPointer>

#include <algorithm>

#include "models/glue/facade.h"
#include "models/smslists/smslisthelpers.h"
#include "webapi/apiclient/api.h"
#include "webapi/apiclient/client.h"
#include "webapi/apievents/events.h"

namespace Models {

SmsMessageModel::SmsMessageModel(QObject *parent)
    : AbstractChatApiModel(parent)
{
    // One record travels from here through the page to the delivery results.
    qRegisterMetaType<ChatApi::SmsListMessage>("SmsMessage");
    // With no list open there is nothing to page; setAccount allows fetching once it gets a
    // non-empty account.
    setCanFetchMore(false);
    connect(this, &AbstractChatApiModel::clientChanged, this, &SmsMessageModel::subscribe);
}

SmsMessageModel::~SmsMessageModel() = default;

int SmsMessageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SmsMessageModel::data(const QModelIndex &index, int role) const
{
    // Turns away foreign, stale or nested indexes, since at() below needs a row inside m_rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChatApi::SmsListMessage &message = m_rows.at(index.row());
    switch (role) {
    case TextRole:
        return message.text();
    case IdentifierRole:
        return message.sid();
    case ListIdentifierRole:
        return message.account();
    case SentCountRole:
        return message.sentCount();
    case DeliveredCountRole:
        return message.deliveredCount();
    case TotalCountRole:
        return message.totalCount();
    case FailedCountRole:
        return message.failedCount();
    case CreatedAtRole:
        return message.sendTime().toLocalTime();
    // The day is taken after the change to local time: a message sent on 4 March at 22:30 UTC
    // belongs to 5 March, 01:30, for a reader at UTC+3. DateRole and TimeRole would contradict
    // each other if only one of them were converted.
    case DateRole:
        return QLocale().toString(
            message.sendTime().toLocalTime().date(), QStringLiteral("dd MMMM"));
    case TimeRole:
        return message.sendTime().toLocalTime().toString(QStringLiteral("hh:mm"));
    case StateRole:
        return int(message.state());
    case MessageRole:
        return QVariant::fromValue(message);
    default:
        return {};
    }
}

QHash<int, QByteArray> SmsMessageModel::roleNames() const
{
    return { { TextRole, "text" }, { IdentifierRole, "identifier" },
        { ListIdentifierRole, "listIdentifier" }, { SentCountRole, "sentCount" },
        { DeliveredCountRole, "deliveredCount" }, { TotalCountRole, "totalCount" },
        { FailedCountRole, "failedCount" }, { CreatedAtRole, "createdAt" }, { DateRole, "date" },
        { TimeRole, "time" }, { StateRole, "state" }, { MessageRole, "message" } };
}

// Switches the model to another list, or to none with an empty account. Rows and account change
// inside one reset, so views never see the rows of one list under the account of another.
void SmsMessageModel::setAccount(const QString &account)
{
    if (account == m_account)
        return;
    beginResetModel();
    m_rows.clear();
    m_account = account;
    setCanFetchMore(!account.isEmpty());
    // A page still awaited for the former list no longer clears the busy flag, because its
    // handlers compare accounts. Without this line fetchMore would refuse the new list's first
    // page.
    setBusy(false);
    endResetModel();
    emit accountChanged(account);
}

// With the account emptied, a history page still on its way no longer matches and is dropped.
void SmsMessageModel::clear()
{
    m_rows.clear();
    m_account.clear();
    setCanFetchMore(false);
}

void SmsMessageModel::fetchMore(const QModelIndex &parent)
{
    // One page at a time: a second caller would get the same page twice.
    if (parent.isValid() || m_account.isEmpty() || !hasApi() || busy())
        return;
    // The last row's sid is the cursor; an empty one would ask for the newest page again, as if
    // there were no rows.
    if (!m_rows.isEmpty() && m_rows.last().sid().isEmpty())
        return;
    setBusy(true);
    QPointer<SmsMessageModel> self(this);
    // Copied now, because m_account may name another list by the time the answer arrives.
    const QString account = m_account;
    const QString before = m_rows.isEmpty() ? QString() : m_rows.last().sid();
    api()
        ->getSmsListHistory(account, PageSize, before)
        .then([self, account](const ChatApi::Payload<ChatApi::SmsListMessages> &reply) {
            if (self && self->m_account == account)
                self->appendPage(reply.data.messages);
        })
        .finally([self, account] {
            if (self && self->m_account == account)
                self->setBusy(false);
        });
}

// Scans from the top and gives the first row with both ids, or -1. The event handlers rely on the
// account being compared too: a change in another list finds no row here.
int SmsMessageModel::rowOf(const QString &account, const QString &sid) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).account() == account && m_rows.at(row).sid() == sid)
            return row;
    }
    return -1;
}

// Merges one history page below the rows already held. Messages already known are refreshed where
// they stand, and the rest go in as one block at the end.
void SmsMessageModel::appendPage(QList<ChatApi::SmsListMessage> page)
{
    if (page.isEmpty())
        return;
    // A full page suggests that older messages remain: 50 messages leave fetching on, 49 end it.
    const bool full = page.size() == PageSize;
    // The rows run newest first, so the page is turned round; its last message then leads the
    // block and its first becomes the cursor for the next page.
    std::reverse(page.begin(), page.end());
    QList<ChatApi::SmsListMessage> added;
    for (const ChatApi::SmsListMessage &message : std::as_const(page)) {
        const int row = rowOf(message.account(), message.sid());
        if (row < 0) {
            added.append(message);
            continue;
        }
        m_rows[row] = message;
        emit dataChanged(index(row), index(row));
    }
    if (!added.isEmpty()) {
        const int first = int(m_rows.size());
        // The last row given to beginInsertRows is inclusive: with 50 rows held and 20 new ones,
        // the block covers 50 to 69.
        beginInsertRows({}, first, first + int(added.size()) - 1);
        m_rows.append(added);
        endInsertRows();
    }
    setCanFetchMore(full && !m_rows.isEmpty() && !m_rows.last().sid().isEmpty());
}

void SmsMessageModel::sendSmsMessage(const QString &text)
{
    if (!m_account.isEmpty())
        sendSmsMessage(m_account, text);
}

// The row appears only after the service has given the message a sid, so a failed send leaves no
// row behind, just the notice.
void SmsMessageModel::sendSmsMessage(const QString &account, const QString &text)
{
    // A blank text would cost the subscriber an SMS to every recipient for nothing.
    if (!hasApi() || account.isEmpty() || text.trimmed().isEmpty())
        return;
    QPointer<SmsMessageModel> self(this);
    api()
        ->sendSms(account, text, smsLocalId())
        .then([self, account, text](const ChatApi::Payload<ChatApi::AccountSid> &reply) {
            // The user may have opened another list meanwhile, and the message must not show up
            // there.
            if (!self || self->m_account != reply.data.account)
                return;
            // The created event can overtake this answer and add the row first. In the opposite
            // order messageCreated finds the row made below and replaces it.
            if (self->rowOf(account, reply.data.sid) >= 0)
                return;
            // Stamped with the local clock, but in UTC, as data() converts send times to local
            // time for display.
            self->insertOnTop(ChatApi::SmsListMessage(
                reply.data.sid, account, text, QDateTime::currentDateTimeUtc()));
        })
        .fail([] {
            Glue::Facade::showErrorNotice(
                QCoreApplication::translate("SmsMessageModel", "Не получилось отправить сообщение"),
                QString());
        });
}

void SmsMessageModel::insertOnTop(const ChatApi::SmsListMessage &message)
{
    beginInsertRows({}, 0, 0);
    m_rows.prepend(message);
    endInsertRows();
}

void SmsMessageModel::subscribe(ChatApi::Client *client)
{
    if (!client)
        return;
    client->subscribe(this, { ChatApi::SmsMessageCreated::Code, ChatApi::SmsMessageChanged::Code },
        [this](ChatApi::Event *event) { handleEvent(event); });
}

// The type code is checked before each cast, since static_cast itself checks nothing. A change
// event carries only counters, so the rest of the record is left as it was.
void SmsMessageModel::handleEvent(ChatApi::Event *event)
{
    if (event->type() == ChatApi::SmsMessageCreated::Code) {
        messageCreated(static_cast<ChatApi::SmsMessageCreated *>(event)->message());
        return;
    }
    if (event->type() != ChatApi::SmsMessageChanged::Code)
        return;
    const auto *changed = static_cast<ChatApi::SmsMessageChanged *>(event);
    const int row = rowOf(changed->account(), changed->sid());
    if (row < 0)
        return;
    ChatApi::SmsListMessage &message = m_rows[row];
    message.setSentCount(changed->sentCount());
    message.setDeliveredCount(changed->deliveredCount());
    message.setTotalCount(changed->totalCount());
    message.setFailedCount(changed->failedCount());
    emit dataChanged(index(row), index(row));
}

// Adds a message announced by the service to the open list, or puts the full record in place of a
// row that already has its sid.
void SmsMessageModel::messageCreated(const ChatApi::SmsListMessage &message)
{
    if (message.account() != m_account)
        return;
    bool matches = false;
    for (const ChatApi::SmsListMessage &row : std::as_const(m_rows)) {
        // An empty local id must not count as a match, or two unrelated messages without one would
        // be taken for the same.
        matches = row.account() == message.account() &&
            (row.sid() == message.sid() ||
                (!message.localId().isEmpty() && row.localId() == message.localId()));
        if (matches)
            break;
    }
    if (!matches) {
        insertOnTop(message);
        return;
    }
    const int row = rowOf(message.account(), message.sid());
    if (row < 0)
        return;
    m_rows[row] = message;
    emit dataChanged(index(row), index(row));
}

} // namespace Models
