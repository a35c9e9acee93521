#include "models/smslists/smslistmodel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QPointer>

#include <algorithm>
#include <functional>

#include "models/glue/facade.h"
#include "models/smslists/smslisthelpers.h"
#include "models/utils/datesection.h"
#include "webapi/apiclient/api.h"
#include "webapi/apiclient/client.h"
#include "webapi/apievents/events.h"

namespace Models {

SmsListModel::SmsListModel(QObject *parent)
    : AbstractChatApiModel(parent)
{
    connect(this, &AbstractChatApiModel::clientChanged, this, &SmsListModel::subscribe);
}

SmsListModel::~SmsListModel() = default;

int SmsListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QDateTime SmsListModel::updatedAt(int row) const
{
    return m_rows.at(row).list().lastActivity().toLocalTime();
}

QVariant SmsListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChatApi::SmsList &list = m_rows.at(index.row()).list();
    switch (role) {
    case TopicRole:
        return list.topic();
    case IdentifierRole:
        return list.account();
    case LastMessageRole:
        return list.lastMessageText();
    case UpdatedAtRole:
        return updatedAt(index.row());
    case DateRole: {
        const QDateTime when = updatedAt(index.row());
        if (when.date() == QDate::currentDate())
            return tr("Today");
        return QLocale().toString(when.date(), QStringLiteral("dd MMMM"));
    }
    case TimeRole:
        return updatedAt(index.row()).toString(QStringLiteral("hh:mm"));
    case NumberCountRole:
        return list.numbersCount();
    case SectionRole:
        return m_dateSection ? m_dateSection(updatedAt(index.row()))
                             : int(dateSectionOf(updatedAt(index.row())));
    default:
        return {};
    }
}

QHash<int, QByteArray> SmsListModel::roleNames() const
{
    return { { TopicRole, "topic" }, { IdentifierRole, "identifier" },
        { LastMessageRole, "lastMessage" }, { UpdatedAtRole, "updatedAt" }, { DateRole, "date" },
        { TimeRole, "time" }, { NumberCountRole, "numberCount" }, { SectionRole, "section" } };
}

void SmsListModel::fetchMore(const QModelIndex &parent)
{
    // One page at a time: a second caller would get the same page twice.
    if (parent.isValid() || !hasApi() || busy())
        return;
    QPointer<SmsListModel> self(this);
    setBusy(true);
    if (m_cursor == 0)
        m_cursor = QDateTime::currentMSecsSinceEpoch();
    api()
        ->getSmsLists(m_cursor, PageSize, false)
        .then([self](const ChatApi::Payload<ChatApi::SmsLists> &reply) {
            if (self)
                self->appendPage(reply.data.lists);
        })
        .finally([self] {
            if (self)
                self->setBusy(false);
        });
}

void SmsListModel::appendPage(const QList<ChatApi::SmsList> &lists)
{
    if (lists.isEmpty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(lists.size()) - 1);
    for (const ChatApi::SmsList &list : lists) {
        m_rows.append(SmsListEntry(list));
        m_keys.append(--m_bottomKey);
        remember(list.account(), m_bottomKey);
    }
    m_cursor = lists.last().lastActivity().toMSecsSinceEpoch();
    setCanFetchMore(lists.size() == PageSize && m_cursor != 0);
    endInsertRows();
}

int SmsListModel::indexOf(const QString &account) const
{
    const auto found = m_keyOf.constFind(account);
    return found == m_keyOf.constEnd() ? -1 : rowOfKey(*found);
}

int SmsListModel::rowOfKey(qint64 key) const
{
    const auto at = std::lower_bound(m_keys.cbegin(), m_keys.cend(), key, std::greater<qint64>());
    return at != m_keys.cend() && *at == key ? int(at - m_keys.cbegin()) : -1;
}

void SmsListModel::remember(const QString &account, qint64 key)
{
    const auto found = m_keyOf.find(account);
    if (found == m_keyOf.end())
        m_keyOf.insert(account, key);
    else if (*found < key)
        *found = key;
}

void SmsListModel::forget(int row)
{
    const QString account = m_rows.at(row).list().account();
    const auto found = m_keyOf.find(account);
    if (found == m_keyOf.end() || *found != m_keys.at(row))
        return;
    // Two rows of one list are rare (a page overlapping a list made meanwhile): look below.
    for (int below = row + 1; below < m_rows.size(); ++below) {
        if (m_rows.at(below).list().account() == account) {
            *found = m_keys.at(below);
            return;
        }
    }
    m_keyOf.erase(found);
}

void SmsListModel::createList(const QString &topic, const QStringList &phoneNumbers)
{
    createList(topic, phoneNumbers, QString());
}

void SmsListModel::createList(
    const QString &topic, const QStringList &phoneNumbers, const QString &message)
{
    QPointer<SmsListModel> self(this);
    const QString localId = smsLocalId();
    const QString name = !topic.isEmpty()
        ? topic
        : tr("SMS-рассылка %1")
              .arg(QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    const QStringList numbers = smsNormaliseNumbers(phoneNumbers);
    if (numbers.isEmpty() || !hasApi())
        return;
    api()
        ->createSmsList(name, numbers, localId)
        .then([self, name, numbers, message](const ChatApi::Payload<ChatApi::Account> &reply) {
            if (!self)
                return;
            const QString account = reply.data.account;
            if (self->indexOf(account) < 0)
                self->insertOnTop(
                    SmsListEntry(account, name, QDateTime::currentDateTime(), numbers));
            emit self->listCreated(account);
            if (!message.isEmpty())
                emit self->sendMessage(account, message);
        })
        .fail([] {
            Glue::Facade::showErrorNotice(
                QCoreApplication::translate("SmsListModel", "Не получилось создать SMS-рассылку"),
                QString());
        });
}

void SmsListModel::removeList(const QString &account)
{
    if (!hasApi() || account.isEmpty())
        return;
    QPointer<SmsListModel> self(this);
    api()
        ->removeSmsList(account)
        .then([self, account] {
            if (self)
                self->removeRow(account);
        })
        .fail([] {
            // The row stays; the user is told rather than left guessing.
            Glue::Facade::showErrorNotice(
                QCoreApplication::translate("SmsListModel", "Не получилось удалить SMS-рассылку"),
                QString());
        });
}

void SmsListModel::updatePhoneNumbers(const QString &account, const QStringList &phoneNumbers)
{
    const int row = indexOf(account);
    if (row < 0)
        return;
    m_rows[row].list().setNumbers(phoneNumbers);
    emit dataChanged(index(row), index(row), { NumberCountRole });
}

void SmsListModel::clear()
{
    m_rows.clear();
    m_keys.clear();
    m_keyOf.clear();
    m_topKey = 0;
    m_bottomKey = 0;
    m_cursor = 0;
    setCanFetchMore(true);
}

void SmsListModel::subscribe(ChatApi::Client *client)
{
    if (!client)
        return;
    client->subscribe(this,
        { ChatApi::SmsListCreated::Code, ChatApi::SmsListChanged::Code,
            ChatApi::SmsListDeleted::Code, ChatApi::SmsMessageCreated::Code },
        [this](ChatApi::Event *event) { handleEvent(event); });
}

void SmsListModel::handleEvent(ChatApi::Event *event)
{
    switch (event->type()) {
    case ChatApi::SmsListCreated::Code: {
        const ChatApi::SmsList list = static_cast<ChatApi::SmsListCreated *>(event)->smsList();
        // The first row named by the list's account or by the local id it was made with.
        int row = indexOf(list.account());
        const int byLocalId = list.localId().isEmpty() ? -1 : indexOf(list.localId());
        if (byLocalId >= 0 && (row < 0 || byLocalId < row))
            row = byLocalId;
        if (row < 0)
            insertOnTop(SmsListEntry(list));
        else
            replaceRow(row, list);
        break;
    }
    case ChatApi::SmsListChanged::Code: {
        const ChatApi::SmsList list = static_cast<ChatApi::SmsListChanged *>(event)->smsList();
        const int row = indexOf(list.account());
        if (row >= 0)
            replaceRow(row, list);
        break;
    }
    case ChatApi::SmsListDeleted::Code:
        removeRow(static_cast<ChatApi::SmsListDeleted *>(event)->account());
        break;
    case ChatApi::SmsMessageCreated::Code:
        messageCreated(static_cast<ChatApi::SmsMessageCreated *>(event)->message());
        break;
    default:
        break;
    }
}

void SmsListModel::insertOnTop(const SmsListEntry &entry)
{
    beginInsertRows({}, 0, 0);
    m_rows.prepend(entry);
    m_keys.prepend(++m_topKey);
    m_keyOf.insert(entry.list().account(), m_topKey);
    endInsertRows();
}

void SmsListModel::replaceRow(int row, const ChatApi::SmsList &newer)
{
    ChatApi::SmsList kept = newer;
    const ChatApi::SmsListMessage shown = m_rows.at(row).list().lastMessage();
    if (newer.lastMessageText().isEmpty() && !shown.text().isEmpty())
        kept.setLastMessage(shown);
    if (kept.account() != m_rows.at(row).list().account()) {
        forget(row);
        m_rows[row] = SmsListEntry(kept);
        remember(kept.account(), m_keys.at(row));
    } else {
        m_rows[row] = SmsListEntry(kept);
    }
    emit dataChanged(index(row), index(row));
}

void SmsListModel::removeRow(const QString &account)
{
    const int row = indexOf(account);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    forget(row);
    m_rows.removeAt(row);
    m_keys.removeAt(row);
    endRemoveRows();
}

void SmsListModel::messageCreated(const ChatApi::SmsListMessage &message)
{
    const int row = indexOf(message.account());
    if (row < 0)
        return;
    m_rows[row].list().setLastMessage(message);
    emit dataChanged(index(row), index(row));
    if (row == 0)
        return;
    beginMoveRows({}, row, row, {}, 0);
    // Not QList::move: it rotates by swaps, and a swapped entry makes a fresh record each time.
    SmsListEntry moved = m_rows.takeAt(row);
    m_rows.prepend(std::move(moved));
    m_keys.removeAt(row);
    m_keys.prepend(++m_topKey);
    m_keyOf.insert(message.account(), m_topKey);
    endMoveRows();
}

} // namespace Models
