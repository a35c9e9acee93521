/*
 * Turns the session's sets into SQLite queries and reads them back as one JSON object. Each save
 * function copies its data into a piece of work that runs later, and FunctionQuery::Run puts a
 * transaction around it, so emptying a table and refilling it succeed or fail as one. The load
 * functions undo the mapping of the save functions, so a column or key changed on one side must
 * change on the other. LoadAll joins their results under the keys SessionCore::ApplyCache looks
 * up.
 */
#include "impl/store.h"

#include "impl/conversationstore.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace ks::chat::impl::store {

namespace {

// Whatever is not an array is written as an object, so a missing value becomes {}. Callers that
// need [] for a missing list convert with toArray() before the call.
QString Json(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Empty or malformed text gives an empty object. Callers expecting a list apply toArray(), which
// turns that into an empty list, so a damaged column costs only its own value.
QJsonValue Parse(const QVariant &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toString().toUtf8());
    if (document.isArray())
        return document.array();
    return document.object();
}

// A missing key gives an empty string, and so does a value of another type: a number is not
// converted to text.
QString S(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// Phones as [{"phone", "type"}], the form readers of the table expect.
QString PhonesJson(const QJsonObject &contact)
{
    // Other keys of an entry are dropped. An entry without a type is stored without one and not
    // with an empty string.
    QJsonArray phones;
    for (const QJsonValue &value : contact.value(QStringLiteral("phones")).toArray()) {
        const QJsonObject entry = value.toObject();
        phones.append(
            QJsonObject { { QStringLiteral("phone"), entry.value(QStringLiteral("phone")) },
                { QStringLiteral("type"), entry.value(QStringLiteral("type")) } });
    }
    return Json(phones);
}

} // namespace

// Sets the error only on failure, so the text a caller reports is that of the statement that
// stopped the work.
bool Exec(QSqlQuery &query, QString &error)
{
    if (query.exec())
        return true;
    error = query.lastError().text();
    return false;
}

bool ExecText(QSqlDatabase &database, const QString &text, QString &error)
{
    QSqlQuery query(database);
    query.prepare(text);
    return Exec(query, error);
}

// The work runs after the caller has returned, so it must own what it uses. That is why the save
// functions capture their arguments by value.
db::QueryPtr Make(FunctionQuery::Work work)
{
    return std::make_shared<FunctionQuery>(std::move(work));
}

// Makes several queries succeed or fail as one: if the third fails, the outer rollback undoes the
// first two as well. A single query is returned as it is, since it has its own transaction, and an
// empty list gives a query that does nothing and succeeds.
db::QueryPtr Together(const QList<db::QueryPtr> &queries)
{
    if (queries.size() == 1)
        return queries.first();
    return Make([queries](QSqlDatabase &database, QString &error) {
        // Inside this transaction each part's own one does not start, so none commits alone.
        for (const db::QueryPtr &query : queries) {
            if (!query->Run(database)) {
                // The caller sees only the outer query, so the failed part's message is carried
                // over to it.
                error = query->LastError();
                return false;
            }
        }
        return true;
    });
}

// Text holding an array, or no valid JSON, gives an empty object.
QJsonObject ParseObject(const QVariant &text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).object();
}

// Runs the work inside a transaction if one can be started. SQLite refuses to begin one inside
// another, and then the work runs as part of the outer one, with commit and rollback left to
// whoever began it. A failure at any step, the commit included, rolls back, so tables emptied by
// the work get their old rows back.
bool FunctionQuery::Run(QSqlDatabase &database)
{
    QString error;
    const bool transaction = database.transaction();
    bool ok = m_work(database, error);
    if (transaction) {
        // A full disk shows only here: the pages are written to the journal at the commit.
        if (ok && !database.commit()) {
            ok = false;
            error = database.lastError().text();
        }
        if (!ok)
            database.rollback();
    }
    if (!ok)
        SetLastError(error);
    return ok;
}

// Replaces the whole table, so contacts no longer in the list vanish without being looked for. A
// failure on any row leaves the previous contents in place through the rollback.
db::QueryPtr SaveContacts(const QList<QJsonObject> &contacts)
{
    return Make([contacts](QSqlDatabase &database, QString &error) {
        if (!ExecText(database, QStringLiteral("delete from contact"), error))
            return false;
        for (const QJsonObject &c : contacts) {
            QSqlQuery query(database);
            query.prepare(QStringLiteral(
                "insert into contact (contact_id, first_name, last_name, birthday, company, "
                "department, job_title, note, site, favorite, phones_json, emails_json, sipIds, "
                "avatar_id, grey, source) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?)"));
            // Values are bound by position: these nine keys fill the first nine columns in the
            // order the statement names them, and the calls below fill the other seven. A column
            // added to the statement needs its bind call at the same position.
            for (const char *key : { "id", "firstName", "lastName", "birthday", "company",
                     "department", "jobTitle", "note", "site" })
                query.addBindValue(S(c, key));
            query.addBindValue(c.value(QStringLiteral("favorite")).toInt());
            query.addBindValue(PhonesJson(c));
            query.addBindValue(Json(c.value(QStringLiteral("emails")).toArray()));
            query.addBindValue(Json(c.value(QStringLiteral("sipIds")).toArray()));
            query.addBindValue(S(c, "avatarId"));
            query.addBindValue(c.value(QStringLiteral("grey")).toBool() ? 1 : 0);
            query.addBindValue(S(c, "source"));
            if (!Exec(query, error))
                return false;
        }
        return true;
    });
}

// Each record becomes two rows, one in user and one in vcard, tied by the vcard id. LoadUsers
// joins on that id, so each user needs one of its own, and a user row without its card would not
// be read back.
db::QueryPtr SaveUsers(const QList<UserRecord> &users)
{
    return Make([users](QSqlDatabase &database, QString &error) {
        if (!ExecText(database, QStringLiteral("delete from user"), error) ||
            !ExecText(database, QStringLiteral("delete from vcard"), error))
            return false;
        for (const UserRecord &record : users) {
            const QJsonObject &u = record.user;
            // JSON numbers are read as doubles, which hold whole numbers exactly up to 2^53.
            const qint64 userId = qint64(u.value(QStringLiteral("userId")).toDouble());
            const qint64 vcardId = qint64(u.value(QStringLiteral("vcardId")).toDouble());
            const QJsonObject &status = record.status;
            QSqlQuery user(database);
            // A record whose key is already in the table replaces the earlier row, where a plain
            // insert would fail the whole save.
            user.prepare(QStringLiteral(
                "insert or replace into user (user_id, account, vcard_id, status_type, "
                "status_last_seen, text, is_deleted, is_favorite, chat_available) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            user.addBindValue(userId);
            user.addBindValue(S(u, "account"));
            user.addBindValue(vcardId);
            // A user with no known status is stored as -1, which keeps it apart from a real code
            // of 0.
            user.addBindValue(status.value(QStringLiteral("code")).toInt(-1));
            user.addBindValue(qint64(status.value(QStringLiteral("lastSeen")).toDouble()));
            user.addBindValue(status.value(QStringLiteral("text")).toString());
            user.addBindValue(u.value(QStringLiteral("deleted")).toBool());
            user.addBindValue(u.value(QStringLiteral("favorite")).toBool() ? 1 : 0);
            // When the service does not mention it, chat counts as available, unlike the favorite
            // and deleted flags, which default to false.
            user.addBindValue(u.value(QStringLiteral("chatAvailable")).toBool(true) ? 1 : 0);
            QSqlQuery card(database);
            card.prepare(
                QStringLiteral("insert or replace into vcard (vcard_id, first_name, "
                               "last_name, avatar_id, pbxinfo_json) values (?, ?, ?, ?, ?)"));
            card.addBindValue(vcardId);
            card.addBindValue(S(u, "firstName"));
            card.addBindValue(S(u, "lastName"));
            card.addBindValue(S(u, "avatarId"));
            card.addBindValue(Json(u.value(QStringLiteral("pbx")).toObject()));
            if (!Exec(user, error) || !Exec(card, error))
                return false;
        }
        return true;
    });
}

// The table is emptied and refilled in list order. LoadRooms sorts by rowid, which is how that
// order comes back.
db::QueryPtr SaveRooms(const QList<QJsonObject> &rooms)
{
    return Make([rooms](QSqlDatabase &database, QString &error) {
        if (!ExecText(database, QStringLiteral("delete from conference_room"), error))
            return false;
        for (const QJsonObject &r : rooms) {
            QSqlQuery query(database);
            query.prepare(QStringLiteral(
                "insert or replace into conference_room (account, name, number, participants, "
                "access_mode, pin_mode, creator, members_json) values (?, ?, ?, ?, ?, ?, ?, ?)"));
            query.addBindValue(S(r, "account"));
            query.addBindValue(S(r, "name"));
            query.addBindValue(S(r, "number"));
            query.addBindValue(r.value(QStringLiteral("participants")).toInt());
            query.addBindValue(r.value(QStringLiteral("accessMode")).toInt());
            query.addBindValue(r.value(QStringLiteral("pinMode")).toInt());
            query.addBindValue(S(r, "creator"));
            query.addBindValue(Json(r.value(QStringLiteral("members")).toArray()));
            if (!Exec(query, error))
                return false;
        }
        return true;
    });
}

// Stores two rows, the account and the profile as JSON, in one transaction, so the account on
// record is the one the profile belongs to. ApplyCache relies on that row to tell whose store it
// has opened.
db::QueryPtr SaveProfile(const QString &account, const QJsonObject &profile)
{
    return Make([account, profile](QSqlDatabase &database, QString &error) {
        const QList<QPair<QString, QString>> values { { QStringLiteral("account"), account },
            { QStringLiteral("profile"), Json(profile) } };
        for (const auto &value : values) {
            QSqlQuery query(database);
            query.prepare(
                QStringLiteral("insert or replace into profile (key, value) values (?, ?)"));
            query.addBindValue(value.first);
            query.addBindValue(value.second);
            if (!Exec(query, error))
                return false;
        }
        return true;
    });
}

// Adds or replaces a single page and leaves the others alone, unlike the sets above. The time is
// taken by SQLite in seconds since 1970, when the query runs and not when it is made.
db::QueryPtr SaveYellowPage(const QString &number, const QJsonObject &info)
{
    return Make([number, info](QSqlDatabase &database, QString &error) {
        QSqlQuery query(database);
        query.prepare(QStringLiteral("insert or replace into yellow_pages (number, info_json, "
                                     "updated) values (?, ?, strftime('%s', 'now'))"));
        query.addBindValue(number);
        query.addBindValue(Json(info));
        return Exec(query, error);
    });
}

// Used when the store turns out to belong to another account. A table that holds account data must
// be listed here, or its old rows would survive the change of user.
db::QueryPtr ClearAll()
{
    return Make([](QSqlDatabase &database, QString &error) {
        for (const char *table : { "contact", "user", "vcard", "conference_room", "profile",
                 "yellow_pages", "message", "conversation" }) {
            // A table name cannot be bound as a value, so it is joined into the text; the names
            // come only from the list above.
            if (!ExecText(database, QStringLiteral("delete from ") + QLatin1String(table), error))
                return false;
        }
        return true;
    });
}

namespace {

// A failed query gives an empty list and not an error, so the other sets are still loaded. The
// same holds for users and rooms below.
QJsonArray LoadContacts(QSqlDatabase &database)
{
    QJsonArray contacts;
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("select * from contact order by id")))
        return contacts;
    while (query.next()) {
        const QSqlRecord r = query.record();
        QJsonArray phones;
        for (const QJsonValue &value : Parse(r.value(QStringLiteral("phones_json"))).toArray()) {
            const QJsonObject entry = value.toObject();
            phones.append(
                QJsonObject { { QStringLiteral("type"), entry.value(QStringLiteral("type")) },
                    { QStringLiteral("phone"), entry.value(QStringLiteral("phone")) } });
        }
        QJsonObject contact { { QStringLiteral("id"),
                                  r.value(QStringLiteral("contact_id")).toString() },
            { QStringLiteral("firstName"), r.value(QStringLiteral("first_name")).toString() },
            { QStringLiteral("lastName"), r.value(QStringLiteral("last_name")).toString() },
            { QStringLiteral("company"), r.value(QStringLiteral("company")).toString() },
            { QStringLiteral("department"), r.value(QStringLiteral("department")).toString() },
            { QStringLiteral("jobTitle"), r.value(QStringLiteral("job_title")).toString() },
            { QStringLiteral("note"), r.value(QStringLiteral("note")).toString() },
            { QStringLiteral("site"), r.value(QStringLiteral("site")).toString() },
            { QStringLiteral("birthday"), r.value(QStringLiteral("birthday")).toString() },
            { QStringLiteral("favorite"), r.value(QStringLiteral("favorite")).toInt() },
            { QStringLiteral("phones"), phones },
            { QStringLiteral("emails"), Parse(r.value(QStringLiteral("emails_json"))).toArray() },
            { QStringLiteral("sipIds"), Parse(r.value(QStringLiteral("sipIds"))).toArray() },
            { QStringLiteral("avatarId"), r.value(QStringLiteral("avatar_id")).toString() },
            { QStringLiteral("grey"), r.value(QStringLiteral("grey")).toInt() != 0 },
            { QStringLiteral("source"), r.value(QStringLiteral("source")).toString() } };
        // Columns left empty are left out, as the service leaves them out.
        for (const QString &key : contact.keys()) {
            if (contact.value(key).isString() && contact.value(key).toString().isEmpty())
                contact.remove(key);
        }
        // The loop above also removes an empty id, so the id is put back and a contact has the key
        // in any case.
        contact.insert(QStringLiteral("id"), r.value(QStringLiteral("contact_id")).toString());
        contacts.append(contact);
    }
    return contacts;
}

// The join returns only users that have a card. Its result holds vcard_id twice, but the join
// condition makes both equal, so it does not matter which one is read.
QJsonArray LoadUsers(QSqlDatabase &database)
{
    QJsonArray users;
    QSqlQuery query(database);
    if (!query.exec(
            QStringLiteral("select * from user join vcard on user.vcard_id == vcard.vcard_id "
                           "order by user.user_id")))
        return users;
    while (query.next()) {
        const QSqlRecord r = query.record();
        // The status is nested inside the user here, while SaveUsers receives it beside the user
        // in the record.
        users.append(QJsonObject {
            { QStringLiteral("account"), r.value(QStringLiteral("account")).toString() },
            { QStringLiteral("userId"), r.value(QStringLiteral("user_id")).toLongLong() },
            { QStringLiteral("vcardId"), r.value(QStringLiteral("vcard_id")).toLongLong() },
            { QStringLiteral("firstName"), r.value(QStringLiteral("first_name")).toString() },
            { QStringLiteral("lastName"), r.value(QStringLiteral("last_name")).toString() },
            { QStringLiteral("avatarId"), r.value(QStringLiteral("avatar_id")).toString() },
            { QStringLiteral("deleted"), r.value(QStringLiteral("is_deleted")).toBool() },
            { QStringLiteral("favorite"), r.value(QStringLiteral("is_favorite")).toInt() != 0 },
            { QStringLiteral("chatAvailable"),
                r.value(QStringLiteral("chat_available")).toInt() != 0 },
            { QStringLiteral("pbx"), Parse(r.value(QStringLiteral("pbxinfo_json"))).toObject() },
            { QStringLiteral("status"),
                QJsonObject {
                    { QStringLiteral("code"), r.value(QStringLiteral("status_type")).toInt() },
                    { QStringLiteral("text"), r.value(QStringLiteral("text")).toString() },
                    { QStringLiteral("lastSeen"),
                        r.value(QStringLiteral("status_last_seen")).toLongLong() } } } });
    }
    return users;
}

// Unlike contacts, rooms keep their empty strings as keys with empty values.
QJsonArray LoadRooms(QSqlDatabase &database)
{
    QJsonArray rooms;
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("select * from conference_room order by rowid")))
        return rooms;
    while (query.next()) {
        const QSqlRecord r = query.record();
        rooms.append(QJsonObject {
            { QStringLiteral("account"), r.value(QStringLiteral("account")).toString() },
            { QStringLiteral("name"), r.value(QStringLiteral("name")).toString() },
            { QStringLiteral("number"), r.value(QStringLiteral("number")).toString() },
            { QStringLiteral("participants"), r.value(QStringLiteral("participants")).toInt() },
            { QStringLiteral("accessMode"), r.value(QStringLiteral("access_mode")).toInt() },
            { QStringLiteral("pinMode"), r.value(QStringLiteral("pin_mode")).toInt() },
            { QStringLiteral("creator"), r.value(QStringLiteral("creator")).toString() },
            { QStringLiteral("members"),
                Parse(r.value(QStringLiteral("members_json"))).toArray() } });
    }
    return rooms;
}

} // namespace

// Reads all sets for SessionCore::OnStoreOpened, which unpacks the returned variant as a JSON
// object. A table that cannot be read leaves its set empty and does not stop the rest.
QVariant LoadAll(QSqlDatabase &database)
{
    QJsonObject all;
    QSqlQuery profile(database);
    if (profile.exec(QStringLiteral("select key, value from profile"))) {
        while (profile.next()) {
            const QString key = profile.value(0).toString();
            // In a store whose profile was never saved, both keys are missing from the result.
            // ApplyCache then sees an empty account, which it does not count as somebody else's,
            // and an empty profile, which makes it restore only the drafts.
            if (key == QLatin1String("account"))
                all.insert(QStringLiteral("account"), profile.value(1).toString());
            else if (key == QLatin1String("profile"))
                all.insert(QStringLiteral("profile"), Parse(profile.value(1)).toObject());
        }
    }
    // Kept as an object from number to info, the form in which ApplyCache walks through it to fill
    // the yellow pages' cache.
    QJsonObject pages;
    QSqlQuery yellow(database);
    if (yellow.exec(QStringLiteral("select number, info_json from yellow_pages"))) {
        while (yellow.next())
            pages.insert(yellow.value(0).toString(), Parse(yellow.value(1)).toObject());
    }
    all.insert(QStringLiteral("contacts"), LoadContacts(database));
    all.insert(QStringLiteral("users"), LoadUsers(database));
    all.insert(QStringLiteral("rooms"), LoadRooms(database));
    all.insert(QStringLiteral("yellowPages"), pages);
    all.insert(QStringLiteral("conversations"), LoadConversations(database));
    return all;
}

} // namespace ks::chat::impl::store
