#include <benchmark/benchmark.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include "benchsession.h"
#include "models/smslists/smslisthelpers.h"
#include "models/smslists/smslistmodel.h"
#include "webapi/apiclient/apienvironment.h"
#include "webapi/apiclient/client.h"

namespace {

constexpr int kSmsBenchLists = 5000;

QString smsBenchAccount(int i)
{
    return QStringLiteral("sms-%1").arg(i, 6, 10, QLatin1Char('0'));
}

/// The reference: a list model of the same size that only moves a row to the top.
class SmsBenchBareModel : public QAbstractListModel
{
public:
    SmsBenchBareModel()
    {
        for (int i = 0; i < kSmsBenchLists; ++i)
            m_rows.append(smsBenchAccount(i));
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? m_rows.value(index.row()) : QVariant();
    }
    void moveToTop(int row)
    {
        beginMoveRows({}, row, row, {}, 0);
        m_rows.move(row, 0);
        endMoveRows();
    }

private:
    QStringList m_rows;
};

/// Event 1004 for list `i`: a text sent to it, as the service pushes it.
QJsonObject smsBenchMessageEvent(int i, int n)
{
    return { { "type", "1004" },
        { "message",
            QJsonObject { { "sid", QStringLiteral("s-%1").arg(n) },
                { "account", smsBenchAccount(i) }, { "text", "Скидка 20% до пятницы" },
                { "state", "inprogress" }, { "stime", "1706860800123" }, { "totalCount", 3 } } } };
}

// Each event names the list now at the bottom, so every one moves a row across the whole list.
void BM_SmsListMessageEventMovesToTop(benchmark::State &state)
{
    BenchEventSession session;
    ChatApi::Client client(&session);
    Models::SmsListModel model;
    model.setClient(&client);
    for (int i = kSmsBenchLists - 1; i >= 0; --i)
        session.push({ { "type", "1001" },
            { "smslist",
                QJsonObject { { "account", smsBenchAccount(i) }, { "topic", "List" } } } });
    if (model.rowCount() != kSmsBenchLists)
        state.SkipWithError("the lists were not created");
    QList<QJsonObject> events;
    for (int n = 0; n < kSmsBenchLists; ++n)
        events.append(smsBenchMessageEvent(kSmsBenchLists - 1 - n, n));
    int next = 0;
    for (auto _ : state) {
        session.push(events.at(next));
        next = (next + 1) % kSmsBenchLists;
    }
}
BENCHMARK(BM_SmsListMessageEventMovesToTop)->Unit(benchmark::kMicrosecond);

void BM_SmsListBareMoveToTop(benchmark::State &state)
{
    SmsBenchBareModel model;
    for (auto _ : state)
        model.moveToTop(kSmsBenchLists - 1);
}
BENCHMARK(BM_SmsListBareMoveToTop)->Unit(benchmark::kMicrosecond);

/// 100,000 numbers as people type them: several forms of each, and every tenth too short.
QStringList smsBenchTyped(bool validHead)
{
    QStringList typed;
    for (int i = 0; i < 100000; ++i) {
        const QString digits = QStringLiteral("916%1").arg(i / 3, 7, 10, QLatin1Char('0'));
        if (!validHead || i % 10 == 9)
            typed.append(QStringLiteral("12-%1").arg(i % 1000));
        else if (i % 3 == 0)
            typed.append(
                QStringLiteral("+7 (%1) %2-%3-%4")
                    .arg(digits.left(3), digits.mid(3, 3), digits.mid(6, 2), digits.mid(8)));
        else if (i % 3 == 1)
            typed.append(QStringLiteral("8") + digits);
        else
            typed.append(QStringLiteral("7") + digits);
    }
    return typed;
}

void BM_SmsNormaliseNumbers(benchmark::State &state)
{
    const QStringList typed = smsBenchTyped(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(Models::smsNormaliseNumbers(typed));
}
// 1: the usual paste, whose first hundred valid numbers come early; 0: nothing valid, so
// every number is cleaned and checked.
BENCHMARK(BM_SmsNormaliseNumbers)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_SmsHashDeduplication(benchmark::State &state)
{
    const QStringList typed = smsBenchTyped(state.range(0) != 0);
    for (auto _ : state) {
        QStringList kept;
        QSet<QString> seen;
        for (const QString &number : typed) {
            if (!seen.contains(number)) {
                seen.insert(number);
                kept.append(number);
            }
        }
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_SmsHashDeduplication)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
