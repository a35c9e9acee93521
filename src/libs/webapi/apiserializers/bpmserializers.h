#pragma once

#include "apirecords/bpm.h"
#include "apiserializers/abstractserializer.h"
#include "apiserializers/serializerof.h"

namespace ChatApi {

class BpmAuthorSerializer : public AbstractSerializer<BpmAuthor>
{
public:
    BpmAuthor read() override;
    QJsonObject toJson(const BpmAuthor &author) override;
};

class BpmContactSerializer : public AbstractSerializer<BpmContact>
{
public:
    BpmContact read() override;
    QJsonObject toJson(const BpmContact &contact) override;
};

class BpmFileSerializer : public AbstractSerializer<BpmFile>
{
public:
    BpmFile read() override;
    QJsonObject toJson(const BpmFile &file) override;
};

class BpmMessageSerializer : public AbstractSerializer<BpmMessage>
{
public:
    BpmMessage read() override;
    QJsonObject toJson(const BpmMessage &message) override;
};

class BpmTicketSerializer : public AbstractSerializer<BpmTicket>
{
public:
    BpmTicket read() override;
    QJsonObject toJson(const BpmTicket &ticket) override;
};

/// Takes the ticket's identifier from "requestId".
class BpmExtendedTicketSerializer : public AbstractSerializer<BpmExtendedTicket>
{
public:
    BpmExtendedTicket read() override;
    QJsonObject toJson(const BpmExtendedTicket &ticket) override;
};

/// The tickets under "tickets".
class BpmTicketListSerializer : public AbstractSerializer<QList<BpmTicket>>
{
public:
    QList<BpmTicket> read() override;
    QJsonObject toJson(const QList<BpmTicket> &tickets) override;
};

/// The {"id", "name"} entries under "items"; a repeated identifier keeps its last name.
class DictionarySerializer : public AbstractSerializer<BpmDictionary>
{
public:
    BpmDictionary read() override;
    QJsonObject toJson(const BpmDictionary &dictionary) override;
};

CHATAPI_SERIALIZER_OF(BpmAuthor, BpmAuthorSerializer);
CHATAPI_SERIALIZER_OF(BpmContact, BpmContactSerializer);
CHATAPI_SERIALIZER_OF(BpmFile, BpmFileSerializer);
CHATAPI_SERIALIZER_OF(BpmMessage, BpmMessageSerializer);
CHATAPI_SERIALIZER_OF(BpmTicket, BpmTicketSerializer);
CHATAPI_SERIALIZER_OF(BpmExtendedTicket, BpmExtendedTicketSerializer);
CHATAPI_SERIALIZER_OF(QList<BpmTicket>, BpmTicketListSerializer);
CHATAPI_SERIALIZER_OF(BpmDictionary, DictionarySerializer);

} // namespace ChatApi
