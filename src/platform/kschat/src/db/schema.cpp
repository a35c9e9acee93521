#include "db/schema.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace ks::chat::db {

namespace {

// first_name, last_name and is_deleted live in one table each: readers join user and vcard
// and name these columns unqualified.
const char *const kStatements[] = {
    "create table if not exists contact (id integer primary key autoincrement, "
    "contact_id text unique, first_name text, last_name text, birthday text, company text, "
    "department text, job_title text, note text, site text, favorite integer default 0, "
    "phones_json text, emails_json text, sipIds text, avatar_id text, grey integer default 0, "
    "source text)",
    "create table if not exists user (user_id integer primary key, account text unique not null, "
    "vcard_id integer, status_type integer default -1, status_last_seen integer default 0, "
    "text text, is_deleted boolean default false, is_favorite integer default 0, "
    "chat_available integer default 1)",
    "create table if not exists vcard (vcard_id integer primary key, first_name text, "
    "last_name text, avatar_id text, pbxinfo_json text)",
    "create table if not exists conference_room (account text primary key, name text, "
    "number text, participants integer, access_mode integer, pin_mode integer, creator text, "
    "members_json text)",
    "create table if not exists profile (key text primary key, value text)",
    "create table if not exists yellow_pages (number text primary key, info_json text, "
    "updated integer)",
    // msg_key: the local id, or "s:" and the server id for a message made elsewhere.
    "create table if not exists message (id integer primary key autoincrement, chat text not "
    "null, msg_key text not null, sid text, local_id text, time integer, type integer, "
    "status integer, sender text, json text, unique (chat, msg_key))",
    "create table if not exists conversation (account text primary key, json text, "
    "draft_json text, data_json text, position integer)",
    "create index if not exists message_chat_time on message (chat, time)",
    "create index if not exists message_sid on message (chat, sid)",
    // The call history as last loaded, with its state (account, missed count, paging).
    "create table if not exists call_history (call_key text primary key, sid text, "
    "time integer, json text)",
    "create index if not exists call_history_order on call_history (time, sid)",
    "create table if not exists call_history_state (key text primary key, value text)",
    // Link previews by URL: the preview's text and its PNG picture.
    "create table if not exists link_preview (url text primary key, text text, image blob)",
};

} // namespace

bool CreateSchema(QSqlDatabase &database, QString &error)
{
    for (const char *statement : kStatements) {
        QSqlQuery query(database);
        if (!query.exec(QString::fromLatin1(statement))) {
            error = query.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace ks::chat::db
