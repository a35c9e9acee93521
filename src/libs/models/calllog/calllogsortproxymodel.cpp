/*
 * Puts one sorted, filtered face on two call lists and switches the source model between them. The
 * date, text and type setters each edit a copy of the current filter and hand it to setFilter,
 * which picks the main list or starts a search and then announces the change. Row numbers taken
 * and returned here are proxy rows, so look-ups go through mapToSource or mapFromSource before
 * they reach the list. The contact actions turn a message id into a row, the row into an entry,
 * and pass the entry's contact to a callback of the list's environment.
 */
#include "models/calllog/calllogsortproxymodel.h"

#include <QtCore/QRegularExpression>

#include "libks/call/callmessages.h"
#include "models/calllog/callloglistmodel.h"

namespace Models {

namespace {

/// A Russian phone number typed with separators, as the history's search finds it: the
/// separators go, and the leading 7 or 8 of eleven digits is dropped.
QString CallLogProxyNormaliseRuNumber(const QString &text)
{
    // For example "8 (900) 000-00-00" becomes "89000000000" and then "9000000000". Text in which
    // no such number is found comes back as typed, so a name keeps its spaces and hyphens.
    static const QRegularExpression separators(QStringLiteral("[\\s()+-]"));
    static const QRegularExpression ruNumber(QStringLiteral("[78]\\d{10}"));
    QString copy = text;
    copy.remove(separators);
    if (!ruNumber.match(copy).hasMatch())
        return text;
    return copy.mid(1);
}

const QString CallLogProxyDateFormat = QStringLiteral("dd.MM.yyyy");

} // namespace

CallLogSortProxyModel::CallLogSortProxyModel(QObject *parent)
    : PlayableOrDownloadableModel(parent)
{
    // Descending order together with lessThan, which compares call times, puts the newest call in
    // row 0 and keeps it there as rows arrive.
    setDynamicSortFilter(true);
    sort(0, Qt::DescendingOrder);
}

CallLogSortProxyModel::~CallLogSortProxyModel() = default;

// Null while no source model is set. The search model derives from CallLogListModel too, so this
// one cast serves both sources, and callers have to test the result.
CallLogListModel *CallLogSortProxyModel::listModel() const
{
    return qobject_cast<CallLogListModel *>(sourceModel());
}

void CallLogSortProxyModel::setFilter(const ks::chat::CallsFilter &filter)
{
    // The list in use already answers this filter, so neither a search nor a signal is needed.
    // Before the first source is set there is no list, and even an empty filter goes on to install
    // the main one.
    if (auto *list = listModel(); list && filter == list->GetFilter())
        return;
    // Sent while m_filter still holds the old value, so a listener can read the state that is
    // about to go.
    emit aboutFilterChange();
    m_filter = filter;
    const QString normalised = CallLogProxyNormaliseRuNumber(m_filter.searchString());
    if (normalised != m_filter.searchString())
        m_filter.setSearchString(normalised);
    auto *search = qobject_cast<CallLogListModel *>(m_callLogSearchModel.data());
    if (m_filter.isEmpty() && m_callLogModel) {
        if (sourceModel() != m_callLogModel)
            setSourceModel(m_callLogModel);
    } else if (search) {
        // The search list gets the filter before it becomes the source, so the proxy doesn't
        // attach to it with the previous filter still in place.
        search->StartSearch(m_filter);
        if (sourceModel() != search)
            setSourceModel(search);
        invalidate();
    }
    emit filterChanged();
}

void CallLogSortProxyModel::setSearchString(const QString &text)
{
    ks::chat::CallsFilter copy = m_filter;
    copy.setSearchString(text.trimmed());
    setFilter(copy);
}

void CallLogSortProxyModel::setFilterType(int type)
{
    ks::chat::CallsFilter copy = m_filter;
    copy.setType(type);
    setFilter(copy);
}

bool CallLogSortProxyModel::isDateRangeSet() const
{
    // One valid end is enough: a range open at the start still counts as set.
    return m_filter.from().isValid() || m_filter.to().isValid();
}

void CallLogSortProxyModel::ApplyDateRange(const QDateTime &from, const QDateTime &to)
{
    ks::chat::CallsFilter copy = m_filter;
    copy.setFrom(from);
    copy.setTo(to);
    setFilter(copy);
}

void CallLogSortProxyModel::setDateFilter(DateFilter type)
{
    m_dateFilter = type;
    const QDateTime now = QDateTime::currentDateTime();
    // Periods count whole calendar days and include today. Week on the 15th starts at 00:00 on the
    // 9th, which makes seven days; Month goes back 30 days, so on the 31st it starts on the 1st.
    const QDateTime startOfToday = now.date().startOfDay();
    switch (type) {
    case Today:
        ApplyDateRange(startOfToday, now);
        break;
    case Week:
        ApplyDateRange(startOfToday.addDays(-6), now);
        break;
    case Month:
        ApplyDateRange(startOfToday.addDays(-30), now);
        break;
    // Unknown and DateRange land here: no lower bound, and the present moment as the upper one.
    default:
        ApplyDateRange(QDateTime(), now);
        break;
    }
}

void CallLogSortProxyModel::setDateFilterRange(const QDate &from, const QDate &to)
{
    m_dateFilter = DateRange;
    // The end is the last millisecond of the day, so calls made during the "to" day are inside the
    // range.
    ApplyDateRange(QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(23, 59, 59, 999)));
}

QString CallLogSortProxyModel::getDateRangeString() const
{
    const QString from = m_filter.from().toString(CallLogProxyDateFormat);
    if (m_dateFilter == Today)
        return from;
    // An end that isn't set formats as an empty string, leaving just the separator and the other
    // date.
    return from + QStringLiteral(" - ") + m_filter.to().toString(CallLogProxyDateFormat);
}

void CallLogSortProxyModel::clearDateFilter()
{
    ApplyDateRange(QDateTime(), QDateTime());
}

int CallLogSortProxyModel::getRow(const QString &id) const
{
    auto *list = listModel();
    if (!list)
        return -1;
    const int sourceRow = list->rowOfId(id);
    if (sourceRow < 0)
        return -1;
    // A source row that filterAcceptsRow hides maps to an invalid index, whose row is -1, the same
    // answer as for an unknown id.
    return mapFromSource(list->index(sourceRow)).row();
}

QString CallLogSortProxyModel::getIdByIndex(int index) const
{
    auto *list = listModel();
    if (!list || index < 0 || index >= rowCount())
        return {};
    // The parameter hides the method of the same name, hence this->index.
    const auto item = list->itemAt(mapToSource(this->index(index, 0)).row());
    return item ? ks::gui::history::GetMessageId(item->GetMessage()) : QString();
}

void CallLogSortProxyModel::refreshModel()
{
    if (auto *list = listModel())
        list->refreshModel();
}

void CallLogSortProxyModel::makeFirstCall()
{
    if (auto *list = listModel())
        emit list->goToCall();
}

int CallLogSortProxyModel::currentSelectedIndex() const
{
    auto *list = listModel();
    return list ? getRow(list->currentSelectedId()) : -1;
}

void CallLogSortProxyModel::setCurrentSelectedIndex(int index)
{
    // A row outside the list gives an empty id, and that is what the list then receives as its
    // selection.
    if (auto *list = listModel())
        list->setCurrentSelectedId(getIdByIndex(index));
}

QSharedPointer<CallLogItem> CallLogSortProxyModel::ItemAt(int row) const
{
    auto *list = listModel();
    if (!list || row < 0 || row >= rowCount())
        return {};
    return list->itemAt(mapToSource(index(row, 0)).row());
}

void CallLogSortProxyModel::confirmRemoveCall(const QString &callId)
{
    auto *list = listModel();
    if (!list)
        return;
    const auto &environment = *list->environment();
    // An environment without this callback counts as available. The check comes first, so an
    // unavailable service shows the error and nothing is removed.
    if (environment.serviceAvailable && !environment.serviceAvailable()) {
        environment.ShowError(tr("Сервис временно недоступен"));
        return;
    }
    // Looks the entry up by source row, so the proxy's filtering and order play no part.
    const auto item = list->itemAt(list->rowOfId(callId));
    if (item && item->GetMessage() && environment.removeCall)
        environment.removeCall(item->GetMessage());
}

void CallLogSortProxyModel::showContact(const QString &callId)
{
    const auto item = ItemAt(getRow(callId));
    // An unknown id gives row -1 and so a null item. ItemAt returns an item just when listModel()
    // is set, which is why the list isn't tested again here or in the methods below.
    if (item && listModel()->environment()->showContact)
        listModel()->environment()->showContact(item->GetContactContext());
}

void CallLogSortProxyModel::editContact(const QString &callId)
{
    const auto item = ItemAt(getRow(callId));
    if (item && listModel()->environment()->editContact)
        listModel()->environment()->editContact(item->GetContact());
}

void CallLogSortProxyModel::removeContact(const QString &callId, bool removeHistory)
{
    const auto item = ItemAt(getRow(callId));
    if (item && listModel()->environment()->removeContact)
        listModel()->environment()->removeContact(item->GetContact(), removeHistory);
}

void CallLogSortProxyModel::addContact(const QString &callId)
{
    const auto item = ItemAt(getRow(callId));
    if (item && listModel()->environment()->addContact)
        listModel()->environment()->addContact(item->GetContactContext());
}

void CallLogSortProxyModel::changeContactFavorite(const QString &callId, bool on)
{
    const auto item = ItemAt(getRow(callId));
    if (item && item->GetContact())
        item->GetContact()->SetFavorite(on);
}

IPlayablePtr CallLogSortProxyModel::GetPlayable(int row) const
{
    return ItemAt(row);
}

IDownloadablePtr CallLogSortProxyModel::GetDownloadable(int row) const
{
    return ItemAt(row);
}

bool CallLogSortProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The filter's text, type and dates aren't checked here; matching them is left to the search
    // list. This hides entries that lack a message or a contact context.
    auto *list = listModel();
    if (!list || sourceParent.isValid())
        return false;
    const auto item = list->itemAt(sourceRow);
    return item && item->GetMessage() && item->GetContactContext();
}

bool CallLogSortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (!left.isValid() || !right.isValid())
        return false;
    auto *list = listModel();
    if (!list)
        return false;
    // Straight from the entries' cached moments: the role path would box and convert every
    // date-time of a 20,000-row sort.
    const CallLogItem *leftItem = list->rawItemAt(left.row());
    const CallLogItem *rightItem = list->rawItemAt(right.row());
    qint64 a = 0;
    qint64 b = 0;
    const bool leftValid = leftItem && leftItem->sortTime(a);
    const bool rightValid = rightItem && rightItem->sortTime(b);
    // An entry without a time counts as less than one with a time, so the descending sort puts it
    // last. Two without a time are equal, which keeps the order consistent for the sort.
    if (!leftValid || !rightValid)
        return !leftValid && rightValid;
    return a < b;
}

} // namespace Models
