/*
 * Converts tickets, with their comments, authors, contacts and files, and dictionaries from JSON
 * and back. Ticket and party fields are read by a walk over the object: bpmField turns a key into
 * a BpmField, and readTicketField and readPartyField store the value if the field is theirs. The
 * small records and a comment's own fields are looked up by key instead. Nested objects go to
 * serializers of their own, so the m_object being walked is not disturbed. For writing,
 * writeTicketFields and writeParties supply the shared keys, and the ticket and comment
 * serializers add the rest.
 */
#include "webapi/apiserializers/bpmserializers.h"

#include "webapi/apiserializers/jsonrules.h"

namespace ChatApi {

namespace {

// The return type is whatever record the serializer's fromJson gives, so both returns must have
// that type; the decltype spells it for the empty record.
template<typename Serializer>
auto readNested(const QJsonValue &value)
{
    Serializer serializer;
    // Absent or not an object reads as the empty record: no look-up per field for it.
    if (!value.isObject())
        return decltype(serializer.fromJson(value)) {};
    return serializer.fromJson(value);
}

/// The members of the records below that are read by a walk over the object.
enum class BpmField {
    // A key without a row in the table of bpmField. The readers store nothing for it, so new
    // members in a reply do no harm to the known ones.
    Other,
    CategoryId,
    CreatedDate,
    UpdatedDate,
    CloseDate,
    Subject,
    Number,
    Status,
    Viewed,
    CreatedBy,
    Contacts,
    Attachments,
    // An extended ticket carries its identifier under "requestId" and a listed one under
    // "ticketId"; both end in the ticketId field of the record.
    RequestId,
    TicketId,
    Message,
    Comments,
};

// Matches the whole key with its case, so "TicketId" is Other. A new field needs an enumerator, a
// row in this table and a branch in a reader; without the branch its value is dropped.
BpmField bpmField(QStringView key)
{
    struct Name
    {
        QLatin1StringView text;
        BpmField field;
    };
    static constexpr Name names[] = { { QLatin1StringView("categoryId"), BpmField::CategoryId },
        { QLatin1StringView("createdDate"), BpmField::CreatedDate },
        { QLatin1StringView("updatedDate"), BpmField::UpdatedDate },
        { QLatin1StringView("closeDate"), BpmField::CloseDate },
        { QLatin1StringView("subject"), BpmField::Subject },
        { QLatin1StringView("number"), BpmField::Number },
        { QLatin1StringView("status"), BpmField::Status },
        { QLatin1StringView("viewed"), BpmField::Viewed },
        { QLatin1StringView("createdBy"), BpmField::CreatedBy },
        { QLatin1StringView("contacts"), BpmField::Contacts },
        { QLatin1StringView("attachments"), BpmField::Attachments },
        { QLatin1StringView("requestId"), BpmField::RequestId },
        { QLatin1StringView("ticketId"), BpmField::TicketId },
        { QLatin1StringView("message"), BpmField::Message },
        { QLatin1StringView("comments"), BpmField::Comments } };
    // Length and first letter first: most names are told apart without comparing characters,
    // where a chain of full comparisons per member was a good part of reading a ticket.
    for (const Name &name : names) {
        // The size test must stay first: no name in the table is empty, so an empty key fails it
        // and front() is never called on it. The full comparison is still needed, as "contacts"
        // and "comments" both have 8 characters and start with c, and so do "closeDate" and
        // "createdBy" with 9.
        if (name.text.size() == key.size() && key.front() == QLatin1Char(name.text.front()) &&
            key == name.text)
            return name.field;
    }
    return BpmField::Other;
}

/// Reads one member into the ticket when it is one of the fields a listed ticket and an
/// extended ticket share, but for the identifier; false for any other.
bool readTicketField(BpmField field, QJsonValueConstRef value, BpmTicket &ticket)
{
    switch (field) {
    case BpmField::CategoryId:
        ticket.categoryId = value.toString();
        break;
    case BpmField::CreatedDate:
        // The date is sent as a number of seconds. A value of another JSON type, null included, is
        // passed on as 0.0.
        ticket.createdDate = json::secondsDate(value.toDouble(0.0));
        break;
    case BpmField::UpdatedDate:
        ticket.updatedDate = json::secondsDate(value.toDouble(0.0));
        break;
    case BpmField::CloseDate:
        ticket.closeDate = json::secondsDate(value.toDouble(0.0));
        break;
    case BpmField::Subject:
        ticket.subject = value.toString();
        break;
    case BpmField::Number:
        ticket.number = value.toString();
        break;
    case BpmField::Status:
        ticket.status = value.toString();
        break;
    case BpmField::Viewed:
        // Only a JSON true counts as viewed; the number 1 or the string "true" reads as false.
        ticket.viewed = value.toBool(false);
        break;
    default:
        // The false tells the caller that the member is still unread, so that it can try its own
        // fields. A case added above therefore takes that field away from the callers' later
        // branches.
        return false;
    }
    return true;
}

/// Reads one member into the record when it is the author, the contacts or the attachments,
/// which a ticket and each of its comments carry; false for any other.
template<typename Record>
bool readPartyField(BpmField field, QJsonValueConstRef value, Record &record)
{
    // Record may be any type with createdBy, contacts and attachments; here it is
    // BpmExtendedTicket or BpmMessage, which is why this is a template.
    switch (field) {
    case BpmField::CreatedBy:
        record.createdBy = readNested<BpmAuthorSerializer>(QJsonValue(value));
        break;
    case BpmField::Contacts:
        record.contacts = readNested<BpmContactSerializer>(QJsonValue(value));
        break;
    case BpmField::Attachments: {
        BpmFileSerializer file;
        // The static readArrayOf is used because the array is already at hand as a value and there
        // is no m_object here to look it up in. A null or another type that is not an array gives
        // an empty list.
        record.attachments = AbstractSerializer<BpmFile>::readArrayOf(QJsonValue(value), file);
        break;
    }
    default:
        return false;
    }
    return true;
}

/// The parties of a record: what is absent keeps its default.
template<typename Record>
void readParties(const QJsonObject &object, Record &record)
{
    // The result is ignored on purpose: members such as "commentId" or "message" are refused here
    // and read by the caller.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        readPartyField(bpmField(it.key()), it.value(), record);
}

template<typename Record>
void writeParties(QJsonObject &object, const Record &record)
{
    BpmAuthorSerializer author;
    BpmContactSerializer contact;
    BpmFileSerializer file;
    // The three keys are written even when the record holds only defaults, so an empty author goes
    // out as an object with empty fields and no attachments as [].
    object.insert(QLatin1String("createdBy"), author.toJson(record.createdBy));
    object.insert(QLatin1String("contacts"), contact.toJson(record.contacts));
    object.insert(QLatin1String("attachments"),
        AbstractSerializer<BpmFile>::writeArray(record.attachments, file));
}

QJsonObject writeTicketFields(const BpmTicket &ticket)
{
    // The identifier is left out because the two callers write it under different keys.
    // BpmExtendedTicketSerializer passes its larger record here as a plain BpmTicket.
    QJsonObject object { { QLatin1String("categoryId"), ticket.categoryId },
        { QLatin1String("subject"), ticket.subject }, { QLatin1String("number"), ticket.number },
        { QLatin1String("status"), ticket.status }, { QLatin1String("viewed"), ticket.viewed } };
    json::insertSeconds(object, QStringLiteral("createdDate"), ticket.createdDate);
    json::insertSeconds(object, QStringLiteral("updatedDate"), ticket.updatedDate);
    json::insertSeconds(object, QStringLiteral("closeDate"), ticket.closeDate);
    return object;
}

} // namespace

BpmAuthor BpmAuthorSerializer::read()
{
    BpmAuthor author;
    author.memberId = json::identifier(m_object, QStringLiteral("memberId"));
    author.abonentId = json::identifier(m_object, QStringLiteral("abonentId"));
    author.accountId = json::identifier(m_object, QStringLiteral("accountId"));
    author.fullName = json::string(m_object, QStringLiteral("fullName"));
    author.phone = json::string(m_object, QStringLiteral("phone"));
    author.email = json::string(m_object, QStringLiteral("email"));
    return author;
}

QJsonObject BpmAuthorSerializer::toJson(const BpmAuthor &author)
{
    return { { QLatin1String("memberId"), author.memberId },
        { QLatin1String("abonentId"), author.abonentId },
        { QLatin1String("accountId"), author.accountId },
        { QLatin1String("fullName"), author.fullName }, { QLatin1String("phone"), author.phone },
        { QLatin1String("email"), author.email } };
}

BpmContact BpmContactSerializer::read()
{
    BpmContact contact;
    contact.fullName = json::string(m_object, QStringLiteral("fullName"));
    contact.email = json::string(m_object, QStringLiteral("email"));
    contact.phone = json::string(m_object, QStringLiteral("phone"));
    return contact;
}

QJsonObject BpmContactSerializer::toJson(const BpmContact &contact)
{
    return { { QLatin1String("fullName"), contact.fullName },
        { QLatin1String("email"), contact.email }, { QLatin1String("phone"), contact.phone } };
}

BpmFile BpmFileSerializer::read()
{
    BpmFile file;
    file.attachId = json::string(m_object, QStringLiteral("attachId"));
    file.fileId = json::string(m_object, QStringLiteral("fileId"));
    file.filename = json::string(m_object, QStringLiteral("filename"));
    file.sourceUrl = json::string(m_object, QStringLiteral("sourceUrl"));
    // -1 stands for an unknown size, which keeps it apart from an empty file: 0 is read as 0,
    // while null becomes -1.
    file.size = json::nullableInteger(m_object.value(QLatin1String("size"))).value_or(-1);
    return file;
}

QJsonObject BpmFileSerializer::toJson(const BpmFile &file)
{
    // A default QJsonValue is null, so the unknown size -1 goes out as null and reads back as -1.
    // A size of 0 is written as the number 0.
    return { { QLatin1String("attachId"), file.attachId }, { QLatin1String("fileId"), file.fileId },
        { QLatin1String("filename"), file.filename },
        { QLatin1String("sourceUrl"), file.sourceUrl },
        { QLatin1String("size"), file.size == -1 ? QJsonValue() : QJsonValue(file.size) } };
}

BpmMessage BpmMessageSerializer::read()
{
    BpmMessage message;
    message.commentId = json::string(m_object, QStringLiteral("commentId"));
    message.message = json::string(m_object, QStringLiteral("message"));
    message.createdDate = json::secondsDate(m_object, QStringLiteral("createdDate"));
    // Goes over the same m_object once more for the author, contacts and attachments; the fields
    // read above are not touched by it.
    readParties(m_object, message);
    return message;
}

QJsonObject BpmMessageSerializer::toJson(const BpmMessage &message)
{
    QJsonObject object { { QLatin1String("commentId"), message.commentId },
        { QLatin1String("message"), message.message } };
    writeParties(object, message);
    json::insertSeconds(object, QStringLiteral("createdDate"), message.createdDate);
    return object;
}

BpmTicket BpmTicketSerializer::read()
{
    BpmTicket ticket;
    // The order of the members does not matter, since each key sets a field of its own.
    for (auto it = m_object.constBegin(); it != m_object.constEnd(); ++it) {
        const BpmField field = bpmField(it.key());
        // Read in place: a QJsonValue of each member would be a copy of it.
        const QJsonValueConstRef value = it.value();
        // readTicketField refuses TicketId, so the identifier is picked up here. Members that only
        // an extended ticket uses, such as "comments", match neither test and are passed over.
        if (!readTicketField(field, value, ticket) && field == BpmField::TicketId)
            ticket.ticketId = value.toString();
    }
    return ticket;
}

QJsonObject BpmTicketSerializer::toJson(const BpmTicket &ticket)
{
    QJsonObject object = writeTicketFields(ticket);
    object.insert(QLatin1String("ticketId"), ticket.ticketId);
    return object;
}

BpmExtendedTicket BpmExtendedTicketSerializer::read()
{
    // One walk over the members, each read by the rule of its field: a look-up per field was
    // most of the time a pushed ticket update spent reading. What is absent keeps its default,
    // as a look-up of it would give.
    BpmExtendedTicket ticket;
    for (auto it = m_object.constBegin(); it != m_object.constEnd(); ++it) {
        const BpmField field = bpmField(it.key());
        // Read in place: a QJsonValue of each member would be a copy of it.
        const QJsonValueConstRef value = it.value();
        // The || stops at the first helper that takes the field, so a member is read once. The two
        // helpers share no field, and only what both refuse reaches the branches below.
        if (readTicketField(field, value, ticket) || readPartyField(field, value, ticket))
            continue;
        // Only "requestId" sets the identifier here; a "ticketId" member has no branch in this
        // reader and is ignored.
        if (field == BpmField::RequestId) {
            ticket.ticketId = value.toString();
        } else if (field == BpmField::Message) {
            ticket.message = value.toString();
        } else if (field == BpmField::Comments) {
            BpmMessageSerializer comment;
            // The comments are read by a separate serializer with its own m_object, so the
            // iterator of this walk stays valid. Each comment in turn reads its own author,
            // contacts and attachments.
            ticket.comments = readArrayOf(QJsonValue(value), comment);
        }
    }
    return ticket;
}

QJsonObject BpmExtendedTicketSerializer::toJson(const BpmExtendedTicket &ticket)
{
    BpmMessageSerializer comment;
    QJsonObject object = writeTicketFields(ticket);
    // Must be the key that read looks for; under "ticketId" the identifier would be lost on
    // reading back.
    object.insert(QLatin1String("requestId"), ticket.ticketId);
    object.insert(QLatin1String("message"), ticket.message);
    writeParties(object, ticket);
    object.insert(QLatin1String("comments"), writeArray(ticket.comments, comment));
    return object;
}

QList<BpmTicket> BpmTicketListSerializer::read()
{
    BpmTicketSerializer ticket;
    // A reply without "tickets", or with something other than an array there, gives an empty list,
    // which the caller cannot tell from a service that has no tickets.
    return readArray(QStringLiteral("tickets"), ticket);
}

QJsonObject BpmTicketListSerializer::toJson(const QList<BpmTicket> &tickets)
{
    BpmTicketSerializer ticket;
    return { { QLatin1String("tickets"), writeArray(tickets, ticket) } };
}

BpmDictionary DictionarySerializer::read()
{
    BpmDictionary dictionary;
    for (const QJsonValue &element : m_object.value(QLatin1String("items")).toArray()) {
        const QJsonObject item = element.toObject();
        // The id becomes the key and the name the value. An element that is not an object is not
        // skipped: it is read as an item with neither member.
        dictionary.items.insert(
            json::string(item, QStringLiteral("id")), json::string(item, QStringLiteral("name")));
    }
    return dictionary;
}

QJsonObject DictionarySerializer::toJson(const BpmDictionary &dictionary)
{
    QJsonArray items;
    // The items go out in the order in which the container is walked, which need not be the order
    // of the array that was read.
    for (auto it = dictionary.items.cbegin(); it != dictionary.items.cend(); ++it)
        items.append(QJsonObject {
            { QLatin1String("id"), it.key() }, { QLatin1String("name"), it.value() } });
    return { { QLatin1String("items"), items } };
}

} // namespace ChatApi
