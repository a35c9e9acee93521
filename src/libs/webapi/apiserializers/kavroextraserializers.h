#pragma once

#include "apirecords/kavroextra.h"
#include "apiserializers/abstractserializer.h"
#include "apiserializers/serializerof.h"

namespace ChatApi {

class KavroExtraNumberSerializer : public AbstractSerializer<KavroExtraNumber>
{
public:
    KavroExtraNumber read() override;
    QJsonObject toJson(const KavroExtraNumber &number) override;
};

class KavroExtraGeneralSerializer : public AbstractSerializer<KavroExtraGeneral>
{
public:
    KavroExtraGeneral read() override;
    QJsonObject toJson(const KavroExtraGeneral &general) override;
};

class KavroExtraTelephonySerializer : public AbstractSerializer<KavroExtraTelephony>
{
public:
    KavroExtraTelephony read() override;
    QJsonObject toJson(const KavroExtraTelephony &telephony) override;
};

/// The stored object with "general" and "telephony".
class KavroExtraSerializer : public AbstractSerializer<KavroExtra>
{
public:
    KavroExtra read() override;
    QJsonObject toJson(const KavroExtra &extra) override;
};

CHATAPI_SERIALIZER_OF(KavroExtraNumber, KavroExtraNumberSerializer);
CHATAPI_SERIALIZER_OF(KavroExtraGeneral, KavroExtraGeneralSerializer);
CHATAPI_SERIALIZER_OF(KavroExtraTelephony, KavroExtraTelephonySerializer);
CHATAPI_SERIALIZER_OF(KavroExtra, KavroExtraSerializer);

} // namespace ChatApi
