/*
 * Runs a delayed search and shows its results page by page as rows of the call list. StartSearch
 * stores the filter and restarts a timer; when that fires, the rows are reset and the searcher is
 * asked with the filter and a cursor. Found calls are appended and move the cursor on, and an
 * answer of nothing found marks the filter as exhausted, which stops further fetching. Answers
 * that do not match the current filter are dropped.
 */
#include "models/calllog/calllogsearchlistmodel.h"

#include <QtCore/QDateTime>

#include "libks/call/callmessages.h"
#include "libks/call/callssearcher.h"

namespace Models {

namespace {

// The searcher widens the filter with the numbers of the contacts the text names, and
// answers with that filter: it is the same search when the rest matches.
bool CallLogSearchIsCurrent(
    const ks::chat::CallsFilter &answered, const ks::chat::CallsFilter &current)
{
    ks::chat::CallsFilter widened = answered;
    // If the answer carries numbers 100 and 200 and the current filter has none, the copy gets
    // none too, and the remaining fields decide.
    widened.setNumbers(current.numbers());
    return widened == current;
}

} // namespace

CallLogSearchListModel::CallLogSearchListModel(QObject *parent)
    : CallLogListModel(parent)
{
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(kSearchDelayMs);
    connect(&m_searchTimer, &QTimer::timeout, this, [this] {
        m_searchStartMs = QDateTime::currentMSecsSinceEpoch();
        setBusy(true);
        reset();
        // Called directly, since canFetchMore says no while the model is busy.
        fetchMore({});
    });
}

CallLogSearchListModel::~CallLogSearchListModel() = default;

void CallLogSearchListModel::StartSearch(const ks::chat::CallsFilter &filter)
{
    // Starting a running timer begins the delay anew, so quick typing leads to one search, for the
    // last filter.
    m_searchTimer.start();
    setBusy(true);
    m_exhaustedFilter = {};
    m_filter = filter;
}

void CallLogSearchListModel::ClearData()
{
    CallLogListModel::ClearData();
    // The cursor belongs to the rows just dropped; kept, it would be passed to the next search.
    m_cursor.clear();
}

ks::chat::IMessagePtrList CallLogSearchListModel::FilterCalls(
    const ks::chat::IMessagePtrList &calls)
{
    return m_searcher ? m_searcher->FilterCalls(calls, m_filter) : calls;
}

void CallLogSearchListModel::InitSearcher()
{
    setSearcher(environment()->searcher ? environment()->searcher()
                                        : QSharedPointer<ks::gui::calllog::CallsSearcher>());
}

void CallLogSearchListModel::setSearcher(
    const QSharedPointer<ks::gui::calllog::CallsSearcher> &searcher)
{
    if (searcher == m_searcher)
        return;
    // A start time taken with the previous searcher must not be measured against the new one's
    // results.
    m_searchStartMs = -1;
    if (m_searcher)
        m_searcher->disconnect(this);
    m_searcher = searcher;
    if (!m_searcher)
        return;
    using ks::gui::calllog::CallsSearcher;
    connect(
        m_searcher.data(), &CallsSearcher::callsFound, this, &CallLogSearchListModel::onCallsFound);
    connect(m_searcher.data(), &CallsSearcher::callsNotFound, this,
        &CallLogSearchListModel::onCallsNotFound);
    // Nothing (more) found ends the search's wait as well.
    connect(m_searcher.data(), &CallsSearcher::callsNotFoundInDB, this,
        &CallLogSearchListModel::onCallsNotFound);
}

bool CallLogSearchListModel::canFetchMore(const QModelIndex &parent) const
{
    // Needs a filter, an idle searcher and a filter not yet exhausted; StartSearch empties the
    // exhausted one, so the same text can be searched again.
    return !parent.isValid() && !m_filter.isEmpty() && m_searcher &&
        m_searcher->SearchesInProgress() == 0 && !busy() && m_filter != m_exhaustedFilter;
}

void CallLogSearchListModel::fetchMore(const QModelIndex &)
{
    if (m_searcher)
        m_searcher->Search(m_filter, m_cursor);
}

void CallLogSearchListModel::onCallsFound(
    const ks::chat::CallsFilter &filter, const ks::chat::IMessagePtrList &calls)
{
    if (!CallLogSearchIsCurrent(filter, m_filter))
        return;
    // Being busy keeps canFetchMore at no while the new rows are announced.
    setBusy(true);
    InsertCalls(calls);
    setBusy(false);
    for (const auto &call : calls) {
        const QString id = ks::gui::history::GetMessageId(call);
        if (id.isEmpty())
            continue;
        // Server ids are numbers of any length: compared by value, not as text.
        if (m_cursor.isEmpty() || ks::gui::history::CompareServerIds(id, m_cursor) < 0)
            m_cursor = id;
    }
    emit searchFinished();
    SendLoadTime();
}

void CallLogSearchListModel::onCallsNotFound(const ks::chat::CallsFilter &filter)
{
    // A late answer for an earlier filter must not end the current search's wait.
    if (!CallLogSearchIsCurrent(filter, m_filter))
        return;
    // Set before busy ends, so canFetchMore already says no by then. It takes m_filter, not the
    // answer, whose numbers may differ.
    m_exhaustedFilter = m_filter;
    setBusy(false);
    SendLoadTime();
    emit searchFinished();
}

void CallLogSearchListModel::SendLoadTime()
{
    if (m_searchStartMs == -1 || !m_searcher)
        return;
    const qint64 count = m_searcher->GetResultCount();
    if (count <= 0)
        return;
    if (environment()->sendStats)
        environment()->sendStats(
            QStringLiteral("calls"), QDateTime::currentMSecsSinceEpoch() - m_searchStartMs, count);
    // -1 means nothing is being timed, so later pages of the same search send no second figure.
    m_searchStartMs = -1;
}

} // namespace Models
