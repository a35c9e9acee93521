/*
 * Declares the serializers for the Kavro extra record and its parts. They nest: the one for the
 * whole record uses those for the general and telephony sections, and the telephony one uses the
 * number serializer for its array.
 */
#pragma once

#include "webapi/apirecords/kavroextra.h"
#include "webapi/apiserializers/abstractserializer.h"
#include "webapi/apiserializers/serializerof.h"

#include <webapi/kswebapi_export.h>

namespace ChatApi {

// All five fields, the waiting time included, travel as JSON strings.
class KSWEBAPI_EXPORT KavroExtraNumberSerializer : public AbstractSerializer<KavroExtraNumber>
{
public:
    KavroExtraNumber read() override;
    QJsonObject toJson(const KavroExtraNumber &number) override;
};

class KSWEBAPI_EXPORT KavroExtraGeneralSerializer : public AbstractSerializer<KavroExtraGeneral>
{
public:
    KavroExtraGeneral read() override;
    QJsonObject toJson(const KavroExtraGeneral &general) override;
};

// Holds "extension", "outgoingline" and the array "numbers", whose entries have the format of
// KavroExtraNumberSerializer.
class KSWEBAPI_EXPORT KavroExtraTelephonySerializer : public AbstractSerializer<KavroExtraTelephony>
{
public:
    KavroExtraTelephony read() override;
    QJsonObject toJson(const KavroExtraTelephony &telephony) override;
};

/// The stored object with "general" and "telephony".
class KSWEBAPI_EXPORT KavroExtraSerializer : public AbstractSerializer<KavroExtra>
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
