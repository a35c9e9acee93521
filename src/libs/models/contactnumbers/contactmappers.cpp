/*
 * Turns database rows into shared, read-only contact objects, with separate paths for personal
 * contacts and for users. Both findAll methods hand the storage a SQL text and a function that
 * walks the result, and return a promise of the list. Numbers are stored as JSON inside a column
 * and are unpacked here. The user path resolves column positions once per result, and its
 * single-record read shares the same row conversion.
 */
#include "models/contactnumbers/contactmappers.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include "settings/storage/storage.h"
#include "webapi/apiserializers/serviceserializers.h"

namespace Models {

namespace {

QString text(const QSqlRecord &record, const char *column)
{
    return record.value(QLatin1String(column)).toString();
}

// A missing column, an empty value or text that is not JSON gives a null document, which callers
// see as neither array nor object.
QJsonDocument json(const QSqlRecord &record, const char *column)
{
    return QJsonDocument::fromJson(record.value(QLatin1String(column)).toByteArray());
}

template<typename Record>
QList<QSharedPointer<const Record>> readAll(
    QSqlQuery &query, QSharedPointer<const Record> (*read)(const QSqlRecord &))
{
    QList<QSharedPointer<const Record>> list;
    // A driver that cannot report the number of rows gives -1, SQLite's among them, so the size is
    // just a hint for reserving and next() decides when the list ends.
    const int size = query.size();
    if (size > 0)
        list.reserve(size);
    while (query.next())
        list.append(read(query.record()));
    return list;
}

} // namespace

QtPromise::QPromise<PersonalContactList> PersonalContactMapper::findAll() const
{
    return Storage::instance()->query<PersonalContactList>(QStringLiteral("select * from contact"),
        {}, [](QSqlQuery &query) { return readAll<PersonalContact>(query, &read); });
}

QSharedPointer<const PersonalContact> PersonalContactMapper::read(const QSqlRecord &record)
{
    auto contact = QSharedPointer<PersonalContact>::create();
    // The same for each personal contact, so it cannot tell two of them apart.
    contact->id = -1;
    contact->name = { text(record, "first_name"), text(record, "last_name") };
    const QJsonDocument phones = json(record, "phones_json");
    if (phones.isArray()) {
        ChatApi::PhoneNumberSerializer serializer;
        for (const QJsonValue &element : phones.array()) {
            const ChatApi::PhoneNumber phone = serializer.fromJson(element);
            contact->phones.append(PhoneNumber(QStringLiteral("tel"), phone.phone));
        }
    }
    const QJsonDocument sipIds = json(record, "sipIds");
    if (sipIds.isArray()) {
        for (const QJsonValue &element : sipIds.array())
            contact->sipIds.append(SipNumber(element.toString()));
    }
    return contact;
}

namespace {

// Column numbers of the user query, looked up once per result instead of by name on every row.
struct UserColumns
{
    // A name the result lacks gives -1. Both joined tables have a vcard_id and the first match is
    // taken; the join condition makes the two equal.
    explicit UserColumns(const QSqlRecord &record)
        : vcardId(record.indexOf(QLatin1String("vcard_id")))
        , firstName(record.indexOf(QLatin1String("first_name")))
        , lastName(record.indexOf(QLatin1String("last_name")))
        , avatarId(record.indexOf(QLatin1String("avatar_id")))
        , pbxInfo(record.indexOf(QLatin1String("pbxinfo_json")))
        , lastSeen(record.indexOf(QLatin1String("status_last_seen")))
        , statusType(record.indexOf(QLatin1String("status_type")))
        , statusText(record.indexOf(QLatin1String("text")))
        , userId(record.indexOf(QLatin1String("user_id")))
        , account(record.indexOf(QLatin1String("account")))
    {
    }

    int vcardId;
    int firstName;
    int lastName;
    int avatarId;
    int pbxInfo;
    int lastSeen;
    int statusType;
    int statusText;
    int userId;
    int account;
};

// `value(column)` gives an invalid variant for a missing column (-1).
template<typename Value>
QSharedPointer<const User> readUser(const UserColumns &columns, const Value &value)
{
    // Only the numbers of the card's telephony block, read as its serializer reads them (an
    // element that is no object has no protocol): the rest of the card is not needed here.
    const QJsonArray entries = QJsonDocument::fromJson(value(columns.pbxInfo).toByteArray())
                                   .object()
                                   .value(QLatin1String("telephony"))
                                   .toObject()
                                   .value(QLatin1String("numbers"))
                                   .toArray();
    QList<AnyNumber> numbers;
    // An upper bound, since entries of type None are left out below: three entries with one of
    // them None give a list of two.
    numbers.reserve(entries.size());
    for (const QJsonValue &element : entries) {
        const QJsonObject entry = element.toObject();
        const AnyNumber number(entry.value(QLatin1String("protocol")).toString(),
            entry.value(QLatin1String("number")).toString());
        if (number.type() != AnyNumber::None)
            numbers.append(number);
    }
    const auto card = QSharedPointer<VCard>::create(value(columns.vcardId).toLongLong(),
        PersonName { value(columns.firstName).toString(), value(columns.lastName).toString() },
        value(columns.avatarId).toString(), numbers);

    bool ok = false;
    // The time is kept as decimal text in milliseconds: "1000" becomes one second after the epoch
    // in UTC, while a missing or non-numeric value falls back to the epoch itself.
    const qint64 lastSeen = value(columns.lastSeen).toString().toLongLong(&ok, 10);
    ContactStatus status;
    status.type = ContactStatus::fromChatStatusCode(value(columns.statusType).toInt());
    status.lastSeen = QDateTime::fromMSecsSinceEpoch(ok ? lastSeen : 0, Qt::UTC);
    status.text = value(columns.statusText).toString();
    return QSharedPointer<const User>::create(
        value(columns.userId).toLongLong(), value(columns.account).toString(), card, status);
}

} // namespace

QtPromise::QPromise<UserList> UserDataMapper::findAll() const
{
    // The inner join leaves out users without a card, and the list keeps the order of the query.
    return Storage::instance()->query<UserList>(
        QStringLiteral("select * from user join vcard on user.vcard_id == vcard.vcard_id where "
                       "is_deleted = false order by first_name asc, last_name asc"),
        {}, [](QSqlQuery &query) {
            // Positions are the same for all rows of a result, so they can be read before the
            // first next().
            const UserColumns columns(query.record());
            // Reads the row the query stands on, so one function serves the whole loop; the check
            // keeps a missing column from being asked of the query.
            const auto value = [&query](int column) {
                return column < 0 ? QVariant() : query.value(column);
            };
            UserList list;
            const int size = query.size();
            if (size > 0)
                list.reserve(size);
            while (query.next())
                list.append(readUser(columns, value));
            return list;
        });
}

QSharedPointer<const User> UserDataMapper::read(const QSqlRecord &record)
{
    const UserColumns columns(record);
    // Here the record itself turns -1 into an invalid variant, so no check is needed.
    return readUser(columns, [&record](int column) { return record.value(column); });
}

} // namespace Models
