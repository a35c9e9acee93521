/*
 * Runs one message search at a time and reports it through signals: first the matches in the local
 * store, then what the service adds. A search is checked, given a serial and held in a shared run,
 * which the asynchronous callbacks carry along. A newer search or a cancel raises the serial, and
 * callbacks whose run no longer matches it drop their result. The run also remembers the ids it
 * has reported, so the service's answer brings only messages the store did not. The filter is
 * applied to stored rows here and travels to the service as JSON parameters.
 */
#include "impl/searchquery.h"

#include "impl/conversationlist.h"
#include "impl/messagejson.h"
#include "impl/sessioncore.h"
#include "kschat/db/storage.h"
#include "logging.h"

#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <limits>

namespace ks::chat::impl {

namespace {

constexpr int kDefaultPage = 50;
constexpr int kMaxPage = 200;

// Keys must be lower case, because TypesOf lowers a name before the lookup. Deleted messages and
// chat events have no name here, so they can't be asked for.
const QHash<QString, int> &TypeNames()
{
    static const QHash<QString, int> names { { QStringLiteral("call"), json::TypeCall },
        { QStringLiteral("callrecord"), json::TypeCallRecord },
        { QStringLiteral("contact"), json::TypeContact }, { QStringLiteral("fax"), json::TypeFax },
        { QStringLiteral("file"), json::TypeFile },
        { QStringLiteral("geolocation"), json::TypeGeo },
        { QStringLiteral("image"), json::TypeImage }, { QStringLiteral("sms"), json::TypeSms },
        { QStringLiteral("text"), json::TypeText }, { QStringLiteral("video"), json::TypeVideo },
        { QStringLiteral("voice"), json::TypeVoice }, { QStringLiteral("poll"), json::TypePoll },
        { QStringLiteral("videocall"), json::TypeVideoCall } };
    return names;
}

// Deleted messages and chat events are never search results.
bool Searchable(int type)
{
    return json::IsKnownType(type) && type != json::TypeDeleted && type != json::TypeChatEvent;
}

bool IsMediaType(int type)
{
    return type == json::TypeImage || type == json::TypeVideo || type == json::TypeVoice;
}

// The stored JSON holds printable ASCII as it is, so for such a text a LIKE over the JSON
// keeps every message that can match (ASCII LIKE ignores case) and the exact test decides.
bool UsableForLike(const QString &text)
{
    // A quote or backslash is escaped inside JSON, so the typed form would not match the stored
    // one. For such a text the LIKE is left out and every remaining row goes through Accepts,
    // which is slower but loses nothing.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || c == QLatin1Char('"') ||
            c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

// Escapes the LIKE wildcards so that they match literally: "50%_a" becomes "%50\%\_a%". The
// backslash must be the same character the query names in its escape clause.
QString LikePattern(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Gives "?, ?, ?" for 3. Callers make sure the list isn't empty and bind exactly as many values.
QString Placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

// A message can have a service id, a local id or both, and each gives its own key: chat "c1" with
// sid "7" and localId "x" yields "c1\ns:7" and "c1\nl:x". The prefixes keep equal values of the
// two ids apart, and the chat keeps ids of different conversations apart.
QStringList KeysOf(const QJsonObject &message)
{
    const QString chat = message.value(QStringLiteral("chat")).toString() + QLatin1Char('\n');
    const QString sid = message.value(QStringLiteral("sid")).toString();
    const QString local = message.value(QStringLiteral("localId")).toString();
    QStringList keys;
    if (!sid.isEmpty())
        keys.append(chat + QStringLiteral("s:") + sid);
    if (!local.isEmpty())
        keys.append(chat + QStringLiteral("l:") + local);
    return keys;
}

} // namespace

// SearchFilter

int SearchFilter::PageSize() const
{
    // A limit of 0 or below, such as the -1 of the simple search, gives 50, and 500 is cut to 200.
    return limit > 0 ? qMin(limit, kMaxPage) : kDefaultPage;
}

bool SearchFilter::HasLink(const QString &text)
{
    // One per thread: the store's worker and the service test texts at the same time.
    static thread_local const QRegularExpression link(
        QStringLiteral("(https?://|www\\.)\\S+"), QRegularExpression::CaseInsensitiveOption);
    return link.match(text).hasMatch();
}

// Decides on the message alone; the chat and treatmentsOnly are not tested here, so whoever picks
// the messages has to restrict those, as SearchStoredMessages does in SQL.
bool SearchFilter::Accepts(const QJsonObject &message) const
{
    const int type = message.value(QStringLiteral("type")).toInt(-1);
    if (!Searchable(type) || (!types.isEmpty() && !types.contains(type)))
        return false;
    // The bound is exclusive: with beforeSid 100, sid 99 passes and 100 does not. A message
    // without a positive sid can't be placed relative to the bound and is left out.
    if (beforeSid > 0) {
        const qint64 sid = json::Int64(message.value(QStringLiteral("sid")));
        if (sid <= 0 || sid >= beforeSid)
            return false;
    }
    const QString body = message.value(QStringLiteral("text")).toString();
    // The link may stand anywhere in the body; the search text still has to match as well.
    if (links && !HasLink(body))
        return false;
    if (body.contains(text, Qt::CaseInsensitive))
        return true;
    // File and media names count only when the caller asked for them, and only after the body
    // failed to match.
    if ((files && type == json::TypeFile) || (media && IsMediaType(type))) {
        const QString name = message.value(QStringLiteral("payload"))
                                 .toObject()
                                 .value(QStringLiteral("name"))
                                 .toString();
        return name.contains(text, Qt::CaseInsensitive);
    }
    return false;
}

QJsonObject SearchFilter::ToParams() const
{
    QJsonArray typeList;
    for (int type : types)
        typeList.append(type);
    QJsonObject params { { QStringLiteral("text"), text }, { QStringLiteral("limit"), limit },
        { QStringLiteral("files"), files }, { QStringLiteral("media"), media },
        { QStringLiteral("links"), links }, { QStringLiteral("treatmentsOnly"), treatmentsOnly },
        { QStringLiteral("types"), typeList } };
    if (!chat.isEmpty())
        params.insert(QStringLiteral("chat"), chat);
    // Sent as a string because a JSON number is commonly read as a double, which is exact only up
    // to 2^53.
    if (beforeSid > 0)
        params.insert(QStringLiteral("before"), QString::number(beforeSid));
    return params;
}

// The filter is reset first, so nothing of an earlier use remains, but on an error it is left
// partly filled and must not be used. The limit is taken as it comes, since PageSize bounds it
// later.
QString SearchFilter::FromParams(const QJsonObject &params, SearchFilter &filter)
{
    filter = SearchFilter();
    filter.text = params.value(QStringLiteral("text")).toString().trimmed();
    if (filter.text.isEmpty())
        return QStringLiteral("empty search text");
    filter.chat = params.value(QStringLiteral("chat")).toString();
    filter.beforeSid = qMax<qint64>(0, json::Int64(params.value(QStringLiteral("before"))));
    filter.limit = params.value(QStringLiteral("limit")).toInt();
    filter.files = params.value(QStringLiteral("files")).toBool();
    filter.media = params.value(QStringLiteral("media")).toBool();
    filter.links = params.value(QStringLiteral("links")).toBool();
    filter.treatmentsOnly = params.value(QStringLiteral("treatmentsOnly")).toBool();
    for (const QJsonValue &value : params.value(QStringLiteral("types")).toArray()) {
        // An unusable type refuses the whole request. Skipping it could leave the list empty,
        // which means every searchable type and would widen the search.
        if (!value.isDouble() || !Searchable(value.toInt(-1)))
            return QStringLiteral("unknown message type");
        filter.types.append(value.toInt());
    }
    return QString();
}

// Ignores case and surrounding spaces and drops duplicates, so "Image" and " image " give one
// entry. On false the list may hold the names read before the unknown one.
bool SearchFilter::TypesOf(const QStringList &names, QList<int> &types)
{
    types.clear();
    for (const QString &name : names) {
        const auto it = TypeNames().constFind(name.trimmed().toLower());
        if (it == TypeNames().constEnd())
            return false;
        if (!types.contains(*it))
            types.append(*it);
    }
    return true;
}

// The local store

QJsonArray SearchStoredMessages(
    QSqlDatabase &database, const SearchFilter &filter, const QStringList &onlyChats)
{
    // Conditions and bound values are built side by side; the values are bound by position, so
    // each new placeholder needs its value appended in the same order.
    QString sql =
        QStringLiteral("select json from message where status <> 0 and type <> ? and type <> ?");
    QVariantList values { int(json::TypeDeleted), int(json::TypeChatEvent) };
    if (!filter.chat.isEmpty()) {
        sql += QStringLiteral(" and chat = ?");
        values.append(filter.chat);
    }
    if (filter.treatmentsOnly) {
        // No treatment chats means nothing can match; leaving the condition out instead would
        // search all chats.
        if (onlyChats.isEmpty())
            return QJsonArray();
        sql += QStringLiteral(" and chat in (%1)").arg(Placeholders(onlyChats.size()));
        for (const QString &chat : onlyChats)
            values.append(chat);
    }
    if (!filter.types.isEmpty()) {
        sql += QStringLiteral(" and type in (%1)").arg(Placeholders(filter.types.size()));
        for (int type : filter.types)
            values.append(type);
    }
    if (UsableForLike(filter.text)) {
        sql += QStringLiteral(" and json like ? escape '\\'");
        values.append(LikePattern(filter.text));
    }
    // Newest first, with id settling the order of messages that share a time.
    sql += QStringLiteral(" order by time desc, id desc");

    QSqlQuery query(database);
    // Has to be set before exec; rows are read once in order, so the driver need not cache them.
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant &value : std::as_const(values))
        query.addBindValue(value);
    QJsonArray found;
    // A failed query looks the same as no match, and SearchStore then goes on to the service.
    if (!query.exec())
        return found;
    const int page = filter.PageSize();
    // The page is counted here and not by an SQL limit, because the LIKE sees the whole JSON: a
    // search for "local" also hits rows through the key "localId", and Accepts drops those. A
    // limit in the query would let such rows use up the page.
    while (found.size() < page && query.next()) {
        const QJsonObject message =
            QJsonDocument::fromJson(query.value(0).toString().toUtf8()).object();
        if (filter.Accepts(message))
            found.append(message);
    }
    return found;
}

// SearchQuery

SearchQuery::SearchQuery(SessionCore *core)
    : m_core(core)
{
}

void SearchQuery::Search(const QString &text)
{
    Search(text, QString(), false, QString(), -1, false, false, QStringList(), false);
}

void SearchQuery::Search(const QString &text, const QString &account, bool fromServer,
    const QString &toSid, int limit, bool includeFiles, bool includeMedia, const QStringList &types,
    bool linksOnly)
{
    if (!account.isEmpty()) {
        SearchInChat(
            text, account, fromServer, toSid, limit, includeFiles, includeMedia, types, linksOnly);
        return;
    }
    Run run;
    run.text = text;
    run.filter.limit = limit;
    run.filter.files = includeFiles;
    run.filter.media = includeMedia;
    run.filter.links = linksOnly;
    Start(std::move(run), fromServer, toSid, types);
}

void SearchQuery::SearchInChat(const QString &text, const QString &account, bool fromServer,
    const QString &toSid, int limit, bool includeFiles, bool includeMedia, const QStringList &types,
    bool linksOnly)
{
    Run run;
    run.text = text;
    run.inChat = true;
    run.filter.chat = account;
    run.filter.limit = limit;
    run.filter.files = includeFiles;
    run.filter.media = includeMedia;
    run.filter.links = linksOnly;
    Start(std::move(run), fromServer, toSid, types);
}

void SearchQuery::Start(
    Run run, bool fromServer, const QString &toSid, const QStringList &typeNames)
{
    // Raised before any check, so even a search that is refused supersedes the one running.
    run.serial = ++m_serial;
    run.filter.text = run.text.trimmed();
    run.filter.treatmentsOnly = m_treatmentsOnly;
    auto shared = std::make_shared<Run>(std::move(run));
    // An empty chat in the filter means every conversation, so a search within a chat must not get
    // through with one.
    if (shared->inChat && shared->filter.chat.isEmpty())
        return Later(shared, ErrorBadRequest, QStringLiteral("no conversation to search"));
    // Measured on the trimmed text, while the signals return the text as the caller gave it. The
    // minimum is at least 1, so blank text ends here.
    if (shared->filter.text.size() < m_minLength)
        return Later(shared, ErrorBadRequest, QStringLiteral("search text too short"));
    if (!SearchFilter::TypesOf(typeNames, shared->filter.types))
        return Later(shared, ErrorBadRequest, QStringLiteral("unknown message type"));
    if (!toSid.trimmed().isEmpty()) {
        bool ok = false;
        shared->filter.beforeSid = toSid.trimmed().toLongLong(&ok);
        if (!ok || shared->filter.beforeSid < 0) // 0: from the newest, as with no bound
            return Later(shared, ErrorBadRequest, QStringLiteral("bad message bound"));
    }
    if (!m_core)
        return Later(shared, ErrorUnauthorized, QStringLiteral("offline"));
    if (fromServer)
        SearchService(shared);
    else
        SearchStore(shared);
}

// The delay lets Search return before notFound is emitted. With this object as the timer's
// context, nothing fires once it is destroyed.
void SearchQuery::Later(const std::shared_ptr<Run> &run, int error, const QString &text)
{
    QTimer::singleShot(0, this, [this, run, error, text]() {
        if (Current(*run))
            Fail(*run, error, text);
    });
}

void SearchQuery::SearchStore(const std::shared_ptr<Run> &run)
{
    db::Storage *storage = m_core->Storage();
    if (!storage || (!storage->IsReady() && storage->GetPath().isEmpty())) {
        SearchService(run);
        return;
    }
    // Collected before the read, so the reading function works on copies of the filter and chat
    // list and touches neither the session nor this object.
    QStringList treatments;
    if (run->filter.treatmentsOnly && m_core->Conversations()) {
        for (const IConversationPtr &conversation : m_core->Conversations()->All()) {
            if (conversation->GetKind() == IConversation::Treatment)
                treatments.append(conversation->GetAccount());
        }
    }
    // The messages of this turn are in the store before it is read.
    if (m_core->Conversations())
        m_core->Conversations()->FlushWrites();
    const SearchFilter filter = run->filter;
    storage->Read(
        [filter, treatments](QSqlDatabase &database) {
            return QVariant(SearchStoredMessages(database, filter, treatments));
        },
        this,
        [this, run](const QVariant &result) {
            if (!Current(*run))
                return;
            const IMessagePtrList messages = Take(*run, result.toJsonArray());
            // The total is only what the store gave; the service's own count may follow in a
            // second answer.
            if (!messages.isEmpty())
                Answer(*run, messages, messages.size());
            if (!Current(*run)) // a receiver cancelled or searched anew
                return;
            // The session core may have gone while the read was under way, so it is tested again
            // before the service is asked.
            if (m_core)
                SearchService(run);
            else
                Fail(*run, ErrorUnauthorized, QStringLiteral("offline"));
        });
}

void SearchQuery::SearchService(const std::shared_ptr<Run> &run)
{
    QElapsedTimer clock;
    clock.start();
    m_core->Send(QStringLiteral("messages.search"), run->filter.ToParams(), this,
        [this, run, clock](const ServiceReply &reply) {
            // Updated for failed and superseded runs too. At least 1 ms is recorded, which leaves
            // 0 for the time before the first reply.
            m_networkDelay =
                int(qBound(qint64(1), clock.elapsed(), qint64(std::numeric_limits<int>::max())));
            if (Current(*run))
                OnServiceAnswer(*run, reply);
        });
}

void SearchQuery::OnServiceAnswer(Run &run, const ServiceReply &reply)
{
    // A failure is reported even if stored messages were already answered for this run.
    if (!reply.ok()) {
        qCDebug(lcChatSearch) << "search failed" << reply.error << reply.text;
        Fail(run, reply.error, reply.text);
        return;
    }
    const QJsonObject data = reply.data.toObject();
    const qint64 total = json::Int64(data.value(QStringLiteral("total")));
    const IMessagePtrList messages = Take(run, data.value(QStringLiteral("messages")).toArray());
    // Say the store answered 3 messages and the service returns the same 3 with total 40: a chat
    // search emits an empty list with 40, while a search over all conversations stays silent, as
    // its signal carries no total. Not found is reported only when neither source gave anything.
    if (!messages.isEmpty())
        Answer(run, messages, total);
    else if (run.reported.isEmpty())
        Fail(run, ErrorNotFound, QStringLiteral("nothing found"));
    else if (run.inChat) // the count of the service is news even without new messages
        Answer(run, messages, total);
}

// Keys are recorded only for messages that could be built, and this also removes duplicates within
// one array. One shared key is enough to count as seen, so a message stored with both ids is
// recognised when it comes back with just one.
IMessagePtrList SearchQuery::Take(Run &run, const QJsonArray &messages) const
{
    IMessagePtrList taken;
    for (const QJsonValue &value : messages) {
        const QJsonObject json = value.toObject();
        const QStringList keys = KeysOf(json);
        const bool seen = std::any_of(keys.cbegin(), keys.cend(),
            [&](const QString &key) { return run.reported.contains(key); });
        if (keys.isEmpty() || seen)
            continue;
        if (const IMessagePtr message = ToMessage(json)) {
            taken.append(message);
            for (const QString &key : keys)
                run.reported.insert(key);
        }
    }
    return taken;
}

IMessagePtr SearchQuery::ToMessage(const QJsonObject &json) const
{
    const QString chat = json.value(QStringLiteral("chat")).toString();
    QSharedPointer<Conversation> conversation;
    if (m_core && m_core->Conversations())
        conversation = m_core->Conversations()->Find(chat);
    // Without a conversation to belong to, the message is built from its JSON alone.
    if (!conversation)
        return CreateMessageFromJson(json);
    // A message the conversation already holds is the same object, with its own state.
    if (const IMessagePtr known =
            conversation->FindMessage(json.value(QStringLiteral("sid")).toString(),
                json.value(QStringLiteral("localId")).toString()))
        return known;
    return conversation->Adopt(json);
}

void SearchQuery::Answer(const Run &run, const IMessagePtrList &messages, qint64 total)
{
    if (run.inChat)
        emit foundForChat(run.text, messages, total);
    else
        emit found(run.text, messages);
}

void SearchQuery::Fail(const Run &run, int error, const QString &text)
{
    emit notFound(run.text, error, text);
}

} // namespace ks::chat::impl
