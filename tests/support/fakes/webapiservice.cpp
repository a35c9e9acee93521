/*
 * Answers a web API's routes on an HttpServer, with fixed replies and with two stateful parts that
 * share the same reply envelope. WebApiService builds the fixed replies from JSON literals, and
 * install() sets them as ready responses. SmsListStore keeps SMS lists and their texts per user
 * and can report changes through a push callback; delivery of a text moves on when its results are
 * asked for or advance() is called. The auto-attendant part keeps rules and melodies per account,
 * with the rules starting from the fixed ones. Both stateful parts can be written out as JSON and
 * restored from it.
 */
#include "support/fakes/webapiservice.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QtEndian>

#include <algorithm>

namespace kstest {

namespace {

// Keeps whether the literal was an array or an object, so callers finish with toArray() or
// toObject(). A literal with a syntax error gives a null document: the assertion stops a debug
// build there, and with assertions off the caller would get an empty object.
QJsonValue parse(const char *json)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json));
    Q_ASSERT(!document.isNull());
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// Ids 1041 and 1042 are the rules "/autosecretary/get" lists. Another id falls through to rule
// 1043, the one the fixed "/autosecretary/add" replies with.
QJsonObject rule(int id)
{
    // This rule refers to other fixed replies: melody 7 is listed by "/product/getMelodies" and
    // group 12 by "/product/getGroups", where the id is a number while "param" here is text.
    // Change them together, or the rule points at nothing.
    if (id == 1041)
        return parse(R"({"rule_id": 1041, "name": "Рабочее время", "active": true,
            "direction": ["incoming", "internal"], "wait_time": 15, "melody_id": 7,
            "actions": [{"action": "redirect_group", "param": "12"}],
            "notifications": [{"action": "send_email", "param": "office@kavro.example"}],
            "schedule": {"schedule_id": "5501", "from": "01.02.2024", "until": "31.12.2024",
                "items": [{"type": "2", "from": "09:00", "until": "18:00"}]}})")
            .toObject();
    // Here melody_id is null and the schedule has no schedule_id, so code that reads rules has to
    // cope with both.
    if (id == 1042)
        return parse(R"({"rule_id": 1042, "name": "Ночь и выходные", "active": false,
            "direction": ["incoming"], "wait_time": 0, "melody_id": null,
            "actions": [{"action": "redirect_ext_number", "param": "+7 916 123-45-67",
                "wait_time": 30}],
            "notifications": [{"action": "send_sms_ext_number", "param": "79161234567"},
                {"action": "send_email", "param": "duty@kavro.example"}],
            "schedule": {"items": [{"type": "3", "from": "00:00", "until": "23:59"},
                {"type": "11", "date": "01.01.2025", "from": "00:00", "until": "23:59"}]}})")
            .toObject();
    return parse(R"({"rule_id": 1043, "name": "Голосовая почта", "active": true,
        "direction": ["incoming"], "wait_time": 20, "melody_id": 1,
        "actions": [{"action": "voice_mail", "param": "voicemail@kavro.example"}],
        "notifications": [], "schedule": {}})")
        .toObject();
}

// The three tickets give closeDate in three forms: null, a number, and not at all. Their
// categoryId and status values are ids from registryData(), so a new value here needs an entry
// there too.
QJsonArray tickets()
{
    return parse(R"([
        {"ticketId": "T-1001", "categoryId": "c-telephony", "createdDate": 1706774400,
         "updatedDate": 1706860800, "closeDate": null, "subject": "Не проходят входящие звонки",
         "number": "SR-000123", "status": "inwork", "viewed": false},
        {"ticketId": "T-0998", "categoryId": "c-billing", "createdDate": 1704067200,
         "updatedDate": 1704153600, "closeDate": 1704240000, "subject": "Счёт за январь",
         "number": "SR-000120", "status": "closed", "viewed": true},
        {"ticketId": "T-0990", "categoryId": "c-telephony", "createdDate": 1703980800,
         "updatedDate": 1703980800, "subject": "Настройка переадресации",
         "number": "SR-000117", "status": "new", "viewed": true}])")
        .toArray();
}

// The details of one ticket under the id the caller asks for: the content stays the same whatever
// the id. Types vary on purpose of coverage by value: memberId and accountId appear as numbers and
// as text, and so does an attachment's size (48213 and "2048").
QJsonObject ticketInfo(const QString &ticketId, const QString &fileUrl)
{
    QJsonObject ticket = parse(R"({"categoryId": "c-telephony",
        "createdDate": 1706774400, "updatedDate": 1706860800, "closeDate": null,
        "subject": "Не проходят входящие звонки", "number": "SR-000123", "status": "inwork",
        "viewed": false, "message": "С утра не проходят входящие на номер 8 800 555-35-35.",
        "createdBy": {"memberId": 123, "abonentId": "4242", "accountId": 987654321,
            "fullName": "Анна Смирнова", "phone": "+74951234567", "email": "anna@kavro.example"},
        "contacts": {"fullName": "Анна Смирнова", "email": "anna@kavro.example",
            "phone": "+74951234567"},
        "comments": [
            {"commentId": "cm-1", "message": "Проверяем маршрутизацию.", "createdDate": 1706778000,
             "createdBy": {"memberId": "77", "abonentId": null, "accountId": "support-1",
                 "fullName": "Служба поддержки", "phone": "", "email": "support@kavro.example"},
             "contacts": {}, "attachments": []},
            {"commentId": "cm-2", "message": "Прикладываю журнал.", "createdDate": 1706781600,
             "createdBy": {"memberId": 123, "abonentId": "4242", "accountId": 987654321,
                 "fullName": "Анна Смирнова", "phone": "+74951234567",
                 "email": "anna@kavro.example"},
             "contacts": {"fullName": "Анна Смирнова", "email": "anna@kavro.example",
                 "phone": "+74951234567"},
             "attachments": [{"attachId": "at-2", "fileId": "f-2", "filename": "calls.csv",
                 "size": "2048"}]}]})")
                             .toObject();
    // The id and the file's address depend on the call, so they are added after the literal is
    // parsed.
    ticket.insert(QStringLiteral("requestId"), ticketId);
    ticket.insert(QStringLiteral("attachments"),
        QJsonArray { QJsonObject { { QStringLiteral("attachId"), QStringLiteral("at-1") },
            { QStringLiteral("fileId"), QStringLiteral("f-1") },
            { QStringLiteral("filename"), QStringLiteral("screenshot.png") },
            { QStringLiteral("sourceUrl"), fileUrl }, { QStringLiteral("size"), 48213 } } });
    return ticket;
}

// Newest first, with stime as text in milliseconds. The second list has had no message, which
// shows as an empty lastMessage object and not as a missing member. The first list's lastMessage
// repeats text "s-3" of smsMessages(), so the two need to change together.
QJsonArray smsLists()
{
    return parse(R"([
        {"account": "sms-5f2c", "topic": "Клиенты VIP", "stime": "1706860800123",
         "numbers": ["79161234567", "79031112233"], "numbersCount": 2, "localId": "loc-1",
         "lastMessage": {"sid": "s-3", "account": "sms-5f2c", "text": "Скидка 20% до пятницы",
             "localId": "loc-m3", "state": "done", "stime": "1706860800123", "sentCount": 2,
             "deliveredCount": 1, "totalCount": 2, "failedCount": 1}},
        {"account": "sms-7a01", "topic": "Сотрудники", "stime": "1706774400000",
         "numbers": ["79261234567"], "numbersCount": 1, "localId": "",
         "lastMessage": {}}])")
        .toArray();
}

// The texts of list "sms-5f2c", newest first. historyData() depends on that order to find what is
// older than a given sid.
QJsonArray smsMessages()
{
    return parse(R"([
        {"sid": "s-3", "account": "sms-5f2c", "text": "Скидка 20% до пятницы", "localId": "loc-m3",
         "state": "done", "stime": "1706860800123", "sentCount": 2, "deliveredCount": 1,
         "totalCount": 2, "failedCount": 1},
        {"sid": "s-2", "account": "sms-5f2c", "text": "Мы переехали", "localId": "loc-m2",
         "state": "inprogress", "stime": "1706774400000", "sentCount": 1, "deliveredCount": 0,
         "totalCount": 2, "failedCount": 0},
        {"sid": "s-1", "account": "sms-5f2c", "text": "Добро пожаловать", "localId": "loc-m1",
         "state": "done", "stime": "1706688000000", "sentCount": 2, "deliveredCount": 2,
         "totalCount": 2, "failedCount": 0}])")
        .toArray();
}

// Filters the fixed lists by account, then drops the numbers, then cuts to the limit. A request
// without "withNumbers" gets the numbers, unlike in SmsListStore, where a missing flag leaves them
// out.
QJsonValue smsListsData(const QJsonObject &body)
{
    const bool withNumbers = body.value(QStringLiteral("withNumbers")).toBool(true);
    const QJsonArray wanted = body.value(QStringLiteral("accounts")).toArray();
    QJsonArray lists;
    for (const QJsonValue &value : smsLists()) {
        QJsonObject list = value.toObject();
        // The presence of "accounts" decides, not its content: an empty array matches no list and
        // gives an empty reply, while a missing one lets both lists through.
        if (body.contains(QStringLiteral("accounts")) &&
            !wanted.contains(list.value(QStringLiteral("account"))))
            continue;
        if (!withNumbers)
            list.remove(QStringLiteral("numbers"));
        lists.append(list);
    }
    // The limit cuts from the end, so the newest lists stay. Zero, a negative number or a missing
    // limit means no limit.
    const int limit = body.value(QStringLiteral("limit")).toInt(0);
    while (limit > 0 && lists.size() > limit)
        lists.removeLast();
    return QJsonObject { { QStringLiteral("smslists"), lists } };
}

// Pages back through the texts: the reply starts with the one just older than beforeSid, or with
// the newest when beforeSid is missing. With beforeSid "s-3" and limit 1, "s-3" is passed over,
// "s-2" is taken and "s-1" no longer fits. An unknown sid gives an empty page.
QJsonValue historyData(const QJsonObject &body)
{
    const QString before = body.value(QStringLiteral("beforeSid")).toString();
    const int limit = body.value(QStringLiteral("limit")).toInt(0);
    QJsonArray page;
    bool older = before.isEmpty();
    for (const QJsonValue &message : smsMessages()) {
        if (older && (limit <= 0 || page.size() < limit))
            page.append(message);
        // Updated after the append, so the text named by beforeSid is itself left out of the page.
        older |= message.toObject().value(QStringLiteral("sid")).toString() == before;
    }
    return QJsonObject { { QStringLiteral("messages"), page } };
}

// Limit works as in smsListsData(): a limit of 2 drops T-0990, the last entry, and zero or none
// keeps the three.
QJsonValue ticketsData(const QJsonObject &body)
{
    QJsonArray list = tickets();
    const int limit = body.value(QStringLiteral("limit")).toInt(0);
    while (limit > 0 && list.size() > limit)
        list.removeLast();
    return QJsonObject { { QStringLiteral("tickets"), list } };
}

// Two registries share the route. Only type "statuses" gives ticket statuses; another type, or
// none, gives the ticket categories.
QJsonValue registryData(const QJsonObject &body)
{
    if (body.value(QStringLiteral("type")).toString() == QLatin1String("statuses"))
        return parse(R"({"items": [{"id": "new", "name": "Новая"},
            {"id": "inwork", "name": "В работе"}, {"id": "closed", "name": "Закрыта"}]})");
    return parse(R"({"items": [{"id": "c-telephony", "name": "Телефония"},
        {"id": "c-billing", "name": "Оплата и документы"}, {"id": "c-other", "name": "Другое"}]})");
}

// An object and not a default QJsonValue, so that the envelope carries "data": {} where a default
// value would give null.
const QJsonObject Nothing;

} // namespace

// Account and Hash are what "/register" returns, so a test can compare what a client stored with
// these constants.
const QString WebApiService::Account = QStringLiteral("u-4242-desk");
const QString WebApiService::Hash = QStringLiteral("5e884898da28047151d0e56f8dc62927");
// The token holds "+", "/" and "=", which have a meaning in url-encoded text: a client that puts
// it into a form body without escaping sends a different token, because "+" decodes to a space.
const QString WebApiService::AuthToken = QStringLiteral("eyJhbGciOiJSUzI1NiJ9.c2lnbi1vbg.sig+/=");
const QString WebApiService::RefreshToken = QStringLiteral("rt-8f14e45fceea167a5a36dedd4bea2543");

// Sets no route yet: the fixed replies come with install(), the ones with state with
// installAutoAttendant().
WebApiService::WebApiService(HttpServer &server)
    : m_server(server)
{
}

// The routes that answer in the envelope. answer() gives 404 for a path that is neither here nor
// one of the four handled apart, and install() takes its routes from here, so a new case in data()
// also needs its path in this list.
QStringList WebApiService::apiPaths()
{
    return { QStringLiteral("/autosecretary/get"), QStringLiteral("/autosecretary/add"),
        QStringLiteral("/autosecretary/update"), QStringLiteral("/autosecretary/del"),
        QStringLiteral("/product/getMelodies"), QStringLiteral("/product/delMelody"),
        QStringLiteral("/product/getGroups"), QStringLiteral("/feature/getGlobal"),
        QStringLiteral("/isServiceEnabled"), QStringLiteral("/bpm/getRegistries"),
        QStringLiteral("/bpm/getTickets"), QStringLiteral("/bpm/getTicketInfo"),
        QStringLiteral("/bpm/setTicketViewed"), QStringLiteral("/bpm/sendMessage"),
        QStringLiteral("/bpm/addTicketComment"), QStringLiteral("/smslist/create"),
        QStringLiteral("/smslist/edit"), QStringLiteral("/smslist/get"),
        QStringLiteral("/smslist/remove"), QStringLiteral("/smslist/send"),
        QStringLiteral("/smslist/resend"), QStringLiteral("/smslist/history/get"),
        QStringLiteral("/smslist/getResults"), QStringLiteral("/register"),
        QStringLiteral("/chat/public/search"), uploadPath() };
}

QString WebApiService::discoveryPath()
{
    return QStringLiteral("/sso/oidc/.well-known/openid-configuration");
}

QString WebApiService::tokenPath()
{
    return QStringLiteral("/sso/oidc/token");
}

QString WebApiService::sipListPath()
{
    return QStringLiteral("/credentials/sip");
}

// Answers the bytes of audioFile() rather than JSON, so it is kept out of apiPaths().
QString WebApiService::filePath()
{
    return QStringLiteral("/autosecretary/getFile");
}

QString WebApiService::uploadPath()
{
    return QStringLiteral("/product/addMelody");
}

// Builds a complete WAV file in memory: a 44-byte header followed by 1600 zero bytes. At 2 bytes a
// sample that is 800 samples, and 800 / 8000 is 0.1 s. The header's sizes follow the samples, but
// the rates below are written out and must be changed with the format.
QByteArray WebApiService::audioFile()
{
    // 8 kHz mono 16-bit PCM, a tenth of a second of silence.
    const QByteArray samples(1600, '\0');
    QByteArray wav("RIFF");
    // WAV numbers are little-endian. Converting through a byte buffer gives the same file on a
    // big-endian host, which copying the integer's memory would not.
    const auto append32 = [&wav](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        wav.append(bytes, 4);
    };
    const auto append16 = [&wav](quint16 value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        wav.append(bytes, 2);
    };
    // The RIFF size counts what follows this field: 36 more header bytes and the samples, here 36
    // + 1600 = 1636.
    append32(quint32(36 + samples.size()));
    wav.append("WAVEfmt ");
    // The format block is 16 bytes long and its fields have a fixed order: format 1 (PCM), 1
    // channel, sample rate, bytes a second (8000 * 1 * 2 = 16000), bytes a frame (1 * 2) and bits
    // a sample. Swapping two of these calls gives a file that players misread.
    append32(16);
    append16(1);
    append16(1);
    append32(8000);
    append32(16000);
    append16(2);
    append16(16);
    wav.append("data");
    append32(quint32(samples.size()));
    return wav + samples;
}

// Each code here has a case in event(). A code added to one has to be added to the other, or
// event() returns an object with nothing but its type.
QList<int> WebApiService::eventCodes()
{
    return { 1001, 1002, 1003, 1004, 1005, 101, 103, 1301 };
}

// Builds a push event's body from the same records the fixed replies use, so that an event and a
// later request agree. For example, 1001 announces list "sms-9c41", the account "/smslist/create"
// returns.
QJsonObject WebApiService::event(int code)
{
    QJsonObject event;
    switch (code) {
    case 1001:
    case 1002: {
        QJsonObject list = smsLists().at(0).toObject();
        if (code == 1001)
            list.insert(QStringLiteral("account"), QStringLiteral("sms-9c41"));
        else
            list.insert(QStringLiteral("topic"), QStringLiteral("Клиенты VIP и партнёры"));
        // The copy differs from the fixed list in one member: 1001 has a new account, 1002 keeps
        // account "sms-5f2c" and has a new topic. A receiver can thus tell an added list from a
        // changed one by the account.
        event.insert(QStringLiteral("smslist"), list);
        break;
    }
    case 1003:
        event.insert(QStringLiteral("account"), QStringLiteral("sms-7a01"));
        break;
    case 1004: {
        // Sid "s-4" is the one "/smslist/send" returns, and event 1005 below reports the delivery
        // of the same text.
        QJsonObject message = smsMessages().at(0).toObject();
        message.insert(QStringLiteral("sid"), QStringLiteral("s-4"));
        message.insert(QStringLiteral("state"), QStringLiteral("inprogress"));
        event.insert(QStringLiteral("message"), message);
        break;
    }
    case 1005:
        event = parse(R"({"sid": "s-4", "account": "sms-5f2c", "sentCount": 2,
            "deliveredCount": 2, "totalCount": 2, "failedCount": 0})")
                    .toObject();
        break;
    case 101:
        event = parse(R"({"from": "u-1001-anna", "status": {"type": "3", "text": "На встрече",
            "lastSeen": "1706860800123", "platform": "1"}})")
                    .toObject();
        break;
    case 103:
        event = parse(R"({"account": "u-1001-anna", "avatarId": "av-2291"})").toObject();
        break;
    case 1301: {
        // The same ticket as in "/bpm/getTicketInfo", now closed: the two inserts replace the
        // status "inwork" and the null closeDate.
        QJsonObject ticket = ticketInfo(QStringLiteral("T-1001"), QString());
        ticket.insert(QStringLiteral("status"), QStringLiteral("closed"));
        ticket.insert(QStringLiteral("closeDate"), 1706947200);
        event.insert(QStringLiteral("ticket"), ticket);
        break;
    }
    default:
        break;
    }
    // The type goes in last because 1005, 101 and 103 assign a whole new object to event, which
    // would drop a type set earlier. It is text: code 101 gives "101".
    event.insert(QStringLiteral("type"), QString::number(code));
    return event;
}

// "data" is passed through as it is, so a null value shows as "data": null. Refusals depend on
// that, with the reason in statusCode and status.
QByteArray WebApiService::envelope(const QJsonValue &data, int statusCode, const QString &status)
{
    const QJsonObject reply { { QStringLiteral("status"), status },
        { QStringLiteral("statusCode"), statusCode }, { QStringLiteral("data"), data } };
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Gives the reply's content without the envelope; answer() decides whether to wrap it. The
// discovery, token and SIP routes return their whole body here, since they go out unwrapped.
QJsonValue WebApiService::data(const QString &path, const QJsonObject &body) const
{
    if (path == QLatin1String("/autosecretary/get"))
        return QJsonObject { { QStringLiteral("rules"), QJsonArray { rule(1041), rule(1042) } } };
    // The reply does not depend on the rule that was sent; installAutoAttendant() sets up a route
    // that stores it.
    if (path == QLatin1String("/autosecretary/add"))
        return QJsonObject { { QStringLiteral("rule"), rule(1043) } };
    if (path == QLatin1String("/product/getMelodies"))
        return parse(R"({"melodies": [
            {"melody_id": 1, "name": "Классическая", "file_id": 9001, "system": true,
             "abonentId": null},
            {"melody_id": 7, "name": "Приветствие офиса", "file_id": "9007", "system": false,
             "abonentId": 4242}]})");
    if (path == QLatin1String("/product/getGroups"))
        return parse(R"({"groups": [
            {"id": 12, "name": "Отдел продаж", "users": 5, "extension": "201"},
            {"id": 13, "name": "Поддержка", "users": 3, "extension": "202"}]})");
    if (path == uploadPath())
        return parse(R"({"melody_id": 8})");
    if (path == QLatin1String("/feature/getGlobal"))
        return parse(R"({"features": [{"name": "sms_mailing"}, {"name": "bpm_tickets"},
            {"name": "public_chats"}]})");
    // A service counts as enabled unless its code is "fax", so a request without serviceCode also
    // gets true.
    if (path == QLatin1String("/isServiceEnabled"))
        return QJsonObject { { QStringLiteral("status"),
            body.value(QStringLiteral("serviceCode")).toString() != QLatin1String("fax") } };
    if (path == QLatin1String("/bpm/getRegistries"))
        return registryData(body);
    if (path == QLatin1String("/bpm/getTickets"))
        return ticketsData(body);
    // The attachment's address is built from the running server, so the server's address has to be
    // known when this is called. A missing or non-text ticketId reads as "T-1001".
    if (path == QLatin1String("/bpm/getTicketInfo"))
        return ticketInfo(body.value(QStringLiteral("ticketId")).toString(QStringLiteral("T-1001")),
            m_server.url(QStringLiteral("/bpm/files/f-1")).toString());
    if (path == QLatin1String("/smslist/create"))
        return QJsonObject { { QStringLiteral("account"), QStringLiteral("sms-9c41") } };
    if (path == QLatin1String("/smslist/get"))
        return smsListsData(body);
    // The account is echoed from the request, with "sms-5f2c" when there is none. A resend returns
    // the same sid as a send.
    if (path == QLatin1String("/smslist/send") || path == QLatin1String("/smslist/resend"))
        return QJsonObject {
            { QStringLiteral("account"),
                body.value(QStringLiteral("account")).toString(QStringLiteral("sms-5f2c")) },
            { QStringLiteral("sid"), QStringLiteral("s-4") }
        };
    if (path == QLatin1String("/smslist/history/get"))
        return historyData(body);
    if (path == QLatin1String("/smslist/getResults"))
        return parse(R"({"state": "done", "results": [
            {"number": "79161234567", "state": "delivered"},
            {"number": "79031112233", "state": "lost"},
            {"number": "79261234567", "state": "canceled"}]})");
    if (path == QLatin1String("/register"))
        return QJsonObject { { QStringLiteral("account"), Account },
            { QStringLiteral("hash"), Hash } };
    // The two chats give "created" once as text and once as a number, and the second has an empty
    // lastMessage, so a reader must accept both forms.
    if (path == QLatin1String("/chat/public/search"))
        return parse(R"({"chats": [
            {"account": "pub-news", "topic": "Новости компании", "description": "Объявления",
             "avatarId": "av-17", "created": "1706774400000", "isChannel": true, "type": 2,
             "showPreviousHistory": true, "channelType": "public", "vksLink": "",
             "creator": "u-ceo", "lastMessage": {"id": "m-90", "text": "Офис закрыт 8 марта"}},
            {"account": "pub-dev", "topic": "Разработка", "description": "",
             "avatarId": "", "created": 1704067200000, "isChannel": false, "type": 1,
             "showPreviousHistory": false, "channelType": "", "vksLink":
             "https://meet.kavro.example/meetings/dev", "creator": "u-lead",
             "lastMessage": {}}]})");
    // The endpoints are addresses on this same server, so a client that follows the document comes
    // back here for its token.
    if (path == discoveryPath())
        return QJsonObject { { QStringLiteral("issuer"),
                                 m_server.url(QStringLiteral("/sso/oidc")).toString() },
            { QStringLiteral("authorization_endpoint"),
                m_server.url(QStringLiteral("/sso/oidc/authorize")).toString() },
            { QStringLiteral("token_endpoint"), m_server.url(tokenPath()).toString() },
            { QStringLiteral("code_challenge_methods_supported"),
                QJsonArray { QStringLiteral("S256") } },
            { QStringLiteral("response_types_supported"), QJsonArray { QStringLiteral("code") } },
            { QStringLiteral("scopes_supported"),
                QJsonArray { QStringLiteral("openid"), QStringLiteral("offline_access") } } };
    if (path == tokenPath())
        return QJsonObject { { QStringLiteral("result"), 0 },
            { QStringLiteral("auth_token"), AuthToken },
            { QStringLiteral("refresh_token"), RefreshToken } };
    // Entries are "id:password". The first password itself holds a colon, so only a split at the
    // first colon gives it whole.
    if (path == sipListPath())
        return parse(R"({"result": 0, "data": ["74951234567@sip.kavro.example:Wq7:x9",
            "74951234568@sip.kavro.example:s3cret"]})");
    return Nothing; // the changes answer an empty object
}

// Computes a full HTTP response for a path and a request body. The checks go from special to
// general: the audio file, then the bare JSON documents, then the enveloped API.
HttpServer::Response WebApiService::answer(const QString &path, const QJsonObject &body) const
{
    if (path == filePath())
        return HttpServer::Response(200, audioFile()).header("Content-Type", "audio/wav");
    // These paths are not in apiPaths(), so this test must come before the 404 below, or they
    // would be refused.
    if (path == discoveryPath() || path == tokenPath() || path == sipListPath())
        return HttpServer::Response::json(QJsonDocument(data(path, body).toObject()).toJson());
    if (!apiPaths().contains(path))
        return HttpServer::Response(404, "not found");
    return HttpServer::Response::json(envelope(data(path, body)));
}

// The replies are computed once, here, and without a request. Limits and filters in a later
// request therefore change nothing: "/bpm/getTickets" with limit 1 still gets three tickets. To
// have the body count, a handler must call answer() with it.
void WebApiService::install()
{
    const QStringList paths = apiPaths()
        << filePath() << discoveryPath() << tokenPath() << sipListPath();
    for (const QString &path : paths)
        m_server.setResponse(path, answer(path));
}

} // namespace kstest

namespace kstest {

namespace {

// Milliseconds as text, the form "stime" has in the fixed replies too; smsStoreActivity() turns it
// back into a number.
QString smsStoreNow()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

// When something last happened to a list: its last message's time, or its creation time while
// nothing has been sent. A list made at 100 with a message sent at 250 counts as 250. Text that is
// not a number reads as 0 and sorts last.
qint64 smsStoreActivity(const QJsonObject &list)
{
    const QString sent = list.value(QStringLiteral("lastMessage"))
                             .toObject()
                             .value(QStringLiteral("stime"))
                             .toString();
    return (sent.isEmpty() ? list.value(QStringLiteral("stime")).toString() : sent).toLongLong();
}

// The 404 is both the HTTP status and the envelope's statusCode, so a client may look at either.
HttpServer::Response smsStoreNotFound()
{
    return HttpServer::Response(404, WebApiService::envelope(QJsonValue(), 404, "not found"));
}

} // namespace

// The callback may be empty; emitEvent() then drops the events and the store works on without
// pushes.
SmsListStore::SmsListStore(Push push)
    : m_push(std::move(push))
{
}

// data() depends on this list: answer() lets no other path through, which is why data() can treat
// whatever is left at its end as "/smslist/getResults".
QStringList SmsListStore::paths()
{
    return { QStringLiteral("/smslist/create"), QStringLiteral("/smslist/edit"),
        QStringLiteral("/smslist/get"), QStringLiteral("/smslist/remove"),
        QStringLiteral("/smslist/send"), QStringLiteral("/smslist/resend"),
        QStringLiteral("/smslist/history/get"), QStringLiteral("/smslist/getResults") };
}

// The handlers hold a pointer to this store, so it has to live as long as the server may call
// them. The path and userOf are captured by value because the loop variable and the argument are
// gone by then. A body that is not a JSON object is read as an empty one.
void SmsListStore::install(HttpServer &server, const UserOf &userOf)
{
    for (const QString &path : paths()) {
        server.setHandler(path, [this, path, userOf](const HttpServer::Request &request) {
            return answer(userOf(request), path, QJsonDocument::fromJson(request.body).object());
        });
    }
}

void SmsListStore::emitEvent(const QString &user, int type, const QJsonObject &body) const
{
    if (m_push)
        m_push(user, type, body);
}

// Returns a pointer into the user's own list, or null for an unknown user or account. It holds
// until lists are added to or removed from that user, so take it again after such a change.
SmsListStore::List *SmsListStore::find(const QString &user, const QString &account)
{
    auto found = m_users.find(user);
    if (found == m_users.end())
        return nullptr;
    for (List &list : *found) {
        if (list.record.value(QStringLiteral("account")).toString() == account)
            return &list;
    }
    return nullptr;
}

// Latest activity first, which is the order "/smslist/get" pages through. The sort is stable, so
// lists with the same time keep the order they were created in. An unknown user has no lists.
QJsonArray SmsListStore::lists(const QString &user) const
{
    QList<QJsonObject> sorted;
    for (const List &list : m_users.value(user))
        sorted.append(list.record);
    std::stable_sort(sorted.begin(), sorted.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return smsStoreActivity(a) > smsStoreActivity(b);
    });
    QJsonArray array;
    for (const QJsonObject &list : sorted)
        array.append(list);
    return array;
}

HttpServer::Response SmsListStore::answer(
    const QString &user, const QString &path, const QJsonObject &body)
{
    if (!paths().contains(path))
        return HttpServer::Response(404, "not found");
    const QJsonValue reply = data(user, path, body);
    // Undefined is how data() says "no such list or text". It differs from null and from the empty
    // object of a successful change, so neither of those turns into a 404.
    if (reply.isUndefined())
        return smsStoreNotFound();
    return HttpServer::Response::json(WebApiService::envelope(reply));
}

// The order of the branches matters: creating and listing need no existing list, the routes after
// find() need one, and those after the sid lookup also need a text. A route moved above its lookup
// would work on a null pointer, one moved below an unneeded lookup would answer 404.
QJsonValue SmsListStore::data(const QString &user, const QString &path, const QJsonObject &body)
{
    const QString account = body.value(QStringLiteral("account")).toString();
    if (path == QLatin1String("/smslist/create")) {
        const QJsonArray numbers = body.value(QStringLiteral("numbers")).toArray();
        List list;
        // One counter numbers both lists and texts and is never reused after a removal. With
        // m_next at 7, this list is "sms-0007" and a text sent next is "s-8".
        list.record =
            QJsonObject { { QStringLiteral("account"),
                              QStringLiteral("sms-%1").arg(m_next++, 4, 10, QLatin1Char('0')) },
                { QStringLiteral("topic"), body.value(QStringLiteral("topic")) },
                { QStringLiteral("stime"), smsStoreNow() }, { QStringLiteral("numbers"), numbers },
                { QStringLiteral("numbersCount"), numbers.size() },
                { QStringLiteral("localId"), body.value(QStringLiteral("localId")) },
                { QStringLiteral("lastMessage"), QJsonObject() } };
        // Stored before the event goes out, so a callback that looks into the store already finds
        // the list. The first list of a user creates the user's entry.
        m_users[user].append(list);
        emitEvent(user, 1001, { { QStringLiteral("smslist"), list.record } });
        return QJsonObject { { QStringLiteral("account"), list.record.value("account") } };
    }
    if (path == QLatin1String("/smslist/get")) {
        // A missing flag means false here, so a client has to ask for the numbers; numbersCount
        // stays in the reply without them.
        const bool withNumbers = body.value(QStringLiteral("withNumbers")).toBool();
        const QJsonArray wanted = body.value(QStringLiteral("accounts")).toArray();
        const qint64 before = body.value(QStringLiteral("beforeTime")).toInteger();
        const int limit = body.value(QStringLiteral("limit")).toInt();
        QJsonArray page;
        for (const QJsonValue &value : lists(user)) {
            QJsonObject list = value.toObject();
            // Named accounts are returned whatever their age. Without "accounts", a list must be
            // strictly older than beforeTime: with lists active at 300, 200 and 100 and beforeTime
            // 300, the page starts at 200, so the last time of one page asks for the next.
            if (body.contains(QStringLiteral("accounts"))
                    ? !wanted.contains(list.value(QStringLiteral("account")))
                    : smsStoreActivity(list) >= before)
                continue;
            if (!withNumbers)
                list.remove(QStringLiteral("numbers"));
            // Checked after the filters, so lists that were skipped do not use up the limit. Zero
            // or a missing limit gives the whole page.
            if (limit > 0 && page.size() == limit)
                break;
            page.append(list);
        }
        return QJsonObject { { QStringLiteral("smslists"), page } };
    }
    // From here on the request is about one list, and an unknown account ends as 404.
    List *list = find(user, account);
    if (!list)
        return QJsonValue(QJsonValue::Undefined);
    // An edit replaces the topic and the numbers as a whole, so the request must carry both:
    // without "numbers" the list ends up with none. Texts already sent keep the numbers they were
    // sent to.
    if (path == QLatin1String("/smslist/edit")) {
        const QJsonArray numbers = body.value(QStringLiteral("numbers")).toArray();
        list->record.insert(QStringLiteral("topic"), body.value(QStringLiteral("topic")));
        list->record.insert(QStringLiteral("numbers"), numbers);
        list->record.insert(QStringLiteral("numbersCount"), numbers.size());
        emitEvent(user, 1002, { { QStringLiteral("smslist"), list->record } });
        return QJsonObject();
    }
    if (path == QLatin1String("/smslist/remove")) {
        // This ends the use of "list": it points into the container that is changed here. The
        // account is a separate string read from the request, so the event below can still name
        // it.
        m_users[user].removeIf([&account](const List &each) {
            return each.record.value(QStringLiteral("account")).toString() == account;
        });
        emitEvent(user, 1003, { { QStringLiteral("account"), account } });
        return QJsonObject();
    }
    if (path == QLatin1String("/smslist/send")) {
        Text text;
        const QString sid = QStringLiteral("s-%1").arg(m_next++);
        // The recipients are copied from the list at this moment, so later edits of the list do
        // not change who this text goes to.
        for (const QJsonValue &number : list->record.value(QStringLiteral("numbers")).toArray())
            text.numbers.append(number.toString());
        // numbers, states and resent are parallel: index i is the same recipient in all three, and
        // step() and "/smslist/resend" rely on equal lengths.
        text.states = QStringList(text.numbers.size(), QStringLiteral("created"));
        text.resent = QList<bool>(text.numbers.size(), false);
        text.record =
            QJsonObject { { QStringLiteral("sid"), sid }, { QStringLiteral("account"), account },
                { QStringLiteral("text"), body.value(QStringLiteral("text")) },
                { QStringLiteral("localId"), body.value(QStringLiteral("localId")) },
                { QStringLiteral("state"), QStringLiteral("inprogress") },
                { QStringLiteral("stime"), smsStoreNow() }, { QStringLiteral("sentCount"), 0 },
                { QStringLiteral("deliveredCount"), 0 },
                { QStringLiteral("totalCount"), text.numbers.size() },
                { QStringLiteral("failedCount"), 0 } };
        // Texts are kept newest first, which paging by beforeSid needs. Copying the record to
        // lastMessage moves the list to the front in lists(), since its activity is now this
        // text's time.
        list->texts.prepend(text);
        list->record.insert(QStringLiteral("lastMessage"), text.record);
        emitEvent(user, 1004, { { QStringLiteral("message"), text.record } });
        return QJsonObject { { QStringLiteral("account"), account },
            { QStringLiteral("sid"), sid } };
    }
    if (path == QLatin1String("/smslist/history/get")) {
        const QString before = body.value(QStringLiteral("beforeSid")).toString();
        const int limit = body.value(QStringLiteral("limit")).toInt();
        QJsonArray page;
        // Texts are passed over until the one named by beforeSid has been seen; an unknown sid
        // leaves the page empty. The limit counts from the newest of the remaining ones.
        bool older = before.isEmpty();
        for (const Text &text : list->texts) {
            if (older && (limit <= 0 || page.size() < limit))
                page.append(text.record);
            older |= text.record.value(QStringLiteral("sid")).toString() == before;
        }
        // A page goes oldest first, as the service sends it.
        QJsonArray chronological;
        // With an empty page the signed index starts at -1 and the loop does not run. An example:
        // texts s-5, s-4, s-3 with beforeSid "s-5" make the page s-4, s-3, which goes out as s-3,
        // s-4.
        for (qsizetype i = page.size() - 1; i >= 0; --i)
            chronological.append(page.at(i));
        return QJsonObject { { QStringLiteral("messages"), chronological } };
    }
    // The two routes left work on one text of the list, found by its sid; an unknown sid is a 404
    // as well.
    const QString sid = body.value(QStringLiteral("sid")).toString();
    Text *text = nullptr;
    for (Text &each : list->texts) {
        if (each.record.value(QStringLiteral("sid")).toString() == sid)
            text = &each;
    }
    if (!text)
        return QJsonValue(QJsonValue::Undefined);
    if (path == QLatin1String("/smslist/resend")) {
        const QJsonArray numbers = body.value(QStringLiteral("numbers")).toArray();
        // Only recipients named in the request start again; the others keep their state. The
        // resent mark makes step() deliver a number it would otherwise lose.
        for (int i = 0; i < text->numbers.size(); ++i) {
            if (!numbers.contains(text->numbers.at(i)))
                continue;
            text->states[i] = QStringLiteral("created");
            text->resent[i] = true;
        }
        // Without this, step() would return at once for a text that was done, and the resent
        // numbers would stay at "created". The counts are brought up to date by that next step.
        text->record.insert(QStringLiteral("state"), QStringLiteral("inprogress"));
        return QJsonObject { { QStringLiteral("account"), account },
            { QStringLiteral("sid"), sid } };
    }
    // "/smslist/getResults": asking moves the delivery on, so a poll sees it finish.
    step(user, *list, *text);
    QJsonArray results;
    for (int i = 0; i < text->numbers.size(); ++i)
        results.append(QJsonObject { { QStringLiteral("number"), text->numbers.at(i) },
            { QStringLiteral("state"), text->states.at(i) } });
    return QJsonObject { { QStringLiteral("state"), text->record.value(QStringLiteral("state")) },
        { QStringLiteral("results"), results } };
}

// Moves each recipient one state on: created, sent, then delivered or lost. Three numbers are all
// sent after the first step; after the second, the first two are delivered and the third is lost,
// 2 + 1 = 3, and the text is done. Once it is done, further calls change nothing and push nothing.
void SmsListStore::step(const QString &user, List &list, Text &text)
{
    if (text.record.value(QStringLiteral("state")).toString() != QLatin1String("inprogress"))
        return;
    int sent = 0;
    int delivered = 0;
    int failed = 0;
    for (int i = 0; i < text.numbers.size(); ++i) {
        // A reference, so the new state is stored and the counts below are taken after the move.
        // Recipients already delivered or lost stay as they are, yet are counted again, which
        // keeps the totals right after a partial resend.
        QString &state = text.states[i];
        if (state == QLatin1String("created"))
            state = QStringLiteral("sent");
        else if (state == QLatin1String("sent"))
            state = i % 3 == 2 && !text.resent.at(i) ? QStringLiteral("lost")
                                                     : QStringLiteral("delivered");
        sent += state == QLatin1String("sent");
        delivered += state == QLatin1String("delivered");
        failed += state == QLatin1String("lost");
    }
    // Done when nobody is left at "created" or "sent". A text without recipients meets this at its
    // first step, as 0 equals 0.
    if (delivered + failed == text.numbers.size())
        text.record.insert(QStringLiteral("state"), QStringLiteral("done"));
    text.record.insert(QStringLiteral("sentCount"), sent);
    text.record.insert(QStringLiteral("deliveredCount"), delivered);
    text.record.insert(QStringLiteral("failedCount"), failed);
    const QString sid = text.record.value(QStringLiteral("sid")).toString();
    // Refreshes the list's copy only when this text is the latest one; progress of an older text
    // must not replace a newer lastMessage.
    if (list.record.value(QStringLiteral("lastMessage")).toObject().value("sid").toString() == sid)
        list.record.insert(QStringLiteral("lastMessage"), text.record);
    emitEvent(user, 1005,
        { { QStringLiteral("sid"), sid },
            { QStringLiteral("account"), text.record.value("account") },
            { QStringLiteral("sentCount"), sent }, { QStringLiteral("deliveredCount"), delivered },
            { QStringLiteral("totalCount"), text.numbers.size() },
            { QStringLiteral("failedCount"), failed } });
}

// Writes what restore() reads back, under the same member names, so the two must change together.
// The counter is saved too, or a restored store would hand out ids already in use. The push
// callback is not part of it.
QJsonObject SmsListStore::state() const
{
    QJsonObject users;
    for (auto user = m_users.cbegin(); user != m_users.cend(); ++user) {
        QJsonArray lists;
        for (const List &list : *user) {
            QJsonArray texts;
            for (const Text &text : list.texts) {
                QJsonArray resent;
                for (bool again : text.resent)
                    resent.append(again);
                texts.append(QJsonObject { { QStringLiteral("record"), text.record },
                    { QStringLiteral("numbers"), QJsonArray::fromStringList(text.numbers) },
                    { QStringLiteral("states"), QJsonArray::fromStringList(text.states) },
                    { QStringLiteral("resent"), resent } });
            }
            lists.append(QJsonObject {
                { QStringLiteral("record"), list.record }, { QStringLiteral("texts"), texts } });
        }
        users.insert(user.key(), lists);
    }
    return { { QStringLiteral("users"), users }, { QStringLiteral("next"), m_next } };
}

// Reads everything into local containers and takes them over at the end, so a false result leaves
// the store as it was.
bool SmsListStore::restore(const QJsonObject &state)
{
    const QJsonValue next = state.value(QStringLiteral("next"));
    const QJsonValue users = state.value(QStringLiteral("users"));
    if (!next.isDouble() || !users.isObject())
        return false;
    // Fails on the first entry that is not text. It may have filled part of "out" by then, which
    // does no harm because restore() gives up and drops the whole text.
    const auto strings = [](const QJsonValue &value, QStringList &out) {
        if (!value.isArray())
            return false;
        for (const QJsonValue &each : value.toArray()) {
            if (!each.isString())
                return false;
            out.append(each.toString());
        }
        return true;
    };
    QHash<QString, QList<List>> restored;
    const QJsonObject byUser = users.toObject();
    for (auto user = byUser.constBegin(); user != byUser.constEnd(); ++user) {
        if (!user->isArray())
            return false;
        // A reference into the hash, used within this one turn of the loop before another user is
        // inserted.
        QList<List> &lists = restored[user.key()];
        for (const QJsonValue &value : user->toArray()) {
            const QJsonObject saved = value.toObject();
            List list;
            list.record = saved.value(QStringLiteral("record")).toObject();
            // find() identifies a list by its account, so one without it could not be reached. An
            // entry that is not an object reads as empty and fails here as well.
            if (list.record.value(QStringLiteral("account")).toString().isEmpty() ||
                !saved.value(QStringLiteral("texts")).isArray())
                return false;
            for (const QJsonValue &each : saved.value(QStringLiteral("texts")).toArray()) {
                const QJsonObject savedText = each.toObject();
                Text text;
                text.record = savedText.value(QStringLiteral("record")).toObject();
                const QJsonValue resent = savedText.value(QStringLiteral("resent"));
                if (!strings(savedText.value(QStringLiteral("numbers")), text.numbers) ||
                    !strings(savedText.value(QStringLiteral("states")), text.states) ||
                    !resent.isArray())
                    return false;
                for (const QJsonValue &again : resent.toArray())
                    text.resent.append(again.toBool());
                // Delivery steps through the three side by side.
                if (text.states.size() != text.numbers.size() ||
                    text.resent.size() != text.numbers.size())
                    return false;
                list.texts.append(text);
            }
            lists.append(list);
        }
    }
    // Reached after the last check; from here nothing can fail.
    m_users = std::move(restored);
    m_next = next.toInt();
    return true;
}

// One delivery step for each unfinished text of all users, for moving time on without a request.
// Events are pushed from inside these loops, so the callback must not create or remove lists or
// send texts: that would change the containers being walked.
void SmsListStore::advance()
{
    for (auto user = m_users.begin(); user != m_users.end(); ++user) {
        for (List &list : *user) {
            for (Text &text : list.texts)
                step(user.key(), list, text);
        }
    }
}

} // namespace kstest

// --- Auto-attendant rules, melodies and groups with state per account ----------------------------

namespace kstest {

// Shared by the handlers, the test accessors and the save and restore calls. It is made by
// whichever of installAutoAttendant(), setAutoAttendantUnsupported() and restoreAutoAttendant()
// comes first.
struct WebApiService::AutoAttendantState
{
    struct Account
    {
        QJsonArray rules;
        QJsonArray melodies; // the account's own
        // Makes "/autosecretary/get" refuse this account; the other routes do not look at it.
        bool unsupported = false;
    };

    AccountOf accountOf;
    QHash<QString, Account> accounts;
    // Both counters start above the ids in the fixed replies (rules 1041 to 1043, melodies 1, 7
    // and 8), so a new entry does not collide with one of those.
    int nextRuleId = 2001;
    int nextMelodyId = 100;

    // Finds an account or creates it on first use with its own copy of the fixed rules, so one
    // account's edits do not show in another. The test is whether the name is known, so an account
    // whose rules were all deleted is not filled again. The reference is for use before another
    // name is added to the hash.
    Account &account(const QString &name, const WebApiService &service)
    {
        auto found = accounts.find(name);
        if (found == accounts.end()) {
            Account fresh;
            fresh.rules = service.data(QStringLiteral("/autosecretary/get"))
                              .toObject()
                              .value(QStringLiteral("rules"))
                              .toArray();
            found = accounts.insert(name, fresh);
        }
        return *found;
    }
};

namespace {

HttpServer::Response autoAttendantReply(const QJsonValue &data)
{
    return HttpServer::Response::json(WebApiService::envelope(data));
}

// The HTTP status is 400 whatever the reason; the reason is the envelope's statusCode. A missing
// rule, for example, is HTTP 400 with statusCode 404 inside.
HttpServer::Response autoAttendantRefusal(int statusCode, const QString &status)
{
    return HttpServer::Response::json(
        WebApiService::envelope(QJsonValue(), statusCode, status), 400);
}

// Ids are compared as whole numbers. A missing id, or one sent as text such as "1041", reads as -1
// and matches no entry that has a real id.
int autoAttendantIndexOf(const QJsonArray &list, const QString &key, int id)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).toObject().value(key).toInt(-1) == id)
            return i;
    }
    return -1;
}

} // namespace

// A second call replaces the way accounts are told apart and keeps the rules and melodies gathered
// so far. The handlers use this object, so it must outlive their use by the server.
void WebApiService::installAutoAttendant(AccountOf accountOf)
{
    if (!m_autoAttendant)
        m_autoAttendant = std::make_shared<AutoAttendantState>();
    m_autoAttendant->accountOf = std::move(accountOf);
    const QStringList paths { QStringLiteral("/autosecretary/get"),
        QStringLiteral("/autosecretary/add"), QStringLiteral("/autosecretary/update"),
        QStringLiteral("/autosecretary/del"), QStringLiteral("/product/getMelodies"),
        QStringLiteral("/product/delMelody"), QStringLiteral("/product/getGroups"), uploadPath() };
    for (const QString &path : paths)
        m_server.setHandler(path,
            [this](const HttpServer::Request &request) { return autoAttendantAnswer(request); });
}

// May be called before installAutoAttendant(); the account is created here, with the fixed rules,
// if no request has named it yet.
void WebApiService::setAutoAttendantUnsupported(const QString &account, bool unsupported)
{
    if (!m_autoAttendant)
        m_autoAttendant = std::make_shared<AutoAttendantState>();
    m_autoAttendant->account(account, *this).unsupported = unsupported;
}

// Reading also creates the account, so a name not seen before returns the fixed rules and then
// shows up in autoAttendantState(). Before there is a state at all, the result is empty.
QJsonArray WebApiService::autoAttendantRules(const QString &account) const
{
    return m_autoAttendant ? m_autoAttendant->account(account, *this).rules : QJsonArray();
}

QJsonArray WebApiService::personalMelodies(const QString &account) const
{
    return m_autoAttendant ? m_autoAttendant->account(account, *this).melodies : QJsonArray();
}

// Holds the accounts and the two counters in the form restoreAutoAttendant() expects. The
// accountOf function cannot be saved and has to come from installAutoAttendant() again.
QJsonObject WebApiService::autoAttendantState() const
{
    if (!m_autoAttendant)
        return {};
    QJsonObject accounts;
    for (auto it = m_autoAttendant->accounts.cbegin(); it != m_autoAttendant->accounts.cend();
         ++it) {
        accounts.insert(it.key(),
            QJsonObject { { QStringLiteral("rules"), it->rules },
                { QStringLiteral("melodies"), it->melodies },
                { QStringLiteral("unsupported"), it->unsupported } });
    }
    return { { QStringLiteral("accounts"), accounts },
        { QStringLiteral("nextRuleId"), m_autoAttendant->nextRuleId },
        { QStringLiteral("nextMelodyId"), m_autoAttendant->nextMelodyId } };
}

// Checks the whole state before taking it over, so a false result changes nothing. The content of
// single rules and melodies is not checked. A missing "unsupported" reads as false.
bool WebApiService::restoreAutoAttendant(const QJsonObject &state)
{
    const QJsonValue accounts = state.value(QStringLiteral("accounts"));
    const QJsonValue nextRule = state.value(QStringLiteral("nextRuleId"));
    const QJsonValue nextMelody = state.value(QStringLiteral("nextMelodyId"));
    if (!accounts.isObject() || !nextRule.isDouble() || !nextMelody.isDouble())
        return false;
    QHash<QString, AutoAttendantState::Account> restored;
    const QJsonObject byName = accounts.toObject();
    for (auto it = byName.constBegin(); it != byName.constEnd(); ++it) {
        const QJsonObject saved = it->toObject();
        if (!saved.value(QStringLiteral("rules")).isArray() ||
            !saved.value(QStringLiteral("melodies")).isArray())
            return false;
        AutoAttendantState::Account account;
        account.rules = saved.value(QStringLiteral("rules")).toArray();
        account.melodies = saved.value(QStringLiteral("melodies")).toArray();
        account.unsupported = saved.value(QStringLiteral("unsupported")).toBool();
        restored.insert(it.key(), account);
    }
    // Keeps an existing state object, and with it the accountOf function set earlier; only its
    // accounts and counters are replaced.
    if (!m_autoAttendant)
        m_autoAttendant = std::make_shared<AutoAttendantState>();
    m_autoAttendant->accounts = std::move(restored);
    m_autoAttendant->nextRuleId = nextRule.toInt();
    m_autoAttendant->nextMelodyId = nextMelody.toInt();
    return true;
}

// Serves the eight routes set by installAutoAttendant(), which makes the state before it sets
// them, so the pointer is valid here. What matches none of the named paths is the upload, handled
// last.
HttpServer::Response WebApiService::autoAttendantAnswer(const HttpServer::Request &request)
{
    AutoAttendantState &state = *m_autoAttendant;
    const QString path = request.path();
    // Without an accountOf function the requests share one account under an empty name.
    const QString name = state.accountOf ? state.accountOf(request) : QString();
    AutoAttendantState::Account &account = state.account(name, *this);
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const QString ruleId = QStringLiteral("rule_id");
    const QString melodyId = QStringLiteral("melody_id");

    if (path == QLatin1String("/autosecretary/get")) {
        if (account.unsupported)
            return autoAttendantRefusal(2008, QStringLiteral("error"));
        return autoAttendantReply(QJsonObject { { QStringLiteral("rules"), account.rules } });
    }
    if (path == QLatin1String("/autosecretary/add")) {
        QJsonObject rule = body.value(QStringLiteral("rule")).toObject();
        if (rule.value(QStringLiteral("name")).toString().isEmpty())
            return autoAttendantRefusal(400, QStringLiteral("no name"));
        // Overwrites an id the client may have sent; the first rule added to a new state is 2001.
        // The reply carries the stored rule, so the client learns the id from it.
        rule.insert(ruleId, state.nextRuleId++);
        account.rules.append(rule);
        return autoAttendantReply(QJsonObject { { QStringLiteral("rule"), rule } });
    }
    if (path == QLatin1String("/autosecretary/update")) {
        const QJsonObject rule = body.value(QStringLiteral("rule")).toObject();
        const int at = autoAttendantIndexOf(account.rules, ruleId, rule.value(ruleId).toInt(-1));
        if (at < 0)
            return autoAttendantRefusal(404, QStringLiteral("no such rule"));
        // A rename sends the id and the name alone.
        const bool renaming = rule.size() == 2 && rule.contains(QStringLiteral("name"));
        QJsonObject stored = renaming ? account.rules.at(at).toObject() : rule;
        if (renaming)
            stored.insert(QStringLiteral("name"), rule.value(QStringLiteral("name")));
        // Replaced in place, so the rule keeps its position in the list.
        account.rules.replace(at, stored);
        return autoAttendantReply(QJsonObject());
    }
    if (path == QLatin1String("/autosecretary/del")) {
        // "rules" here is an array of ids. The index is looked up anew for each one because a
        // removal shifts the entries after it. Unknown ids are skipped and the reply is still a
        // success.
        for (const QJsonValue &id : body.value(QStringLiteral("rules")).toArray()) {
            const int at = autoAttendantIndexOf(account.rules, ruleId, id.toInt(-1));
            if (at >= 0)
                account.rules.removeAt(at);
        }
        return autoAttendantReply(QJsonObject());
    }
    if (path == QLatin1String("/product/getMelodies")) {
        // The fixed melodies come first, then the account's own. "this->" is needed because the
        // new variable hides the method of the same name.
        QJsonObject data = this->data(path).toObject();
        QJsonArray melodies = data.value(QStringLiteral("melodies")).toArray();
        for (const QJsonValue &melody : std::as_const(account.melodies))
            melodies.append(melody);
        data.insert(QStringLiteral("melodies"), melodies);
        return autoAttendantReply(data);
    }
    if (path == QLatin1String("/product/delMelody")) {
        // Looks among the account's own melodies only, so the fixed ones, 1 and 7, are refused as
        // unknown.
        const int at =
            autoAttendantIndexOf(account.melodies, melodyId, body.value(melodyId).toInt(-1));
        if (at < 0)
            return autoAttendantRefusal(404, QStringLiteral("no such melody"));
        account.melodies.removeAt(at);
        return autoAttendantReply(QJsonObject());
    }
    if (path == QLatin1String("/product/getGroups"))
        return autoAttendantReply(this->data(path));
    // An upload of a greeting: the file and its name as form parts.
    QString title;
    QString fileName;
    // The part that has a file name is the file; the title comes from a part named "name". Parts
    // may come in either order, and of several files the last one counts. A file with an empty
    // body is not taken, which leads to the refusal below.
    for (const HttpServer::Request::FormPart &part : request.formParts()) {
        if (part.hasFileName && !part.body.isEmpty())
            fileName = QString::fromUtf8(part.fileName);
        else if (part.name == "name")
            title = QString::fromUtf8(part.body);
    }
    if (fileName.isEmpty())
        return autoAttendantRefusal(400, QStringLiteral("no file"));
    const int id = state.nextMelodyId++;
    // Keeps the melody's description but not its audio. The title falls back to the file name. The
    // first upload to a new state gets id 100 and file_id "9100", which is text here, as it is for
    // one of the two fixed melodies.
    account.melodies.append(QJsonObject { { melodyId, id },
        { QStringLiteral("name"), title.isEmpty() ? fileName : title },
        { QStringLiteral("file_id"), QString::number(9000 + id) },
        { QStringLiteral("system"), false } });
    return autoAttendantReply(QJsonObject { { melodyId, id } });
}

} // namespace kstest
