// The support page's ticket list at 5,000 tickets: one pushed update (event 1301) that takes
// the bottom ticket to the top, beside a bare list model that removes its last row and inserts
// one at the top, and the event delivered to a subscriber that does nothing.

#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

#include "benchsession.h"
#include "models/support/bpmticketmodel.h"
#include "webapi/apiclient/apienvironment.h"
#include "webapi/apiclient/client.h"
#include "webapi/apievents/events.h"

namespace {

constexpr int kTicketBenchRows = 5000;
constexpr qint64 kTicketBenchBase = 1767225600; // seconds since the epoch
constexpr qint64 kTicketBenchStep = 60;

QString ticketBenchId(int i)
{
    return QStringLiteral("t-%1").arg(i, 6, 10, QLatin1Char('0'));
}

/// Event 1301 for ticket `i`, last changed at `when`.
QJsonObject ticketBenchEvent(int i, qint64 when)
{
    const QJsonObject ticket { { "requestId", ticketBenchId(i) }, { "categoryId", "tech" },
        { "createdDate", kTicketBenchBase + i * kTicketBenchStep }, { "updatedDate", when },
        { "closeDate", QJsonValue() }, { "number", QStringLiteral("SR-%1").arg(i) },
        { "status", "open" }, { "viewed", i % 3 != 0 }, { "comments", QJsonArray() } };
    return { { "type", "1301" }, { "ticket", ticket } };
}

/// The timed loop: each update is later than every listed date and names the ticket at the
/// bottom. Returns the ticket to be updated next.
int pushTicketUpdates(benchmark::State &state, BenchEventSession &session)
{
    qint64 when = kTicketBenchBase + kTicketBenchRows * kTicketBenchStep;
    int bottom = 0;
    QJsonObject event;
    for (auto _ : state) {
        state.PauseTiming();
        // The former event is freed here too: making and freeing the input is not the update.
        event = ticketBenchEvent(bottom, when);
        state.ResumeTiming();
        session.push(event);
        when += kTicketBenchStep;
        bottom = (bottom + 1) % kTicketBenchRows;
    }
    return bottom;
}

/// The reference: a list model of the same size that removes its last row and inserts one at
/// the top, as a moved ticket does at the least.
class TicketBenchBareModel : public QAbstractListModel
{
public:
    TicketBenchBareModel()
    {
        for (int i = 0; i < kTicketBenchRows; ++i)
            m_rows.append(ticketBenchId(i));
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? m_rows.value(index.row()) : QVariant();
    }
    void bottomToTop()
    {
        const int last = int(m_rows.size()) - 1;
        beginRemoveRows({}, last, last);
        const QString row = m_rows.takeLast();
        endRemoveRows();
        beginInsertRows({}, 0, 0);
        m_rows.prepend(row);
        endInsertRows();
    }

private:
    QStringList m_rows;
};

// Every update moves a row across the whole list.
void BM_TicketUpdateMovesToTop(benchmark::State &state)
{
    BenchEventSession session;
    ChatApi::Client client(&session);
    Models::BpmTicketModel model;
    model.setClient(&client);
    for (int i = 0; i < kTicketBenchRows; ++i)
        session.push(ticketBenchEvent(i, kTicketBenchBase + i * kTicketBenchStep));
    if (model.rowCount() != kTicketBenchRows)
        state.SkipWithError("the tickets were not listed");
    const int bottom = pushTicketUpdates(state, session);
    if (model.index(0, 0).data(Models::BpmTicketModel::IdentifierRole).toString() !=
        ticketBenchId((bottom + kTicketBenchRows - 1) % kTicketBenchRows))
        state.SkipWithError("the updated ticket is not at the top");
}
BENCHMARK(BM_TicketUpdateMovesToTop)->Unit(benchmark::kMicrosecond);

// The event alone, decoded and handed to a subscriber that does nothing with it: the floor
// under any ticket list, set beside the bare model's move.
void BM_TicketEventDeliveredOnly(benchmark::State &state)
{
    BenchEventSession session;
    ChatApi::Client client(&session);
    QObject subscriber;
    int delivered = 0;
    client.subscribe(&subscriber, { ChatApi::BpmTicketUpdated::Code },
        [&delivered](ChatApi::Event *) { ++delivered; });
    pushTicketUpdates(state, session);
    if (delivered != int(state.iterations()))
        state.SkipWithError("the events were not delivered");
}
BENCHMARK(BM_TicketEventDeliveredOnly)->Unit(benchmark::kMicrosecond);

void BM_TicketBareRemoveAndInsert(benchmark::State &state)
{
    TicketBenchBareModel model;
    for (auto _ : state) {
        state.PauseTiming();
        state.ResumeTiming();
        model.bottomToTop();
    }
}
BENCHMARK(BM_TicketBareRemoveAndInsert)->Unit(benchmark::kMicrosecond);

} // namespace
