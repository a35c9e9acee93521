/*
 * Declares the serializers that turn JSON into the BPM records and back, one class per record
 * type. A class derives from AbstractSerializer for its record and overrides read(), which returns
 * the record, and toJson(), which builds a JSON object from a record passed in. The lines at the
 * end tie each record type to its class through SerializerOf, so generic code that knows only the
 * record type can find the serializer as SerializerOf<T>::Type.
 */
#pragma once

#include "webapi/apirecords/bpm.h"
#include "webapi/apiserializers/abstractserializer.h"
#include "webapi/apiserializers/serializerof.h"

#include <webapi/kswebapi_export.h>

namespace ChatApi {

class KSWEBAPI_EXPORT BpmAuthorSerializer : public AbstractSerializer<BpmAuthor>
{
public:
    BpmAuthor read() override;
    QJsonObject toJson(const BpmAuthor &author) override;
};

class KSWEBAPI_EXPORT BpmContactSerializer : public AbstractSerializer<BpmContact>
{
public:
    BpmContact read() override;
    QJsonObject toJson(const BpmContact &contact) override;
};

class KSWEBAPI_EXPORT BpmFileSerializer : public AbstractSerializer<BpmFile>
{
public:
    BpmFile read() override;
    QJsonObject toJson(const BpmFile &file) override;
};

class KSWEBAPI_EXPORT BpmMessageSerializer : public AbstractSerializer<BpmMessage>
{
public:
    BpmMessage read() override;
    QJsonObject toJson(const BpmMessage &message) override;
};

class KSWEBAPI_EXPORT BpmTicketSerializer : public AbstractSerializer<BpmTicket>
{
public:
    BpmTicket read() override;
    QJsonObject toJson(const BpmTicket &ticket) override;
};

/// Takes the ticket's identifier from "requestId".
class KSWEBAPI_EXPORT BpmExtendedTicketSerializer : public AbstractSerializer<BpmExtendedTicket>
{
public:
    BpmExtendedTicket read() override;
    QJsonObject toJson(const BpmExtendedTicket &ticket) override;
};

/// The tickets under "tickets".
class KSWEBAPI_EXPORT BpmTicketListSerializer : public AbstractSerializer<QList<BpmTicket>>
{
public:
    QList<BpmTicket> read() override;
    QJsonObject toJson(const QList<BpmTicket> &tickets) override;
};

/// The {"id", "name"} entries under "items"; a repeated identifier keeps its last name.
class KSWEBAPI_EXPORT DictionarySerializer : public AbstractSerializer<BpmDictionary>
{
public:
    BpmDictionary read() override;
    QJsonObject toJson(const BpmDictionary &dictionary) override;
};

// The macro's text stops at the struct's closing brace, so the semicolon after it is required.
// These lines must stay inside ChatApi, where the unqualified name SerializerOf is found, and a
// second line for the same record would redefine the specialization.
CHATAPI_SERIALIZER_OF(BpmAuthor, BpmAuthorSerializer);
CHATAPI_SERIALIZER_OF(BpmContact, BpmContactSerializer);
CHATAPI_SERIALIZER_OF(BpmFile, BpmFileSerializer);
CHATAPI_SERIALIZER_OF(BpmMessage, BpmMessageSerializer);
CHATAPI_SERIALIZER_OF(BpmTicket, BpmTicketSerializer);
CHATAPI_SERIALIZER_OF(BpmExtendedTicket, BpmExtendedTicketSerializer);
// A list is a record type of its own here, separate from BpmTicket. The type must not contain a
// bare comma, which the preprocessor would take as the start of another macro argument.
CHATAPI_SERIALIZER_OF(QList<BpmTicket>, BpmTicketListSerializer);
CHATAPI_SERIALIZER_OF(BpmDictionary, DictionarySerializer);

} // namespace ChatApi
