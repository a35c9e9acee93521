#include "models/contactnumbers/contactmappers.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include "apiserializers/kavroextraserializers.h"
#include "apiserializers/serviceserializers.h"
#include "settings/storage/storage.h"

namespace Models {

namespace {

QString text(const QSqlRecord &record, const char *column)
{
    return record.value(QLatin1String(column)).toString();
}

qint64 integer(const QSqlRecord &record, const char *column)
{
    return record.value(QLatin1String(column)).toLongLong();
}

QJsonDocument json(const QSqlRecord &record, const char *column)
{
    return QJsonDocument::fromJson(record.value(QLatin1String(column)).toByteArray());
}

template<typename Record>
QList<QSharedPointer<const Record>> readAll(
    QSqlQuery &query, QSharedPointer<const Record> (*read)(const QSqlRecord &))
{
    QList<QSharedPointer<const Record>> list;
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

QtPromise::QPromise<UserList> UserDataMapper::findAll() const
{
    return Storage::instance()->query<UserList>(
        QStringLiteral("select * from user join vcard on user.vcard_id == vcard.vcard_id where "
                       "is_deleted = false order by first_name asc, last_name asc"),
        {}, [](QSqlQuery &query) { return readAll<User>(query, &read); });
}

QSharedPointer<const User> UserDataMapper::read(const QSqlRecord &record)
{
    ChatApi::KavroExtraSerializer serializer;
    const ChatApi::KavroExtra extra = serializer.fromJson(json(record, "pbxinfo_json").object());
    QList<AnyNumber> numbers;
    for (const ChatApi::KavroExtraNumber &entry : extra.telephony.numbers) {
        const AnyNumber number(entry.protocol, entry.number);
        if (number.type() != AnyNumber::None)
            numbers.append(number);
    }
    const auto card = QSharedPointer<VCard>::create(integer(record, "vcard_id"),
        PersonName { text(record, "first_name"), text(record, "last_name") },
        text(record, "avatar_id"), numbers);

    bool ok = false;
    const qint64 lastSeen = text(record, "status_last_seen").toLongLong(&ok, 10);
    ContactStatus status;
    status.type =
        ContactStatus::fromChatStatusCode(record.value(QStringLiteral("status_type")).toInt());
    status.lastSeen = QDateTime::fromMSecsSinceEpoch(ok ? lastSeen : 0, Qt::UTC);
    status.text = text(record, "text");
    return QSharedPointer<const User>::create(
        integer(record, "user_id"), text(record, "account"), card, status);
}

} // namespace Models
