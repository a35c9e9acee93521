/*
 * Tests the SQLite store that a chat session keeps on disk, both through whole sessions and
 * through a db::Storage used alone. Most tests let a session learn data from a fake service, then
 * read the tables on the storage thread or open a second session on the same folder to see what
 * was kept. The service is set up anew before each test, but the temporary home lasts for the
 * whole run, so tests stay apart by using their own subfolders. Storage answers arrive
 * asynchronously, so signal spies are attached before the step that triggers them, and results are
 * awaited while the event loop runs.
 */
#include "conversationtesting.h"
#include "kschat/messageextras.h"

#include "support/temphome.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QSemaphore>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <sys/stat.h>

using namespace kschattest;

namespace {

/// Runs reader on the storage thread and waits for its answer.
QVariant ReadOnStorageThread(db::Storage *storage, const db::Storage::Reader &reader)
{
    // These locals are captured by reference in the callback, so they have to outlive the wait
    // below. context is declared last and is therefore destroyed first.
    QVariant answer;
    bool done = false;
    QObject context;
    storage->Read(reader, &context, [&](const QVariant &value) {
        answer = value;
        done = true;
    });
    // qWaitFor keeps processing events on this thread while it waits, which lets an answer posted
    // back to it be delivered. After 5 seconds an invalid QVariant is returned; it converts to
    // false, 0 or an empty list, so callers that expect real data fail their own check.
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        return QVariant();
    return answer;
}

// Returns the permission bits of a path, or -1 if stat fails, for example because the file does
// not exist. The mask drops the file type bits: a regular file with st_mode 0100600 gives 0600.
int Mode(const QString &path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

class TestStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot before each test function and again before each data row.
    void init();
    void opensTheDefaultConnectionOfTheStorageThread();
    void keepsTheTablesOthersRead();
    void storesAUserStatusWithBoundValues();
    void survivesARestartOfTheSession();
    void anotherAccountNeverSeesTheStoredData();
    void aDamagedStoreDoesNotStopTheSession();
    void closingNeverWaitsForTheStorageThread_data();
    void closingNeverWaitsForTheStorageThread();
    void theStoreIsTheUsersAlone_data();
    void theStoreIsTheUsersAlone();
    void keepsALinkPreviewWithItsPicture_data();
    void keepsALinkPreviewWithItsPicture();

private:
    // One instance serves all tests of the run and init() does not clear it, so a reused folder
    // name would bring in the store of an earlier test.
    kstest::TempHome m_home;
    test::Controller m_service;
};

void TestStore::init()
{
    m_service.Reset();
    m_service.AddAccount(Alice());
    m_service.AddAccount(Bob());
}

void TestStore::opensTheDefaultConnectionOfTheStorageThread()
{
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/open"));
    // The concrete class is needed because the test also checks the database queue and the thread
    // behind the public interface.
    auto *impl = qobject_cast<session::Session *>(session.data());
    QVERIFY(impl);
    db::Storage *storage = session->GetStorage();
    QCOMPARE(storage, impl->GetDatabaseQueue());
    QSignalSpy opened(storage, &db::Storage::storageOpenSuccessed);
    // The store may already be open when the spy is attached, and then no further signal would
    // come. Asking IsReady() first covers that case, and wait() covers the other.
    QVERIFY(storage->IsReady() || opened.wait());
    QVERIFY(storage->IsReady());
    QVERIFY(storage->GetPath().startsWith(m_home.path() + QStringLiteral("/open/")));

    // A QPointer turns null if the thread object is deleted, so the check below cannot touch a
    // dangling pointer.
    QPointer<QThread> thread = impl->storageThread();
    QVERIFY(thread);
    QVERIFY(thread->isRunning());
    // The reader ignores the connection it is handed and asks Qt for the unnamed default one
    // instead. Qt allows a connection to be used only in the thread that created it, so this has
    // to run on the storage thread.
    const QVariant answer = ReadOnStorageThread(storage, [](QSqlDatabase &) {
        QSqlDatabase database = QSqlDatabase::database(); // the thread's default connection
        return QVariant(database.isOpen() && database.tables().contains(QStringLiteral("user")));
    });
    QVERIFY(answer.toBool());

    // Attached before the session is dropped, because the thread may finish during reset(). In
    // that case count() is already 1 and wait() would look for a second signal that does not come.
    QSignalSpy finished(thread.data(), &QThread::finished);
    session.reset();
    QVERIFY(finished.count() == 1 || finished.wait());
}

// Pins down the table and column names, and the stored formats, that direct SQL readers depend on.
// Renaming a column or changing its encoding breaks this test even if the session itself still
// reads its data back correctly.
void TestStore::keepsTheTablesOthersRead()
{
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/tables"));
    QVERIFY(LogIn(session, Alice()));
    test::UserRecord gone =
        MakeUser(QStringLiteral("u-gone"), 3, QStringLiteral("Aaron"), QStringLiteral("Gone"));
    // Deleted, but with a phone line: the first query has to leave this user out, and the last one
    // has to find the line still in its vcard.
    gone.deleted = true;
    gone.lines = { LineInfo { 1, QStringLiteral("sip:gone@pbx.invalid"), QStringLiteral("sip") } };
    m_service.AddUser(gone);
    m_service.AddContact(QStringLiteral("u-alice"),
        QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Cy") },
            { QStringLiteral("phones"),
                QJsonArray { QJsonObject { { QStringLiteral("type"), QStringLiteral("mobile") },
                    { QStringLiteral("phone"), QStringLiteral("89001234567") } } } },
            { QStringLiteral("sipIds"), QJsonArray { QStringLiteral("cy@sip.invalid") } } });
    m_service.SetPresence(QStringLiteral("u-bob"), StatusAway, QStringLiteral("out"),
        QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC));

    db::Storage *storage = session->GetStorage();
    // The changes reach the tables some time after the service sends them, so the whole query is
    // repeated until the rows match or the wait times out.
    const QVariant users = QVariant::fromValue(QTest::qWaitFor([&] {
        const QVariant rows = ReadOnStorageThread(storage, [](QSqlDatabase &) {
            QSqlQuery query(QSqlDatabase::database());
            query.exec(
                QStringLiteral("select * from user join vcard on user.vcard_id == vcard.vcard_id "
                               "where is_deleted = false order by first_name asc, last_name asc"));
            QStringList rows;
            while (query.next()) {
                const QSqlRecord r = query.record();
                for (const char *column :
                    { "user_id", "account", "status_type", "status_last_seen", "text", "vcard_id",
                        "first_name", "last_name", "avatar_id", "pbxinfo_json", "is_deleted" }) {
                    // A missing column turns the answer into a single string. Converted to a list,
                    // that is one entry such as "missing text", which cannot equal the two
                    // expected rows, so the wait ends in failure.
                    if (r.indexOf(QLatin1String(column)) < 0)
                        return QVariant(QStringLiteral("missing ") + QLatin1String(column));
                }
                // Packs a row into one comparable string: Bob, away since 1700000000000, becomes
                // "u-bob:7:1700000000000".
                rows.append(r.value(QStringLiteral("account")).toString() + QLatin1Char(':') +
                    r.value(QStringLiteral("status_type")).toString() + QLatin1Char(':') +
                    r.value(QStringLiteral("status_last_seen")).toString());
            }
            return QVariant(rows);
        });
        // Alice sorts before Bob by first name. Aaron would come first of all, so his absence
        // shows that is_deleted was stored as true.
        return rows.toStringList() ==
            QStringList { QStringLiteral("u-alice:3:0"), QStringLiteral("u-bob:7:1700000000000") };
    }));
    QVERIFY(users.toBool());

    // Read once without retrying: the contact was added before Bob's presence, which the wait
    // above has already seen in the tables.
    const QVariant contact = ReadOnStorageThread(storage, [](QSqlDatabase &) {
        QSqlQuery query(QSqlDatabase::database());
        query.exec(QStringLiteral("select * from contact"));
        if (!query.next())
            return QVariant();
        return QVariant(QStringList { query.value(QStringLiteral("first_name")).toString(),
            query.value(QStringLiteral("phones_json")).toString(),
            query.value(QStringLiteral("sipIds")).toString() });
    });
    // An invalid answer or an empty table gives an empty list, so the size check stops the test
    // before at() could go out of range.
    const QStringList row = contact.toStringList();
    QCOMPARE(row.size(), 3);
    QCOMPARE(row.at(0), QStringLiteral("Cy"));
    const QJsonArray phones = QJsonDocument::fromJson(row.at(1).toUtf8()).array();
    QCOMPARE(phones.at(0)[QStringLiteral("phone")].toString(), QStringLiteral("89001234567"));
    QCOMPARE(phones.at(0)[QStringLiteral("type")].toString(), QStringLiteral("mobile"));
    QCOMPARE(QJsonDocument::fromJson(row.at(2).toUtf8()).array(),
        QJsonArray { QStringLiteral("cy@sip.invalid") });

    // There is no is_deleted filter here, because the row and the vcard of a deleted user have to
    // stay readable.
    const QVariant pbx = ReadOnStorageThread(storage, [](QSqlDatabase &) {
        QSqlQuery query(QSqlDatabase::database());
        query.exec(QStringLiteral(
            "select pbxinfo_json from user join vcard on user.vcard_id == vcard.vcard_id "
            "where account = 'u-gone'"));
        return query.next() ? query.value(0) : QVariant();
    });
    const QJsonObject telephony = QJsonDocument::fromJson(pbx.toString().toUtf8())
                                      .object()[QStringLiteral("telephony")]
                                      .toObject();
    QCOMPARE(
        telephony[QStringLiteral("numbers")].toArray().at(0)[QStringLiteral("protocol")].toString(),
        QStringLiteral("sip"));
}

void TestStore::storesAUserStatusWithBoundValues()
{
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/status"));
    QVERIFY(LogIn(session, Alice()));
    auto *impl = qobject_cast<session::Session *>(session.data());
    db::Storage *queue = impl->GetDatabaseQueue();
    // Waits for the rows of Alice and Bob, so that the status write below has an existing row for
    // Bob to change.
    QTRY_VERIFY(ReadOnStorageThread(queue, [](QSqlDatabase &) {
        QSqlQuery query(QSqlDatabase::database());
        query.exec(QStringLiteral("select count(*) from user"));
        return QVariant(query.next() ? query.value(0).toInt() : 0);
    }).toInt() == 2);

    bool done = false;
    bool ok = false;
    QObject context;
    // The text holds a single quote, which would end an SQL literal if it were pasted into the
    // statement. It has to come back unchanged, as does the 13-digit time, which does not fit in
    // 32 bits.
    queue->Execute(std::make_shared<db::StoreUserStatusQuery>(QStringLiteral("u-bob"), 8,
                       QStringLiteral("it's busy"), QStringLiteral("1700000000123")),
        &context, [&](bool success, const QString &) {
            ok = success;
            done = true;
        });
    // An account made to look like SQL changes nothing.
    queue->Execute(std::make_shared<db::StoreUserStatusQuery>(
        QStringLiteral("x' or '1'='1"), 1, QString(), QStringLiteral("not a number")));
    // done belongs to the first write. The second one passes no callback, so its effect is judged
    // by the rows read below.
    QTRY_VERIFY(done);
    QVERIFY(ok);
    const QVariant rows = ReadOnStorageThread(queue, [](QSqlDatabase &) {
        QSqlQuery query(QSqlDatabase::database());
        query.exec(QStringLiteral(
            "select account, status_type, text, status_last_seen from user order by account"));
        QStringList rows;
        while (query.next())
            rows.append(QStringList { query.value(0).toString(), query.value(1).toString(),
                query.value(2).toString(), query.value(3).toString() }
                            .join(QLatin1Char('|')));
        return QVariant(rows);
    });
    // Pasted into a condition, the odd account would read account = 'x' or '1'='1' and match every
    // row. Alice still having status 3 and time 0, and Bob status 8, shows that it was compared as
    // plain text. The two bars in "u-alice|3||0" enclose her empty status text.
    QCOMPARE(rows.toStringList(),
        (QStringList {
            QStringLiteral("u-alice|3||0"), QStringLiteral("u-bob|8|it's busy|1700000000123") }));
}

// Fills the store through one session, then cuts off the service and checks that a second session
// on the same folder knows the same things.
void TestStore::survivesARestartOfTheSession()
{
    const QString folder = m_home.path() + QStringLiteral("/restart");
    {
        ISessionPtr session = MakeSession(folder);
        QVERIFY(LogIn(session, Alice()));
        IContactPtr contact = session->GetContactList()->CreateContact();
        contact->SetFirstName(QStringLiteral("Kept"));
        contact->AddPhone(ContactEntry { QStringLiteral("work"), QStringLiteral("101") });
        QSignalSpy added(contact.data(), &IContact::added);
        contact->Save();
        QVERIFY(added.wait());
        m_service.AddRoom(test::RoomRecord { QStringLiteral("r-9"), QStringLiteral("Green"),
            QStringLiteral("900"), 5, 0, 0, QStringLiteral("u-alice"), {} });
        m_service.SetPermissions(
            QStringLiteral("u-alice"), { QStringLiteral("info_balance_view") }, false);
        m_service.SetFeatures(QStringLiteral("u-alice"), { { 7, true } });
        m_service.SetYellowPage(QStringLiteral("555"),
            QJsonObject { { QStringLiteral("name"), QStringLiteral("Shop") } });
        // The lookup has to succeed once while the service is reachable, since the same number is
        // looked up again offline further down.
        QSignalSpy found(session->GetYellowPages().data(), &IYellowPages::found);
        session->GetYellowPages()->Find(QStringLiteral("555"));
        QVERIFY(found.wait());
        session->Logout(false);
    } // the session ends here; what it learned must be on disk

    m_service.SetReachable(false); // nothing may come from the service now
    ISessionPtr session = MakeSession(folder);
    IContactListPtr list = session->GetContactList();
    // Loading from disk is asynchronous, so the first check retries. The checks after it do not,
    // and so expect the rest of the cached data to be there along with the contacts.
    QTRY_COMPARE(list->GetContacts().size(), 1);
    QCOMPARE(list->GetContacts().at(0)->GetFirstName(), QStringLiteral("Kept"));
    QCOMPARE(list->GetContacts().at(0)->GetPhones(),
        (QList<ContactEntry> { { QStringLiteral("work"), QStringLiteral("101") } }));
    QCOMPARE(list->GetUsers(false).size(), 2);
    QCOMPARE(list->FindUser(QStringLiteral("u-bob"))->GetVCard()->GetName(),
        QStringLiteral("Bob Baker"));
    QCOMPARE(list->GetConferenceRooms().size(), 1);
    QCOMPARE(list->GetConferenceRooms().at(0)->GetName(), QStringLiteral("Green"));
    IProfilePtr profile = session->GetProfile();
    QCOMPARE(profile->GetAccount(), QStringLiteral("u-alice"));
    QCOMPARE(profile->GetProductId(), QStringLiteral("P-100"));
    QVERIFY(profile->GetPermissions()->HasPermission(QStringLiteral("info_balance_view")));
    QVERIFY(profile->HasFeature(7));
    QVERIFY(!session->IsOnline());
    QVERIFY(!session->HasCredentials()); // connection secrets are never stored

    // A new spy on the new session: with the service unreachable, the entry for 555 can come only
    // from what the first session stored.
    QSignalSpy found(session->GetYellowPages().data(), &IYellowPages::found);
    session->GetYellowPages()->Find(QStringLiteral("555"));
    QVERIFY(found.wait());

    m_service.SetReachable(true);
    // Both spies are in place before LogIn, which may emit during the call. Logging in to the
    // account whose data was loaded has to count as restoring a session, not as starting a new
    // one.
    QSignalSpy restored(session.data(), &ISession::sessionRestored);
    QSignalSpy fresh(session.data(), &ISession::sessionOnline);
    QVERIFY(LogIn(session, Alice()));
    QCOMPARE(restored.count(), 1);
    QCOMPARE(fresh.count(), 0);
}

// Opens one folder three times: Alice fills it, Bob takes it over, and the last session shows
// whose data the disk holds afterwards.
void TestStore::anotherAccountNeverSeesTheStoredData()
{
    const QString folder = m_home.path() + QStringLiteral("/shared");
    {
        ISessionPtr session = MakeSession(folder);
        QVERIFY(LogIn(session, Alice()));
        m_service.AddContact(QStringLiteral("u-alice"),
            QJsonObject { { QStringLiteral("firstName"), QStringLiteral("Private") } });
        QTRY_COMPARE(session->GetContactList()->GetContacts().size(), 1);
    }
    ISessionPtr session = MakeSession(folder);
    QTRY_COMPARE(session->GetContactList()->GetContacts().size(), 1); // Alice's cache
    QVERIFY(LogIn(session, Bob()));
    // Checked without retrying: Alice's contact has to be gone by the time Bob's login is
    // complete, not some time later.
    QVERIFY(session->GetContactList()->GetContacts().isEmpty());
    QCOMPARE(session->GetProfile()->GetAccount(), QStringLiteral("u-bob"));
    // Ends Bob's session before the same folder is opened again, so the next session sees what was
    // left on disk.
    session.reset();

    ISessionPtr after = MakeSession(folder);
    QSignalSpy opened(after->GetStorage(), &db::Storage::storageOpenSuccessed);
    QVERIFY(opened.wait());
    // Waiting for Bob's profile proves that the cache was loaded. Without it, the empty contact
    // list below would also pass simply because nothing had been read yet.
    QTRY_COMPARE(after->GetProfile()->GetAccount(), QStringLiteral("u-bob"));
    QVERIFY(after->GetContactList()->GetContacts().isEmpty());
}

// Covers two failures: a store file that is not a database, and a folder that cannot be created.
// In both cases the user still has to be able to log in and get the user list.
void TestStore::aDamagedStoreDoesNotStopTheSession()
{
    const QString folder = m_home.path() + QStringLiteral("/damaged");
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/kschat.sqlite");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A SQLite database starts with a fixed text header, so 4096 equal bytes cannot be taken for
    // one.
    file.write(QByteArray(4096, '\x5a'));
    file.close();
    {
        // Built by hand instead of with MakeSession, so that the spies are attached before the
        // folder and account are set and no early signal is missed.
        ISessionPtr session = CreateSession(LocalService::Instance(), nullptr);
        QSignalSpy opened(session->GetStorage(), &db::Storage::storageOpenSuccessed);
        QSignalSpy setAside(session.data(), &ISession::storeSetAside);
        session->SetProfileCacheFolder(folder);
        session->SetAccount(QStringLiteral("alice"));
        QVERIFY(opened.wait());
        // Kept aside whole, under a name that says so; a fresh store in its place.
        QCOMPARE(setAside.count(), 1);
        // The first argument of the signal is the path the damaged file was moved to.
        const QString aside = setAside.first().first().toString();
        QVERIFY2(aside.startsWith(path + QStringLiteral(".damaged-")), qPrintable(aside));
        QFile kept(aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray(4096, '\x5a'));
        QVERIFY(session->GetStorage()->IsReady());
        QVERIFY(LogIn(session, Alice()));
        QCOMPARE(session->GetContactList()->GetUsers(false).size(), 2);
    }
    // The fresh store opens quietly at the next start.
    ISessionPtr again = CreateSession(LocalService::Instance(), nullptr);
    QSignalSpy opened(again->GetStorage(), &db::Storage::storageOpenSuccessed);
    QSignalSpy setAside(again.data(), &ISession::storeSetAside);
    again->SetProfileCacheFolder(folder);
    again->SetAccount(QStringLiteral("alice"));
    QVERIFY(opened.wait());
    // No signal this time and still exactly one damaged file in the folder: the replacement store
    // was valid and was not set aside in turn.
    QCOMPARE(setAside.count(), 0);
    QCOMPARE(QDir(folder).entryList({ QStringLiteral("kschat.sqlite.damaged-*") }).size(), 1);

    // No store at all (a file where its folder should be): said, and the session goes on.
    const QString blocked = m_home.path() + QStringLiteral("/blocked");
    // A plain file takes the name "blocked", so the folder "blocked/profile" cannot be created
    // beneath it.
    QFile blocker(blocked);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ISessionPtr without = CreateSession(LocalService::Instance(), nullptr);
    QSignalSpy unavailable(without.data(), &ISession::storeUnavailable);
    without->SetProfileCacheFolder(blocked + QStringLiteral("/profile"));
    without->SetAccount(QStringLiteral("alice"));
    QVERIFY(unavailable.wait());
    QVERIFY(!without->GetStorage()->IsReady());
    QVERIFY(LogIn(without, Bob()));
    QCOMPARE(without->GetContactList()->GetUsers(false).size(), 2);
}

// The first two rows act on a db::Storage owned by the test, the last two on the storage that
// belongs to a session.
void TestStore::closingNeverWaitsForTheStorageThread_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close") << "close";
    QTest::newRow("destroy") << "destroy";
    QTest::newRow("account reset") << "reset";
    QTest::newRow("session end") << "end";
}

// Parks a reader on the storage thread, closes the store in one of four ways, and only then lets
// the reader go. If closing waited for the reader, the release could not happen until the reader
// had given up by itself after 5 seconds, and released would be false.
void TestStore::closingNeverWaitsForTheStorageThread()
{
    QFETCH(QString, how);
    ISessionPtr session = MakeSession(m_home.path() + QStringLiteral("/closing-") + how);
    auto storage = std::make_unique<db::Storage>();
    // busy points at whichever storage is under test. It owns nothing, and it dangles once that
    // storage is destroyed, so it is not used after the closing step.
    db::Storage *busy = storage.get();
    if (how == QLatin1String("close") || how == QLatin1String("destroy")) {
        QSignalSpy opened(busy, &db::Storage::storageOpenSuccessed);
        busy->Open(
            m_home.path() + QStringLiteral("/closing-") + how + QStringLiteral("/own.sqlite"));
        QVERIFY(opened.wait());
    } else {
        busy = session->GetStorage();
        QTRY_VERIFY(busy->IsReady());
    }
    // A long query is running when the store is closed; this thread must not wait for it.
    QSemaphore entered;
    QSemaphore release;
    // Atomic because the storage thread writes it while this thread polls it.
    std::atomic<bool> released { false };
    QObject context;
    busy->Read(
        [&](QSqlDatabase &) {
            entered.release();
            released = release.tryAcquire(1, 5000);
            return QVariant();
        },
        &context, [](const QVariant &) {});
    // Without this the store might be closed before the reader runs, and the test would say
    // nothing about a busy thread.
    QVERIFY(entered.tryAcquire(1, 5000));
    QSignalSpy closed(busy, &db::Storage::storageClosed);
    if (how == QLatin1String("close"))
        busy->Close();
    else if (how == QLatin1String("destroy"))
        storage.reset();
    else if (how == QLatin1String("reset"))
        session->ResetAccount();
    else
        session.reset();
    release.release();
    // Also keeps this function from returning early: the reader uses the semaphores and the flag
    // by reference, and they live on this stack.
    QTRY_VERIFY(released);
    // Only these two ways leave the storage object alive to report that it has closed. In the
    // other two it is destroyed, so no signal is demanded.
    if (how == QLatin1String("close") || how == QLatin1String("reset"))
        QTRY_COMPARE(closed.count(), 1);
}

void TestStore::theStoreIsTheUsersAlone_data()
{
    QTest::addColumn<bool>("existing"); // a store an older version left readable to others
    QTest::newRow("new") << false;
    QTest::newRow("existing, readable to others") << true;
}

void TestStore::theStoreIsTheUsersAlone()
{
    QFETCH(bool, existing);
    // The flag becomes part of the name, giving private-0/chat for a new store and private-1/chat
    // for an existing one, so the rows do not share files.
    const QString folder =
        m_home.path() + QStringLiteral("/private-%1/chat").arg(QString::number(existing));
    const QString path = folder + QStringLiteral("/own.sqlite");
    if (existing) {
        QVERIFY(QDir().mkpath(folder));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly)); // an empty file is an empty database
        file.close();
        // Set explicitly, because the mode of a newly created file depends on the umask of the
        // process.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    }
    {
        db::Storage storage;
        QSignalSpy opened(&storage, &db::Storage::storageOpenSuccessed);
        storage.Open(path);
        QVERIFY(opened.wait());
        QCOMPARE(Mode(path), 0600);
        // SQLite's write-ahead log and its shared memory file hold database content too. They are
        // checked while the store is open, since SQLite normally removes them when the last
        // connection closes, and they are skipped if they do not exist.
        for (const char *suffix : { "-wal", "-shm" }) {
            const QString companion = path + QLatin1String(suffix);
            if (QFile::exists(companion))
                QCOMPARE(Mode(companion), 0600);
        }
    }
    // Here neither folder existed, so opening the store had to create both levels, and both have
    // to be private. In the other row the test made them itself with default permissions.
    if (!existing) {
        QCOMPARE(Mode(folder), 0700);
        QCOMPARE(Mode(QFileInfo(folder).path()), 0700);
    }
}

void TestStore::keepsALinkPreviewWithItsPicture_data()
{
    QTest::addColumn<QByteArray>("thumbnail");
    // What should come back from disk, which differs from the thumbnail handed in when that is too
    // large.
    QTest::addColumn<QByteArray>("kept");
    const QByteArray png = Png(4, 3, Qt::red);
    QTest::newRow("with a picture") << png << png;
    QTest::newRow("without a picture") << QByteArray() << QByteArray();
    // One byte over the limit: the picture has to be dropped, while the address, title and
    // description are still kept.
    const QByteArray large(StoredLinkPreview::kMaxThumbnailBytes + 1, 'x');
    QTest::newRow("picture too large") << large << QByteArray();
}

// Stores a preview for a message in one session and reads it back in a second one that cannot
// reach the service.
void TestStore::keepsALinkPreviewWithItsPicture()
{
    QFETCH(QByteArray, thumbnail);
    QFETCH(QByteArray, kept);
    m_service.AddConversation(Team());
    const QString sid = m_service.PostMessage(QStringLiteral("c-team"), QStringLiteral("u-alice"),
        QJsonObject { { QStringLiteral("text"), QStringLiteral("see https://example.org/a") } });
    // The row name is part of the folder, so a preview saved by one row cannot satisfy the next.
    const QString folder =
        m_home.path() + QStringLiteral("/preview-") + QString::fromLatin1(QTest::currentDataTag());
    const StoredLinkPreview preview { QStringLiteral("https://example.org/a"), QStringLiteral("A"),
        QStringLiteral("About a"), thumbnail };
    {
        ISessionPtr session = MakeSession(folder);
        QVERIFY(LogIn(session, Alice()));
        const IConversationPtr team = WaitFor(session, QStringLiteral("c-team"));
        // The preview is attached to a message object, so the latest messages have to be loaded
        // before FindMessage can supply it.
        QVERIFY(team && LoadLatest(team));
        QVERIFY(StoreLinkPreview(team, team->FindMessage(sid), preview));
        session->Logout(false);
    }

    // Offline, the chat and its message come from the store alone.
    m_service.SetReachable(false);
    ISessionPtr session = MakeSession(folder);
    const IConversationPtr team = WaitFor(session, QStringLiteral("c-team"));
    QVERIFY(team && LoadLatest(team));
    const StoredLinkPreview read = GetStoredLinkPreview(team->FindMessage(sid));
    QCOMPARE(read.url, preview.url);
    QCOMPARE(read.title, preview.title);
    QCOMPARE(read.description, preview.description);
    // Compared with kept, not with the input: for the oversized picture this expects an empty
    // array.
    QCOMPARE(read.thumbnail, kept);
}

// Provides a main() with a QCoreApplication, enough for the event loop and signals without a
// display. The moc include after it is needed because the Q_OBJECT class is defined in this source
// file instead of a header.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
