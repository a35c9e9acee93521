// The meetings page's number lists at 20,000 company users with three numbers each: the user
// store's load beside a plain QSqlQuery reading the same columns of the same file, and one
// keystroke of the number filter over the 60,000 rows beside a plain proxy's case-insensitive
// fixed-string filter over their texts.

#include <benchmark/benchmark.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSemaphore>
#include <QtCore/QSortFilterProxyModel>
#include <QtCore/QStringListModel>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <memory>

#include "models/contactnumbers/abstractcontactnumbermodel.h"
#include "models/contactnumbers/contactnumberstores.h"
#include "models/contactnumbers/filternumbermodel.h"
#include "models/numbers/anynumber.h"
#include "settings/storage/storage.h"

namespace {

constexpr int kNumberBenchUsers = 20000;
const QString kNumberBenchQuery =
    QStringLiteral("select * from user join vcard on user.vcard_id == vcard.vcard_id where "
                   "is_deleted = false order by first_name asc, last_name asc");

QString numberBenchTelephony(int i)
{
    // A landline, a mobile and a SIP id, as a user's card lists them.
    QJsonArray entries;
    const auto add = [&entries](const char *protocol, const QString &number) {
        entries.append(QJsonObject { { "protocol", protocol }, { "number", number },
            { "order", "1" }, { "wait_sec", "20" }, { "status", "on" } });
    };
    add("tel", QStringLiteral("7495%1").arg(i, 7, 10, QLatin1Char('0')));
    add("fmc", QStringLiteral("7912%1").arg(i, 7, 10, QLatin1Char('0')));
    add("sip", QStringLiteral("%1@pbx.kavro.net").arg(100000 + i));
    return QString::fromUtf8(
        QJsonDocument(QJsonObject { { "general", QJsonObject() },
                          { "telephony", QJsonObject { { "numbers", entries } } } })
            .toJson(QJsonDocument::Compact));
}

/// The chat library's user and card tables with 20,000 users, in a file the storage thread
/// owns as the process's default connection (as the chat library's thread does).
class NumberBenchDatabase : public QThread
{
public:
    NumberBenchDatabase()
    {
        start();
        m_ready.acquire();
        if (!m_filled)
            qFatal("the users' database was not made");
        Storage::instance()->start(this);
    }
    ~NumberBenchDatabase() override
    {
        quit();
        wait();
    }

    QString path() const { return m_dir.filePath(QStringLiteral("chat.db")); }

    static NumberBenchDatabase &Instance()
    {
        // Left to the end of the process, with the storage that runs on it.
        static auto *database = new NumberBenchDatabase;
        return *database;
    }

protected:
    void run() override
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
            db.setDatabaseName(path());
            m_filled = db.open() && fill(db);
        }
        m_ready.release();
        exec();
    }

private:
    static bool fill(QSqlDatabase &db)
    {
        static const char *const first[] = { "Иван", "Пётр", "Анна", "Мария", "Сергей", "Ольга",
            "Алексей", "Елена", "Дмитрий", "Наталья", "John", "Mary" };
        static const char *const last[] = { "Петров", "Сидорова", "Иванов", "Кузнецова", "Смирнов",
            "Попова", "Васильев", "Новикова", "Smith", "Brown", "Фёдоров", "Морозова", "Волков" };
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("create table user (user_id integer primary key, account "
                                       "text, vcard_id integer, status_type integer default -1, "
                                       "status_last_seen integer default 0, text text, "
                                       "is_deleted boolean default false)")) ||
            !query.exec(QStringLiteral("create table vcard (vcard_id integer primary key, "
                                       "first_name text, last_name text, avatar_id text, "
                                       "pbxinfo_json text)")))
            return false;
        db.transaction();
        QSqlQuery user(db);
        user.prepare(QStringLiteral("insert into user (user_id, account, vcard_id, status_type, "
                                    "status_last_seen, text) values (?, ?, ?, ?, ?, ?)"));
        QSqlQuery card(db);
        card.prepare(QStringLiteral("insert into vcard (vcard_id, first_name, last_name, "
                                    "avatar_id, pbxinfo_json) values (?, ?, ?, ?, ?)"));
        for (int i = 0; i < kNumberBenchUsers; ++i) {
            user.addBindValue(i + 1);
            user.addBindValue(QStringLiteral("u-%1").arg(i));
            user.addBindValue(i + 100001);
            user.addBindValue(i % 2 ? 3 : 1);
            user.addBindValue(1700000000000LL + i);
            user.addBindValue(QStringLiteral("на месте"));
            card.addBindValue(i + 100001);
            card.addBindValue(QString::fromUtf8(first[i % 12]));
            card.addBindValue(QString::fromUtf8(last[(i / 12) % 13]) + QString::number(i));
            card.addBindValue(QStringLiteral("av%1").arg(i));
            card.addBindValue(numberBenchTelephony(i));
            if (!user.exec() || !card.exec())
                return false;
        }
        return db.commit();
    }

    QTemporaryDir m_dir;
    QSemaphore m_ready;
    bool m_filled = false;
};

/// One user row as a plain reader keeps it.
struct PlainUserRow
{
    qint64 id;
    QString account;
    qint64 vcardId;
    QString firstName;
    QString lastName;
    QString avatarId;
    QString numbers;
    int status;
    qint64 lastSeen;
    QString text;
};

void BM_UserStoreLoad(benchmark::State &state)
{
    NumberBenchDatabase::Instance();
    AnyNumber::registerMetaTypes();
    qsizetype rows = 0;
    for (auto _ : state) {
        Models::UserStore()
            .numbers()
            .then(
                [&rows](const QList<Models::ContactNumberDto> &numbers) { rows = numbers.size(); })
            .wait();
    }
    state.counters["rows"] = double(rows);
    if (rows != kNumberBenchUsers * 3)
        state.SkipWithError("the store did not read three numbers a user");
}
// The rows are read on the storage thread: CPU time counts every thread of the process, which
// a loaded machine's waits for a core do not blur as they do the wall time.
BENCHMARK(BM_UserStoreLoad)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

/// The reference: the same query's columns read into a list on the caller's own connection.
void BM_PlainUserQuery(benchmark::State &state)
{
    const QString path = NumberBenchDatabase::Instance().path();
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        db.setDatabaseName(path);
        if (!db.open())
            state.SkipWithError("the users' database did not open");
        qsizetype rows = 0;
        for (auto _ : state) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.exec(kNumberBenchQuery);
            QList<PlainUserRow> list;
            while (query.next()) {
                list.append({ query.value(QStringLiteral("user_id")).toLongLong(),
                    query.value(QStringLiteral("account")).toString(),
                    query.value(QStringLiteral("vcard_id")).toLongLong(),
                    query.value(QStringLiteral("first_name")).toString(),
                    query.value(QStringLiteral("last_name")).toString(),
                    query.value(QStringLiteral("avatar_id")).toString(),
                    query.value(QStringLiteral("pbxinfo_json")).toString(),
                    query.value(QStringLiteral("status_type")).toInt(),
                    query.value(QStringLiteral("status_last_seen")).toLongLong(),
                    query.value(QStringLiteral("text")).toString() });
            }
            rows = list.size();
            benchmark::DoNotOptimize(list.data());
        }
        state.counters["rows"] = double(rows);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
}
BENCHMARK(BM_PlainUserQuery)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

/// One keystroke each: the text before it and after it.
struct NumberKeystroke
{
    const char *before;
    const char *after;
};
const NumberKeystroke kNumberKeystrokes[] = {
    { "", "и" }, // the first letter keeps a third of the rows
    { "ива", "иван" }, // a name
    { "7495000", "74950001" }, // digits of a number, matched in the names too
};

/// The 60,000 rows of the users' numbers, loaded once.
Models::UserContactNumberModel &numberBenchRows()
{
    NumberBenchDatabase::Instance();
    AnyNumber::registerMetaTypes();
    static auto *model = [] {
        auto *loaded = new Models::UserContactNumberModel;
        loaded->load();
        while (loaded->busy())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return loaded;
    }();
    return *model;
}

void BM_FilterNumberKeystroke(benchmark::State &state)
{
    Models::UserContactNumberModel &rows = numberBenchRows();
    Models::FilterNumberModel filter;
    filter.setSourceModel(&rows);
    const NumberKeystroke keystroke = kNumberKeystrokes[state.range(0)];
    const QString before = QString::fromUtf8(keystroke.before);
    const QString after = QString::fromUtf8(keystroke.after);
    for (auto _ : state) {
        state.PauseTiming();
        filter.setFilter(before);
        state.ResumeTiming();
        filter.setFilter(after);
        benchmark::DoNotOptimize(filter.rowCount());
    }
    state.counters["source_rows"] = double(rows.rowCount());
    state.counters["found"] = double(filter.rowCount());
}
BENCHMARK(BM_FilterNumberKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

/// The reference: a plain proxy's case-insensitive fixed-string filter over the rows' texts.
void BM_PlainNumberKeystroke(benchmark::State &state)
{
    Models::UserContactNumberModel &rows = numberBenchRows();
    QStringList texts;
    texts.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row)
        texts.append(
            rows.index(row, 0).data(Models::AbstractContactNumberModel::TextRole).toString());
    QStringListModel source(texts);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    const NumberKeystroke keystroke = kNumberKeystrokes[state.range(0)];
    const QString before = QString::fromUtf8(keystroke.before);
    const QString after = QString::fromUtf8(keystroke.after);
    for (auto _ : state) {
        state.PauseTiming();
        proxy.setFilterFixedString(before);
        state.ResumeTiming();
        proxy.setFilterFixedString(after);
        benchmark::DoNotOptimize(proxy.rowCount());
    }
    state.counters["found"] = double(proxy.rowCount());
}
BENCHMARK(BM_PlainNumberKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
