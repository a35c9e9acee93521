/*
 * Plays a support desk over HTTP, holding each user's tickets as JSON objects, latest added first,
 * with the attached files kept by id. A request goes from a handler set by install() through
 * answer() to data(), which reads the body, finds the ticket, changes it in place and passes it to
 * the push callback through changed(). One counter numbers tickets, comments and files, so ids
 * depend on the order of calls. install() has to come before a file is attached or a state
 * restored, because attachment addresses are written into the comments at that moment and are
 * empty without a server.
 */
#include "support/fakes/bpmstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonDocument>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>

#include "support/fakes/webapiservice.h"

namespace kstest {

namespace {

qint64 bpmNow()
{
    return QDateTime::currentSecsSinceEpoch();
}

// The code appears twice: as the HTTP status and inside the envelope, whose data is null.
HttpServer::Response bpmNotFound()
{
    return HttpServer::Response(404, WebApiService::envelope(QJsonValue(), 404, "not found"));
}

// Builds the short form of a ticket for the list. The id is stored as "requestId" but listed as
// "ticketId", and the message and comments are left out. A key the ticket lacks, possible after
// restore(), is left out too, since inserting an undefined value removes the key.
QJsonObject bpmListEntry(const QJsonObject &ticket)
{
    QJsonObject entry;
    for (const char *key : { "categoryId", "createdDate", "updatedDate", "closeDate", "subject",
             "number", "status", "viewed" })
        entry.insert(QLatin1String(key), ticket.value(QLatin1String(key)));
    entry.insert(QStringLiteral("ticketId"), ticket.value(QStringLiteral("requestId")));
    return entry;
}

} // namespace

const QString BpmStore::NewStatus = QStringLiteral("ae5f2f10-f46b-1410-fd9a-0050ba5d6c38");
const QString BpmStore::InProgressStatus = QStringLiteral("7e9f1204-f46b-1410-fb9a-0050ba5d6c38");
const QString BpmStore::ClosedStatus = QStringLiteral("3e7f420c-f46b-1410-fc9a-0050ba5d6c38");
const QString BpmStore::CancelledStatus = QStringLiteral("6e5f4218-f46b-1410-fe9a-0050ba5d6c38");
// The category registry in data() spells out this same id, so the two have to change together.
const QString BpmStore::TechCategory = QStringLiteral("86a6b389-bdf1-4ce2-a2fb-c45b86381db9");

BpmStore::BpmStore(Push push, MemberOf memberOf)
    : m_push(std::move(push))
    , m_memberOf(std::move(memberOf))
{
}

QStringList BpmStore::paths()
{
    return { QStringLiteral("/bpm/getRegistries"), QStringLiteral("/bpm/getTickets"),
        QStringLiteral("/bpm/getTicketInfo"), QStringLiteral("/bpm/setTicketViewed"),
        QStringLiteral("/bpm/sendMessage"), QStringLiteral("/bpm/addTicketComment") };
}

void BpmStore::install(HttpServer &server, const UserOf &userOf)
{
    m_server = &server;
    for (const QString &path : paths()) {
        // Path and userOf are captured by value, so the caller's function may be a temporary. The
        // store itself is captured by pointer and has to stay alive while the server can call the
        // handlers.
        server.setHandler(path, [this, path, userOf](const HttpServer::Request &request) {
            return answer(userOf(request), path, request);
        });
    }
    server.setHandler(filePath(), [this](const HttpServer::Request &request) {
        const QString id = QUrlQuery(request.query()).queryItemValue(QStringLiteral("id"));
        const auto found = m_files.constFind(id);
        if (found == m_files.constEnd())
            return HttpServer::Response(404, "not found");
        return HttpServer::Response(200, *found).header("Content-Type", "application/octet-stream");
    });
}

// Returns a pointer into the stored list, so edits through it change the store itself. It holds
// only until m_tickets is next changed: adding a ticket or restoring a state can move the objects,
// so look the ticket up again afterwards. Null means the user has no such ticket, even if another
// user does.
QJsonObject *BpmStore::find(const QString &user, const QString &ticketId)
{
    auto found = m_tickets.find(user);
    if (found == m_tickets.end())
        return nullptr;
    for (QJsonObject &ticket : *found) {
        if (ticket.value(QStringLiteral("requestId")).toString() == ticketId)
            return &ticket;
    }
    return nullptr;
}

QJsonArray BpmStore::tickets(const QString &user) const
{
    QJsonArray out;
    for (const QJsonObject &ticket : m_tickets.value(user))
        out.append(ticket);
    return out;
}

// Makes a comment without attaching it to a ticket; the caller appends it. Each call uses up a
// number of the shared counter: in a fresh store the first ticket is "T-1", a reply to it is
// "cm-2" and the file with that reply is "f-3". The desk's member id also stands in for a user's
// own when no MemberOf was given.
QJsonObject BpmStore::comment(const QString &user, const QString &text, bool own)
{
    const QString member = own && m_memberOf ? m_memberOf(user) : QStringLiteral("9001");
    return { { QStringLiteral("commentId"), QStringLiteral("cm-%1").arg(m_next++) },
        { QStringLiteral("message"), text }, { QStringLiteral("createdDate"), bpmNow() },
        { QStringLiteral("createdBy"),
            QJsonObject { { QStringLiteral("memberId"), member },
                { QStringLiteral("fullName"), own ? user : QStringLiteral("Служба поддержки") } } },
        { QStringLiteral("contacts"), QJsonObject() },
        { QStringLiteral("attachments"), QJsonArray() } };
}

// The number is padded to six digits, so the 42nd id taken gives "T-42" and "SR-000042". The close
// date starts as null rather than absent, and the ticket counts as viewed until a caller says
// otherwise.
QString BpmStore::addTicket(const QString &user, const QString &category, const QString &message,
    qint64 createdSecs, const QString &status)
{
    const int n = m_next++;
    const QString id = QStringLiteral("T-%1").arg(n);
    QJsonObject ticket { { QStringLiteral("requestId"), id },
        { QStringLiteral("categoryId"), category }, { QStringLiteral("createdDate"), createdSecs },
        { QStringLiteral("updatedDate"), createdSecs },
        { QStringLiteral("closeDate"), QJsonValue() }, { QStringLiteral("subject"), QString() },
        { QStringLiteral("number"), QStringLiteral("SR-%1").arg(n, 6, 10, QLatin1Char('0')) },
        { QStringLiteral("status"), status }, { QStringLiteral("viewed"), true },
        { QStringLiteral("message"), message },
        { QStringLiteral("createdBy"),
            QJsonObject { { QStringLiteral("memberId"), m_memberOf ? m_memberOf(user) : QString() },
                { QStringLiteral("fullName"), user } } },
        { QStringLiteral("contacts"), QJsonObject() },
        { QStringLiteral("attachments"), QJsonArray() },
        { QStringLiteral("comments"), QJsonArray() } };
    // Prepending puts the latest added ticket first whatever its createdSecs, so tickets with past
    // dates should be added oldest first.
    m_tickets[user].prepend(ticket);
    return id;
}

QString BpmStore::fileUrl(const QString &fileId) const
{
    return m_server ? m_server->url(filePath() + QStringLiteral("?id=") + fileId).toString()
                    : QString();
}

// The result holds the tickets, the files and the counter, but not the recorded error reports or
// the auto-reply delay. File bytes go in as Base64 because a JSON string cannot carry arbitrary
// bytes.
QJsonObject BpmStore::state() const
{
    QJsonObject users;
    for (auto user = m_tickets.cbegin(); user != m_tickets.cend(); ++user) {
        QJsonArray tickets;
        for (const QJsonObject &ticket : *user)
            tickets.append(ticket);
        users.insert(user.key(), tickets);
    }
    QJsonObject files;
    for (auto file = m_files.cbegin(); file != m_files.cend(); ++file)
        files.insert(file.key(), QString::fromLatin1(file->toBase64()));
    return { { QStringLiteral("tickets"), users }, { QStringLiteral("files"), files },
        { QStringLiteral("next"), m_next } };
}

// Reads everything into local tables and replaces the members only at the end, so an early return
// leaves the store as it was. Only the outer shapes are checked: users must map to arrays of
// objects and files to strings, while missing comments or attachments count as empty.
bool BpmStore::restore(const QJsonObject &state)
{
    const QJsonValue next = state.value(QStringLiteral("next"));
    const QJsonValue users = state.value(QStringLiteral("tickets"));
    const QJsonValue kept = state.value(QStringLiteral("files"));
    if (!next.isDouble() || !users.isObject() || !kept.isObject())
        return false;
    QHash<QString, QList<QJsonObject>> tickets;
    const QJsonObject byUser = users.toObject();
    for (auto user = byUser.constBegin(); user != byUser.constEnd(); ++user) {
        if (!user->isArray())
            return false;
        // This reference stays valid because nothing is inserted into the outer table until the
        // user's tickets are read. Appending keeps the saved order, where addTicket() would
        // reverse it.
        QList<QJsonObject> &own = tickets[user.key()];
        for (const QJsonValue &value : user->toArray()) {
            if (!value.isObject())
                return false;
            // Files are served at this run's address.
            QJsonObject ticket = value.toObject();
            QJsonArray comments = ticket.value(QStringLiteral("comments")).toArray();
            // toObject() and toArray() give copies, so each changed level has to be put back into
            // the one above: file into attachments, attachments into comment, comment into
            // comments, comments into ticket. Skip one and the new address is lost.
            for (QJsonValueRef each : comments) {
                QJsonObject comment = each.toObject();
                QJsonArray attachments = comment.value(QStringLiteral("attachments")).toArray();
                for (QJsonValueRef attachment : attachments) {
                    QJsonObject file = attachment.toObject();
                    file.insert(QStringLiteral("sourceUrl"),
                        fileUrl(file.value(QStringLiteral("fileId")).toString()));
                    attachment = file;
                }
                comment.insert(QStringLiteral("attachments"), attachments);
                each = comment;
            }
            ticket.insert(QStringLiteral("comments"), comments);
            own.append(ticket);
        }
    }
    QHash<QString, QByteArray> files;
    const QJsonObject byId = kept.toObject();
    for (auto file = byId.constBegin(); file != byId.constEnd(); ++file) {
        if (!file->isString())
            return false;
        files.insert(file.key(), QByteArray::fromBase64(file->toString().toLatin1()));
    }
    m_tickets = std::move(tickets);
    m_files = std::move(files);
    // Carrying on from the saved counter keeps new ids from repeating those of restored tickets,
    // comments and files.
    m_next = next.toInt();
    return true;
}

// Sends the whole ticket, comments included, so it has to be called after the last edit. Without a
// push callback the change is stored silently.
void BpmStore::changed(const QString &user, const QJsonObject &ticket)
{
    if (m_push)
        m_push(user, 1301, { { QStringLiteral("ticket"), ticket } });
}

// An unknown ticket is ignored, which also covers an automatic reply that fires after restore()
// has dropped its ticket. A reply moves the ticket to the in-progress status whatever it was
// before, a closed one included, and marks it unread.
void BpmStore::reply(
    const QString &user, const QString &ticketId, const QString &text, bool withFile)
{
    QJsonObject *ticket = find(user, ticketId);
    if (!ticket)
        return;
    QJsonObject answer = comment(user, text, false);
    if (withFile) {
        const QString fileId = QStringLiteral("f-%1").arg(m_next++);
        const QByteArray content = "Проверьте настройки сети и перезапустите приложение.\n";
        // The reported size is that of these UTF-8 bytes, not the number of characters, so it
        // matches what the file handler serves.
        m_files.insert(fileId, content);
        const QString url = fileUrl(fileId);
        answer.insert(QStringLiteral("attachments"),
            QJsonArray { QJsonObject { { QStringLiteral("attachId"), fileId },
                { QStringLiteral("fileId"), fileId },
                { QStringLiteral("filename"), QStringLiteral("answer.txt") },
                { QStringLiteral("sourceUrl"), url },
                { QStringLiteral("size"), content.size() } } });
    }
    // value() returns a copy of the array, so the longer one has to be inserted again for the
    // ticket to change.
    QJsonArray comments = ticket->value(QStringLiteral("comments")).toArray();
    comments.append(answer);
    ticket->insert(QStringLiteral("comments"), comments);
    ticket->insert(QStringLiteral("status"), InProgressStatus);
    ticket->insert(QStringLiteral("viewed"), false);
    ticket->insert(QStringLiteral("updatedDate"), bpmNow());
    changed(user, *ticket);
}

HttpServer::Response BpmStore::answer(
    const QString &user, const QString &path, const HttpServer::Request &request)
{
    // data() only ever clears this flag, so it must start as true. The flag is needed because an
    // empty object is a normal successful result and cannot signal a missing ticket.
    bool found = true;
    const QJsonValue value = data(user, path, request, found);
    if (!found)
        return bpmNotFound();
    return HttpServer::Response::json(WebApiService::envelope(value));
}

QJsonValue BpmStore::data(
    const QString &user, const QString &path, const HttpServer::Request &request, bool &found)
{
    // Takes both JSON and multipart bodies: a body that is not JSON parses to an empty object,
    // which the form fields then fill as strings. If several parts carry a file name, the last one
    // wins.
    QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QByteArray file;
    QString fileName;
    for (const HttpServer::Request::FormPart &part : request.formParts()) {
        if (part.hasFileName) {
            file = part.body;
            fileName = QString::fromUtf8(part.fileName);
        } else {
            body.insert(QString::fromUtf8(part.name), QString::fromUtf8(part.body));
        }
    }
    const QString ticketId = body.value(QStringLiteral("ticketId")).toString();
    // The requests that need no existing ticket come first; from the lookup further down, an
    // unknown ticket ends in 404.
    if (path == QLatin1String("/bpm/getRegistries")) {
        QJsonArray items;
        // Any type other than "statuses", or none, gets the categories.
        if (body.value(QStringLiteral("type")).toString() == QLatin1String("statuses")) {
            items = { QJsonObject { { "id", NewStatus }, { "name", "Новая" } },
                QJsonObject { { "id", InProgressStatus }, { "name", "В работе" } },
                QJsonObject { { "id", ClosedStatus }, { "name", "Закрыта" } },
                QJsonObject { { "id", CancelledStatus }, { "name", "Отменена" } } };
        } else {
            // Every category the ticket form offers, as the desk's registry names them.
            const QList<QPair<const char *, const char *>> categories {
                { "7929295b-0062-45ee-918c-340ee0ded1af", "Подключение услуг" },
                { "d9ef08a4-8e6a-42f8-a3d1-2dffa662014a", "Отключение услуг" },
                { "e9788ec0-af5a-4a87-aa6a-946c1d40b4f0", "Смена тарифа" },
                { "ad9512d3-e3a6-4acf-a152-3188f5935ed1", "Номера и переадресация" },
                { "32fb670a-eb2c-403e-99e4-5012e7a8029f", "Счета и акты" },
                { "97db7185-57c1-4460-9d64-dd24883c24b5", "Оплата и баланс" },
                { "d6e6d2a3-d219-4745-8759-68a0effeb257", "Договор и реквизиты" },
                { "86a6b389-bdf1-4ce2-a2fb-c45b86381db9", "Качество связи" },
                { "12d82958-377e-4f44-a0c5-143caa89a4a1", "Входящие вызовы" },
                { "9540761a-7a94-4508-afe5-65e3fdedd9f3", "Исходящие вызовы" },
                { "c9ee2262-f955-4729-9f6d-1737ef89b0d7", "Настройка телефонов" },
                { "a5cc3888-4173-48b4-af58-b70e56ab1abc", "Запись разговоров" },
                { "83e4fae5-fff2-42fd-9239-38cec9923390", "Чаты и сообщения" },
                { "2f7e04d6-2034-4751-ac44-fb95bfa08155", "Работа приложения" },
                { "91671071-3084-47b3-841b-cb3e62fc307a", "Другой вопрос" }
            };
            for (const auto &[id, name] : categories)
                items.append(QJsonObject {
                    { "id", QString::fromLatin1(id) }, { "name", QString::fromUtf8(name) } });
        }
        return QJsonObject { { QStringLiteral("items"), items } };
    }
    if (path == QLatin1String("/bpm/getTickets")) {
        QJsonArray list;
        for (const QJsonObject &ticket : m_tickets.value(user))
            list.append(bpmListEntry(ticket));
        return QJsonObject { { QStringLiteral("tickets"), list } };
    }
    if (path == QLatin1String("/bpm/sendMessage")) {
        const QString id = addTicket(user, body.value(QStringLiteral("categoryId")).toString(),
            QStringLiteral("Обращение из приложения: ") +
                body.value(QStringLiteral("message")).toString(),
            bpmNow());
        // The lookup cannot fail, as the ticket was added just above. It is still needed because
        // addTicket() returns only the id, and subject and viewed are set before the push so that
        // the event shows the finished ticket.
        QJsonObject *ticket = find(user, id);
        ticket->insert(QStringLiteral("subject"), body.value(QStringLiteral("subject")));
        ticket->insert(QStringLiteral("viewed"), false);
        changed(user, *ticket);
        // Zero replies on the next turn of the event loop, so the reply never runs inside this
        // request. The timer keeps the id and not the pointer, which later changes to the list
        // could leave dangling. The delay is read here, so a later setAutoReply() does not affect
        // a timer already started.
        if (m_autoReplyMs >= 0)
            QTimer::singleShot(m_autoReplyMs, [this, user, id] {
                reply(user, id,
                    QStringLiteral(
                        "Здравствуйте! Мы проверили настройки, файл с ответом во вложении."),
                    true);
            });
        // The answer carries no id; the client learns it from the pushed ticket or the ticket
        // list.
        return QJsonObject();
    }
    QJsonObject *ticket = find(user, ticketId);
    // The path check matters when answer() is called directly: without it, an unknown path with a
    // valid ticket id would be handled as a new comment.
    if (!ticket || !paths().contains(path)) {
        found = false;
        return {};
    }
    // Reading a ticket does not mark it viewed; only "/bpm/setTicketViewed" does.
    if (path == QLatin1String("/bpm/getTicketInfo"))
        return *ticket;
    if (path == QLatin1String("/bpm/setTicketViewed")) {
        ticket->insert(QStringLiteral("viewed"), true);
        changed(user, *ticket);
        return QJsonObject();
    }
    // "/bpm/addTicketComment"
    QJsonObject added = comment(user, body.value(QStringLiteral("message")).toString(), true);
    // The file name decides whether there is an attachment, so an empty file with a name is still
    // kept. Unlike a desk reply, the user's comment leaves the status and the viewed mark alone.
    if (!fileName.isEmpty()) {
        const QString fileId = QStringLiteral("f-%1").arg(m_next++);
        m_files.insert(fileId, file);
        added.insert(QStringLiteral("attachments"),
            QJsonArray { QJsonObject { { QStringLiteral("attachId"), fileId },
                { QStringLiteral("fileId"), fileId }, { QStringLiteral("filename"), fileName },
                { QStringLiteral("sourceUrl"), fileUrl(fileId) },
                { QStringLiteral("size"), file.size() } } });
        // Error reports are told from other attachments by this ending alone. They stay ordinary
        // attachments as well, and the report entry records only who, where and how large.
        if (fileName.endsWith(QLatin1String(".logs.zip")))
            m_reports.append(QJsonObject { { QStringLiteral("user"), user },
                { QStringLiteral("ticketId"), ticketId },
                { QStringLiteral("size"), file.size() } });
    }
    QJsonArray comments = ticket->value(QStringLiteral("comments")).toArray();
    comments.append(added);
    ticket->insert(QStringLiteral("comments"), comments);
    ticket->insert(QStringLiteral("updatedDate"), bpmNow());
    changed(user, *ticket);
    return QJsonObject();
}

} // namespace kstest
