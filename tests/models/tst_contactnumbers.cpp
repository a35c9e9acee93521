/*
 * Follows phone and SIP numbers from SQLite tables to filtered rows: mappers read the tables,
 * stores flatten the contacts into one row per number, models load those rows and apply chat
 * events, and a proxy filters them. A separate thread owns the database connection, and Storage
 * returns query results as promises, which the helpers wait for. The storage is started once and
 * shared by the tests that follow, with its tables emptied before each of them. The order matters:
 * storageNotReady() has to run while the storage has no thread yet.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtCore/QSemaphore>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

#include "models/contactnumbers/abstractcontactnumbermodel.h"
#include "models/contactnumbers/contactmappers.h"
#include "models/contactnumbers/contactnumberstores.h"
#include "models/contactnumbers/filternumbermodel.h"
#include "settings/storage/storage.h"
#include "webapi/apievents/events.h"

using namespace Models;

// Named: the test class holds these types.
namespace contactnumbers_test {

/// Owns the process's default SQLite connection with the chat library's contact, user and
/// card tables, as the chat library's storage thread does.
class ContactNumbersDatabase : public QThread
{
public:
    // Just keeps the path. The connection is opened in run(), because a QtSql connection belongs
    // to the thread that creates it.
    explicit ContactNumbersDatabase(const QString &path)
        : m_path(path)
    {
    }
    // quit() ends the event loop so that run() can go on to close the connection, and wait() lets
    // it finish before the QThread object is destroyed.
    ~ContactNumbersDatabase() override
    {
        quit();
        wait();
    }
    // Blocks until run() has tried to open the file and create the tables, then tells whether all
    // of that worked. The semaphore also orders the two threads, so m_opened can be read without a
    // lock.
    bool startAndOpen()
    {
        start();
        m_ready.acquire();
        return m_opened;
    }

protected:
    void run() override
    {
        {
            // No connection name is given, so this is the default connection. The handle and the
            // query live in an inner scope because QtSql expects none to be left when the
            // connection is removed below.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
            db.setDatabaseName(m_path);
            QSqlQuery query(db);
            // The chain stops at the first statement that fails and leaves m_opened false.
            m_opened = db.open() &&
                query.exec(QStringLiteral("create table contact (id integer primary key "
                                          "autoincrement, first_name text, last_name text, "
                                          "phones_json text, sipIds text)")) &&
                query.exec(QStringLiteral(
                    "create table user (user_id integer primary key, account text, vcard_id "
                    "integer, status_type integer default -1, status_last_seen integer default "
                    "0, text text, is_deleted boolean default false)")) &&
                query.exec(QStringLiteral("create table vcard (vcard_id integer primary key, "
                                          "first_name text, last_name text, avatar_id text, "
                                          "pbxinfo_json text)"));
        }
        // Released on failure too, or startAndOpen() would wait forever.
        m_ready.release();
        // Keeps the thread and its connection alive to serve queries until the destructor calls
        // quit().
        exec();
        // The temporary handle dies at the end of this statement, so none is left when the
        // connection is removed on the next line.
        QSqlDatabase::database().close();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }

private:
    QString m_path;
    bool m_opened = false;
    // Starts with nothing to acquire, so startAndOpen() waits for the release in run().
    QSemaphore m_ready;
};

// Turns a promise into a plain value by running the event loop until it settles. A rejected
// promise skips the handler and gives a default value, so an empty list can mean no rows as well
// as a failed query.
template<typename T>
T contactNumbersSettled(QtPromise::QPromise<T> promise)
{
    T value {};
    promise.then([&value](const T &result) { value = result; }).wait();
    return value;
}

// Runs one statement and records a failure with its text. A rejected query also ends up as false.
// QVERIFY2 returns from this helper alone, so the calling test goes on after a failure.
void contactNumbersRun(const QString &sql, const QVariantList &values = {})
{
    const bool ok = contactNumbersSettled(Storage::instance()->query<bool>(
        sql, values, [](QSqlQuery &query) { return query.isActive(); }));
    QVERIFY2(ok, qPrintable(sql));
}

// The last name is always "К", so a first name of "Анна" is read back as "Анна К". Leaving out
// sipIds stores null.
void contactNumbersAddContact(
    const QString &first, const QVariant &phones, const QVariant &sipIds = {})
{
    contactNumbersRun(
        QStringLiteral("insert into contact (first_name, last_name, phones_json, sipIds) values "
                       "(?, 'К', ?, ?)"),
        { first, phones, sipIds });
}

// Builds the card's JSON with the numbers in the given order and the other entry fields fixed. An
// empty list still gives a numbers array, with nothing in it.
QString contactNumbersTelephony(const QList<QPair<QString, QString>> &numbers)
{
    QJsonArray entries;
    for (const auto &[protocol, number] : numbers)
        entries.append(QJsonObject { { "protocol", protocol }, { "number", number },
            { "order", "1" }, { "wait_sec", "20" }, { "status", "on" } });
    return QString::fromUtf8(
        QJsonDocument(QJsonObject { { "general", QJsonObject() },
                          { "telephony", QJsonObject { { "numbers", entries } } } })
            .toJson(QJsonDocument::Compact));
}

// Writes the user and its card, linked by a card id of id + 1000, so user 3 gets card 1003 and
// avatar "av3". lastSeen is a QVariant so that a test can put text into the integer column.
void contactNumbersAddUser(qint64 id, const QString &account, const QString &first,
    const QString &last, const QVariant &pbx, int status = 3,
    const QVariant &lastSeen = 1700000000000LL, bool deleted = false)
{
    contactNumbersRun(
        QStringLiteral("insert into user (user_id, account, vcard_id, status_type, "
                       "status_last_seen, text, is_deleted) values (?, ?, ?, ?, ?, 'на месте', ?)"),
        { id, account, id + 1000, status, lastSeen, deleted });
    contactNumbersRun(
        QStringLiteral("insert into vcard (vcard_id, first_name, last_name, avatar_id, "
                       "pbxinfo_json) values (?, ?, ?, ?, ?)"),
        { id + 1000, first, last, QStringLiteral("av%1").arg(id), pbx });
}

// Joins name and raw number as "name|number", so that one comparison covers both the content and
// the order of the rows.
QStringList contactNumbersRows(const QList<ContactNumberDto> &rows)
{
    QStringList list;
    for (const ContactNumberDto &row : rows)
        list.append(
            row.name().text() + QLatin1Char('|') + row.number().toString(NumberFormat::Raw));
    return list;
}

QStringList contactNumbersColumn(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values.append(model.index(row, 0).data(role).toString());
    return values;
}

/// A source of number rows without a database, for the filter.
class ContactNumbersFixedModel : public AbstractContactNumberModel
{
public:
    // The storage is passed on for the base class alone, as the rows come from the list. It still
    // has to be a started one, because a model whose storage is not ready fetches nothing.
    ContactNumbersFixedModel(const QList<ContactNumberDto> &rows, Storage *storage)
        : AbstractContactNumberModel(nullptr, storage)
        , m_rows(rows)
    {
    }

    /// Empties the model and loads these rows instead.
    void reload(const QList<ContactNumberDto> &rows)
    {
        // The new rows must be in place before the fetch, since loadNumbers() reads them from
        // here.
        m_rows = rows;
        reset();
        fetchMore({});
    }

protected:
    // The promise is already resolved, but QtPromise calls its handlers from the event loop, so
    // the rows appear a little after fetchMore() returns and the tests have to poll.
    QtPromise::QPromise<QList<ContactNumberDto>> loadNumbers() override
    {
        return QtPromise::resolve(m_rows);
    }

private:
    QList<ContactNumberDto> m_rows;
};

} // namespace contactnumbers_test

using namespace contactnumbers_test;

class TestContactNumbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Done before any test, as later ones read AnyNumber out of a QVariant.
        AnyNumber::registerMetaTypes();
        QVERIFY(m_dir.isValid());
    }

    // Runs first: before the storage has its thread nothing loads and the stores reject.
    void storageNotReady()
    {
        // fail() picks its handler by argument type. The store has to reject with a const char *
        // for the reason to be filled in.
        QString reason;
        PersonalContactStore()
            .numbers()
            .fail([&reason](const char *why) { reason = QString::fromLatin1(why); })
            .wait();
        QCOMPARE(reason, QString::fromLatin1(Storage::NotReadyReason));

        UserContactNumberModel model;
        // Without a ready storage a fetch must do nothing at all, and must not leave the model
        // busy with a load that never ends.
        QVERIFY(!model.canFetchMore({}));
        model.fetchMore({});
        QVERIFY(!model.busy());
        QCOMPARE(model.rowCount(), 0);

        // Once the storage is ready the model resets and loads.
        startStorage();
        // No events are processed between starting the storage and this check, so the model has to
        // begin its load within the start itself.
        QVERIFY(model.busy());
        QTRY_VERIFY(!model.busy());
    }

    void init()
    {
        // Starting the storage here would defeat that test, which needs it stopped. The name is
        // compared as text, so it has to be changed here if the function is renamed.
        if (QByteArray(QTest::currentTestFunction()) == "storageNotReady")
            return;
        startStorage();
        // Earlier tests and data rows leave their records behind, and many checks count rows
        // exactly.
        contactNumbersRun(QStringLiteral("delete from contact"));
        contactNumbersRun(QStringLiteral("delete from user"));
        contactNumbersRun(QStringLiteral("delete from vcard"));
    }

    void personalContactMapper_data()
    {
        QTest::addColumn<QVariant>("phones");
        QTest::addColumn<QVariant>("sipIds");
        QTest::addColumn<QStringList>("expectedPhones");
        QTest::addColumn<QStringList>("expectedSips");

        const QStringList none;
        // Null, empty or malformed text, or an object in place of an array, gives an empty list.
        // The contact itself is still returned.
        QTest::newRow("null columns") << QVariant() << QVariant() << none << none;
        QTest::newRow("empty texts") << QVariant("") << QVariant("[]") << none << none;
        QTest::newRow("object, not an array") << QVariant("{}") << QVariant("{}") << none << none;
        QTest::newRow("not json") << QVariant("phone: 12") << QVariant("[sip") << none << none;
        // The spaces, brackets and hyphens go and the leading 8 becomes 7, so "8 (900) 123-45-67"
        // is read as 79001234567. "12" is kept and marked invalid.
        QTest::newRow("two phones, valid and not")
            << QVariant(R"([{"phone":"8 (900) 123-45-67","type":"mobile"},{"phone":"12"}])")
            << QVariant() << QStringList { "valid 79001234567", "invalid 12" } << none;
        // An element of the wrong kind is not skipped: it becomes an invalid entry with empty
        // text. The 42 among the SIP ids below does the same.
        QTest::newRow("element not an object")
            << QVariant(R"([5])") << QVariant() << QStringList { "invalid " } << none;
        QTest::newRow("sip ids, one a number")
            << QVariant() << QVariant(R"(["anna@pbx.kavro.net", 42])") << none
            << QStringList { "valid anna@pbx.kavro.net", "invalid " };
    }

    void personalContactMapper()
    {
        QFETCH(QVariant, phones);
        QFETCH(QVariant, sipIds);
        QFETCH(QStringList, expectedPhones);
        QFETCH(QStringList, expectedSips);
        contactNumbersAddContact(QStringLiteral("Анна"), phones, sipIds);

        const PersonalContactList contacts =
            contactNumbersSettled(PersonalContactMapper().findAll());
        QCOMPARE(contacts.size(), 1);
        const PersonalContact &contact = *contacts.first();
        // The mapper reports -1 and not the row's key in the table, so a personal contact cannot
        // be found again by this id.
        QCOMPARE(contact.id, -1);
        QCOMPARE(contact.name.text(), QStringLiteral("Анна К"));
        QStringList readPhones, readSips;
        for (const PhoneNumber &phone : contact.phones)
            readPhones.append(QString(phone.isValid() ? "valid " : "invalid ") + phone.number);
        for (const SipNumber &sip : contact.sipIds)
            readSips.append(QString(sip.isValid() ? "valid " : "invalid ") + sip.uri);
        QCOMPARE(readPhones, expectedPhones);
        QCOMPARE(readSips, expectedSips);
    }

    void userDataMapper()
    {
        // The users go in with ids 3, 1, 2, 4, and come back as anna, arr, zoya, so the result
        // does not depend on the order of insertion.
        contactNumbersAddUser(
            3, "zoya", "Зоя", "Ан", contactNumbersTelephony({ { "tel", "+7 912 123-45-67" } }), 7);
        contactNumbersAddUser(1, "anna", "Анна", "Бе",
            contactNumbersTelephony({ { "sip", "101@pbx.kavro.net" }, { "TEL", "79120000000" },
                { "video", "5" }, { "fmc", "79130000000" }, { "sip", "not a sip" } }),
            3, "");
        // Has a valid number but is marked deleted, so it is missing from the result.
        contactNumbersAddUser(2, "gone", "Борис", "Ве",
            contactNumbersTelephony({ { "tel", "79140000000" } }), 1, 1700000000000LL, true);
        // Several odd values at once: an array where the card's JSON should be an object, an
        // unknown status code and a last-seen time that is not a whole number. The user is still
        // returned, with no numbers, an undefined status and the epoch as its time.
        contactNumbersAddUser(4, "arr", "Вера", "Ге", "[1, 2]", 5, "12.5");

        const UserList users = contactNumbersSettled(UserDataMapper().findAll());
        QStringList accounts;
        for (const auto &user : users)
            accounts.append(user->account());
        QCOMPARE(accounts, (QStringList { "anna", "arr", "zoya" }));

        const User &anna = *users.at(0);
        QCOMPARE(anna.id(), 1);
        QCOMPARE(anna.name().text(), QStringLiteral("Анна Бе"));
        QCOMPARE(anna.avatarId(), QStringLiteral("av1"));
        QCOMPARE(anna.status().type, Models::ContactStatus::Online);
        QCOMPARE(anna.status().text, QStringLiteral("на месте"));
        // An empty text is read as 0 milliseconds, a valid date in 1970, unlike the null date that
        // personal contacts get in personalStoreRows().
        QCOMPARE(anna.status().lastSeen, QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
        // "TEL" and "video" are no schemes; an invalid SIP entry still counts.
        QCOMPARE(anna.numbers().size(), 3);
        QCOMPARE(anna.numbers().at(0).type(), AnyNumber::Sip);
        QCOMPARE(anna.numbers().at(1).type(), AnyNumber::Fmc);
        QCOMPARE(anna.numbers().at(2).type(), AnyNumber::Sip);
        QVERIFY(!anna.numbers().at(2).isValid());

        const User &arr = *users.at(1);
        QVERIFY(arr.numbers().isEmpty());
        QCOMPARE(arr.status().type, Models::ContactStatus::Undefined);
        QCOMPARE(arr.status().lastSeen, QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
        QCOMPARE(users.at(2)->status().type, Models::ContactStatus::Away);
        QCOMPARE(users.at(2)->status().lastSeen.toMSecsSinceEpoch(), 1700000000000LL);
    }

    // writtenBack is the code after a trip through ContactStatus and back. The four known codes
    // survive it, while 0 and 2 become undefined and come back as -1.
    void statusCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("writtenBack");
        QTest::newRow("online") << 3 << int(Models::ContactStatus::Online) << 3;
        QTest::newRow("away") << 7 << int(Models::ContactStatus::Away) << 7;
        QTest::newRow("occupied") << 8 << int(Models::ContactStatus::Occupied) << 8;
        QTest::newRow("offline") << 1 << int(Models::ContactStatus::Offline) << 1;
        QTest::newRow("zero") << 0 << int(Models::ContactStatus::Undefined) << -1;
        QTest::newRow("two") << 2 << int(Models::ContactStatus::Undefined) << -1;
        QTest::newRow("minus one") << -1 << int(Models::ContactStatus::Undefined) << -1;
    }

    void statusCodes()
    {
        QFETCH(int, code);
        QFETCH(int, type);
        QFETCH(int, writtenBack);
        ChatApi::Status api;
        api.type = code;
        const Models::ContactStatus status = Models::ContactStatus::fromApiStatus(api);
        QCOMPARE(int(status.type), type);
        QCOMPARE(Models::ContactStatus::toChatStatusCode(status), writtenBack);
    }

    void personalStoreRows()
    {
        contactNumbersAddContact("Яна",
            R"([{"phone":"+7 900 111-22-33"},{"phone":"8 900 444-55-66"}])",
            R"(["yana@pbx.kavro.net"])");
        // "12345" and the SIP id "bad" below are invalid, and the personal store drops invalid
        // numbers, so these two contacts give no rows.
        contactNumbersAddContact("Анна", R"([{"phone":"12345"}])");
        contactNumbersAddContact("Борис", "[]", R"(["bad"])");
        const QList<ContactNumberDto> rows =
            contactNumbersSettled(PersonalContactStore().numbers());
        // One contact gives three rows, its phones first and then its SIP id, with the numbers
        // already normalized.
        QCOMPARE(contactNumbersRows(rows),
            (QStringList { "Яна К|79001112233", "Яна К|79004445566", "Яна К|yana@pbx.kavro.net" }));
        for (const ContactNumberDto &row : rows) {
            QCOMPARE(row.id(), -1);
            QVERIFY(row.account().isEmpty() && row.avatarId().isEmpty());
            QCOMPARE(row.status().type, Models::ContactStatus::Undefined);
            QVERIFY(row.status().lastSeen.isNull());
        }
        QVERIFY(contactNumbersSettled(UserStore().numbers()).isEmpty());
    }

    void userStoreRows()
    {
        // Equal names sort by number, so every load gives the same order.
        contactNumbersAddUser(
            1, "b2", "Иван", "Петров", contactNumbersTelephony({ { "tel", "79160000002" } }));
        contactNumbersAddUser(2, "b1", "Иван", "Петров",
            contactNumbersTelephony({ { "tel", "79160000001" }, { "tel", "123" } }));
        // A user without numbers gives no row at all.
        contactNumbersAddUser(3, "a", "Анна", "Бе", contactNumbersTelephony({}));
        contactNumbersAddUser(
            4, "c", "Алла", "Ко", contactNumbersTelephony({ { "sip", "7@pbx.kavro.net" } }), 8);
        const QList<ContactNumberDto> rows = contactNumbersSettled(UserStore().numbers());
        // Unlike the personal store, this one keeps invalid numbers, so "123" has a row. It stands
        // first among the equal names, and the rows of users 2 and 1 follow by number, not by id.
        QCOMPARE(contactNumbersRows(rows),
            (QStringList { "Алла Ко|7@pbx.kavro.net", "Иван Петров|123", "Иван Петров|79160000001",
                "Иван Петров|79160000002" }));
        QCOMPARE(rows.at(0).account(), QStringLiteral("c"));
        QCOMPARE(rows.at(0).avatarId(), QStringLiteral("av4"));
        QCOMPARE(rows.at(0).status().type, Models::ContactStatus::Occupied);
        QVERIFY(!rows.at(1).number().isValid());
        QCOMPARE(rows.at(1).id(), 2);
    }

    void userModelLoadsAndFollowsEvents()
    {
        contactNumbersAddUser(1, "ivan", "Иван", "Петров",
            contactNumbersTelephony({ { "tel", "79121234567" }, { "sip", "101@pbx.kavro.net" } }),
            1);
        contactNumbersAddUser(
            2, "anna", "Анна", "Бе", contactNumbersTelephony({ { "tel", "79000000000" } }), 3);

        // Row 0 will be anna, and rows 1 and 2 the two numbers of ivan. The event checks below
        // rely on these positions.
        UserContactNumberModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<QPair<QString, int>> written;
        // Collects what the model would store, already turned back into the chat's codes.
        model.setStatusWriter(
            [&written](const QString &account, const Models::ContactStatus &status) {
                written.append({ account, Models::ContactStatus::toChatStatusCode(status) });
            });
        // The tester has asked for rows already: the load is under way.
        QVERIFY(model.busy());
        QVERIFY(!model.canFetchMore({}));
        model.fetchMore({});
        QTRY_VERIFY(!model.busy());
        QCOMPARE(model.rowCount(), 3);
        // Loaded once: nothing more to fetch while rows exist.
        QVERIFY(!model.canFetchMore({}));
        model.fetchMore({});
        QVERIFY(!model.busy());

        const QHash<int, QByteArray> names = model.roleNames();
        QCOMPARE(names.value(Qt::DisplayRole), QByteArray("text"));
        // The numeric role values are fixed as well as their names: 265 must stay "anyNumber" and
        // 262 must stay without a name.
        QCOMPARE(names.value(265), QByteArray("anyNumber"));
        QVERIFY(!names.contains(262));
        const QModelIndex first = model.index(1, 0);
        QCOMPARE(first.data(Qt::DisplayRole).toString(), QStringLiteral("Иван Петров"));
        QCOMPARE(model.data(first, "identifier").toLongLong(), 1);
        // This role gives the value of ContactStatus and not the chat's code: ivan was stored with
        // code 1, offline, which shows as 3, while the chat's 3, online, shows as 0.
        QCOMPARE(model.data(first, "status").toInt(), 3);
        QCOMPARE(model.data(first, "initials").toString(), QStringLiteral("ИП"));
        QCOMPARE(model.data(first, "number").toString(), QStringLiteral("+7 912 123-45-67"));
        QCOMPARE(model.data(first, "normalizedNumber").toString(), QStringLiteral("79121234567"));
        QCOMPARE(model.data(first, "anyNumber").value<AnyNumber>(),
            AnyNumber(QStringLiteral("tel"), QStringLiteral("79121234567")));
        // The same id on every read, so the image cache holds.
        QCOMPARE(model.data(first, "avatarId").toString(), QStringLiteral("av1"));
        QCOMPARE(model.data(first, "avatarId").toString(), QStringLiteral("av1"));
        // Three rows end at index 2, so row 3 gives an invalid value.
        QVERIFY(!model.data(model.index(3, 0), Qt::DisplayRole).isValid());

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        ChatApi::Status online;
        online.type = 3;
        online.text = QStringLiteral("в сети");
        ChatApi::UserStatusChangedEvent status(QStringLiteral("ivan"), online);
        model.handleEvent(&status);
        // Both numbers of the account show it.
        QCOMPARE(changed.count(), 2);
        // anna was loaded as online and ivan has just become so, hence 0 in each row.
        QCOMPARE(contactNumbersColumn(model, AbstractContactNumberModel::StatusRole),
            (QStringList { "0", "0", "0" }));
        QCOMPARE(model.data(model.index(2, 0), "statusDescription").toString(),
            QStringLiteral("в сети"));
        // Two rows changed, but the status belongs to the account and is written once.
        QCOMPARE(written, (QList<QPair<QString, int>> { { "ivan", 3 } }));

        // Code 5 is unknown, so the row shows 4, the undefined status, and -1 is written instead
        // of the 5 that came in.
        ChatApi::Status odd;
        odd.type = 5;
        ChatApi::UserStatusChangedEvent oddStatus(QStringLiteral("anna"), odd);
        model.handleEvent(&oddStatus);
        QCOMPARE(model.data(model.index(0, 0), "status").toInt(), 4);
        QCOMPARE(written.last(), qMakePair(QStringLiteral("anna"), -1));

        ChatApi::UserStatusChangedEvent stranger(QStringLiteral("nobody"), online);
        changed.clear();
        // An account with no rows here changes nothing and writes nothing: the two entries are
        // those of ivan and anna.
        model.handleEvent(&stranger);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(written.size(), 2);

        ChatApi::UserAvatarChangedEvent avatar(QStringLiteral("ivan"), QStringLiteral("b2"));
        model.handleEvent(&avatar);
        const QString avatarId = model.data(model.index(1, 0), "avatarId").toString();
        // A changed avatar gets a suffix after its id, so "b2" becomes "b2/" with 32 hex digits
        // and "force=true". The suffix is made once per event: repeated reads and both rows of the
        // account give the same text.
        QVERIFY2(QRegularExpression(QStringLiteral("^b2/[0-9a-f]{32}force=true$"))
                     .match(avatarId)
                     .hasMatch(),
            qPrintable(avatarId));
        QCOMPARE(model.data(model.index(1, 0), "avatarId").toString(), avatarId);
        QCOMPARE(model.data(model.index(2, 0), "avatarId").toString(), avatarId);
        // The third argument of dataChanged lists the roles, so views are told to refresh the
        // avatar and nothing else.
        QCOMPARE(changed.last().at(2).value<QList<int>>(),
            QList<int> { AbstractContactNumberModel::AvatarIdRole });
        // An empty id takes the avatar away and gets no suffix, as a suffix alone would look like
        // an avatar id.
        ChatApi::UserAvatarChangedEvent removed(QStringLiteral("ivan"), QString());
        model.handleEvent(&removed);
        QCOMPARE(model.data(model.index(1, 0), "avatarId").toString(), QString());
    }

    void personalModelAndFailedLoad()
    {
        contactNumbersAddContact("Анна", R"([{"phone":"+7 900 111-22-33"}])");
        // This storage is never started. The model must go by the storage it was given, although
        // the shared one is ready.
        Storage idle;
        PersonalContactNumberModel waiting(nullptr, &idle);
        QVERIFY(!waiting.canFetchMore({}));

        PersonalContactNumberModel model;
        QAbstractItemModelTester tester(
            &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The tester may have begun the load already, in which case this call does nothing.
        model.fetchMore({});
        QTRY_COMPARE(model.rowCount(), 1);
        QCOMPARE(model.data(model.index(0, 0), "identifier").toLongLong(), -1);
        QCOMPARE(model.data(model.index(0, 0), "status").toInt(), 4);
        QCOMPARE(model.data(model.index(0, 0), "avatarId").toString(), QString());

        // A broken table rejects the load: no rows, not busy, and a later fetch may retry.
        contactNumbersRun(QStringLiteral("drop table contact"));
        PersonalContactNumberModel broken;
        broken.fetchMore({});
        QTRY_VERIFY(!broken.busy());
        QCOMPARE(broken.rowCount(), 0);
        QVERIFY(broken.canFetchMore({}));
        // Puts back the table dropped above, as init() and later tests use it. The columns have to
        // match those created in ContactNumbersDatabase::run().
        contactNumbersRun(
            QStringLiteral("create table contact (id integer primary key autoincrement, "
                           "first_name text, last_name text, phones_json text, sipIds text)"));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("accepted");
        // The order is that of the source rows, which the filter must keep.
        const QStringList all { "Иван Петров", "Анна Бе", "Борис Ку", "Фёдор Ёлкин" };
        QTest::newRow("empty") << QString() << all;
        QTest::newRow("name, any case") << "ива" << QStringList { "Иван Петров" };
        QTest::newRow("name typed in capitals") << "ИВАН П" << QStringList { "Иван Петров" };
        QTest::newRow("ё in any case") << "ёлк" << QStringList { "Фёдор Ёлкин" };
        QTest::newRow("raw number") << "101@" << QStringList { "Анна Бе" };
        // No row contains 8912. With the leading 8 read as 7 the text becomes 7912, the start of
        // 79121234567.
        QTest::newRow("8 read as 7") << "8912" << QStringList { "Иван Петров" };
        // Without the space the text is 12345, which is found inside 79121234567.
        QTest::newRow("typed with spaces") << "123 45" << QStringList { "Иван Петров" };
        QTest::newRow("no match") << "жж" << QStringList {};
    }

    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, accepted);
        const QList<ContactNumberDto> rows {
            { 1, "ivan", {}, { "Иван", "Петров" }, AnyNumber("tel", "79121234567"), {} },
            { 2, "anna", {}, { "Анна", "Бе" }, AnyNumber("sip", "101@pbx.kavro.net"), {} },
            { 3, "boris", {}, { "Борис", "Ку" }, AnyNumber("tel", "79000000000"), {} },
            { 4, "fedor", {}, { "Фёдор", "Ёлкин" }, AnyNumber("tel", "79000000001"), {} },
        };
        ContactNumbersFixedModel source(rows, Storage::instance());
        source.fetchMore({});
        QTRY_COMPARE(source.rowCount(), 4);
        FilterNumberModel proxy;
        QAbstractItemModelTester tester(
            &proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.setSourceModel(&source);
        QSignalSpy changed(&proxy, &FilterNumberModel::filterChanged);
        proxy.setFilter(filter);
        // Setting the same filter again must not signal. An empty filter equals the initial one,
        // so that case expects no signal at all.
        proxy.setFilter(filter);
        QCOMPARE(changed.count(), filter.isEmpty() ? 0 : 1);
        QCOMPARE(contactNumbersColumn(proxy, Qt::DisplayRole), accepted);
        if (!accepted.isEmpty()) {
            const int last = proxy.rowCount() - 1;
            // mapToSource() takes and returns plain row numbers: for "ёлк" the proxy's row 0 is
            // row 3 of the source.
            QCOMPARE(source.index(proxy.mapToSource(last), 0).data().toString(), accepted.last());
        }
        // The row just past the end maps to -1.
        QCOMPARE(proxy.mapToSource(proxy.rowCount()), -1);
    }

    void filterWhileTyping_data()
    {
        QTest::addColumn<QStringList>("steps");
        // Covers a growing filter, a shortened one, a replaced one and a cleared one. All but the
        // first kind can bring back rows that the previous text had hidden.
        QTest::newRow("letters on and back") << QStringList { "и", "ив", "ива", "ив", "б", "" };
        QTest::newRow("digits grow") << QStringList { "7", "79", "791", "7912" };
        QTest::newRow("8 becomes 7 at eleven digits")
            << QStringList { "8912345678", "89123456789" };
        // One more digit can change how the whole text is read, so the longer text may match rows
        // the shorter one did not. With fourteen digits the 810 is dropped from 81012345678901,
        // leaving 12345678901, the number of boris.
        QTest::newRow("810 drops at fourteen digits")
            << QStringList { "8101234567890", "81012345678901" };
        QTest::newRow("digits after letters") << QStringList { "+", "+7", "+7 9", "+7 91" };
        // The digits occur in anna's last name and in her SIP address. The final "@" fits the
        // address alone, so the row has to stay when the kind of match changes.
        QTest::newRow("name then its digits") << QStringList { "1", "10", "101", "101@" };
    }

    void filterWhileTyping()
    {
        // Each keystroke must show what the same text shows typed at once, however the
        // previous text narrowed the rows.
        QFETCH(QStringList, steps);
        const QList<ContactNumberDto> rows {
            { 1, "ivan", {}, { "Иван", "Петров" }, AnyNumber("tel", "79123456789"), {} },
            { 2, "anna", {}, { "Анна", "101" }, AnyNumber("sip", "101@pbx.kavro.net"), {} },
            { 3, "boris", {}, { "Борис", "Ку" }, AnyNumber("tel", "12345678901"), {} },
            { 4, "vera", {}, { "Вера", "Бо" }, AnyNumber("tel", "89123456789"), {} },
            { 5, "iva", {}, { "Ива", "7912" }, AnyNumber("fmc", "+7 495 000-00-01"), {} },
        };
        ContactNumbersFixedModel source(rows, Storage::instance());
        source.fetchMore({});
        QTRY_COMPARE(source.rowCount(), rows.size());
        FilterNumberModel typing;
        QAbstractItemModelTester tester(
            &typing, QAbstractItemModelTester::FailureReportingMode::QtTest);
        typing.setSourceModel(&source);
        // typing lives through all the steps and may build on its earlier result, while direct is
        // new at each step and has nothing to build on. Any difference means that narrowing lost
        // or kept a wrong row.
        for (const QString &step : std::as_const(steps)) {
            typing.setFilter(step);
            FilterNumberModel direct;
            direct.setSourceModel(&source);
            direct.setFilter(step);
            QCOMPARE(contactNumbersColumn(typing, AbstractContactNumberModel::NormalizedNumberRole),
                contactNumbersColumn(direct, AbstractContactNumberModel::NormalizedNumberRole));
        }
    }

    void filterFollowsSourceChanges()
    {
        const QList<ContactNumberDto> rows {
            { 1, "ivan", {}, { "Иван", "Петров" }, AnyNumber("tel", "79121234567"), {} },
        };
        ContactNumbersFixedModel source(rows, Storage::instance());
        FilterNumberModel proxy;
        proxy.setSourceModel(&source);
        // Set while the source is still empty, so the row that arrives later has to be tested
        // against a filter already in force.
        proxy.setFilter(QStringLiteral("8912"));
        QCOMPARE(proxy.rowCount(), 0);
        // Rows that arrive after the filter was set are searched by their own keys.
        source.fetchMore({});
        QTRY_COMPARE(proxy.rowCount(), 1);
        // A row that failed the filter before a reset is searched again after it, even when
        // the next keystroke only narrows the filter.
        proxy.setFilter(QStringLiteral("7495"));
        QCOMPARE(proxy.rowCount(), 0);
        // The first load ends after its rows arrive; a load while busy does nothing.
        QTRY_VERIFY(!source.busy());
        source.reload(
            { { 1, "ivan", {}, { "Иван", "Петров" }, AnyNumber("tel", "74951234567"), {} } });
        QTRY_COMPARE(source.rowCount(), 1);
        // The filter is still 7495. The same contact now has the number 74951234567, so its
        // earlier failure must not be remembered.
        QCOMPARE(proxy.rowCount(), 1);
        proxy.setFilter(QStringLiteral("74951"));
        QCOMPARE(proxy.rowCount(), 1);
    }

private:
    // Starts the shared storage once, and later calls return at once. The database has to be open
    // with its tables created before the storage gets the thread, because waiting models begin to
    // load as soon as it is ready.
    void startStorage()
    {
        if (m_thread)
            return;
        m_thread =
            std::make_unique<ContactNumbersDatabase>(m_dir.filePath(QStringLiteral("chat.db")));
        QVERIFY(m_thread->startAndOpen());
        Storage::instance()->start(m_thread.get());
        QVERIFY(Storage::instance()->isReady());
    }

    // Declared before the thread, so it is destroyed after it: the connection is closed before the
    // folder with the database file is deleted.
    QTemporaryDir m_dir;
    std::unique_ptr<ContactNumbersDatabase> m_thread;
};

QTEST_MAIN(TestContactNumbers)
#include "tst_contactnumbers.moc"
