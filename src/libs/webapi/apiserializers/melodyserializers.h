/*
 * Declares the serializers for melodies and resend groups, a pair for each: one for the single
 * entry and one for the object that wraps the list. The lines at the end make them reachable from
 * the record type.
 */
#pragma once

#include "webapi/apirecords/melodies.h"
#include "webapi/apiserializers/abstractserializer.h"
#include "webapi/apiserializers/serializerof.h"

#include <webapi/kswebapi_export.h>

namespace ChatApi {

// "file_id" and "abonentId" may be null in JSON; the record then holds -1, and -1 is written back
// as null.
class KSWEBAPI_EXPORT MelodyDataSerializer : public AbstractSerializer<MelodyData>
{
public:
    MelodyData read() override;
    QJsonObject toJson(const MelodyData &melody) override;
};

/// The melodies under "melodies".
class KSWEBAPI_EXPORT MelodiesSerializer : public AbstractSerializer<Melodies>
{
public:
    Melodies read() override;
    QJsonObject toJson(const Melodies &melodies) override;
};

class KSWEBAPI_EXPORT ResendGroupDataDataSerializer : public AbstractSerializer<ResendGroupData>
{
public:
    ResendGroupData read() override;
    QJsonObject toJson(const ResendGroupData &group) override;
};

/// The groups under "groups".
class KSWEBAPI_EXPORT ResendGroupsSerializer : public AbstractSerializer<ResendGroups>
{
public:
    ResendGroups read() override;
    QJsonObject toJson(const ResendGroups &groups) override;
};

CHATAPI_SERIALIZER_OF(MelodyData, MelodyDataSerializer);
CHATAPI_SERIALIZER_OF(Melodies, MelodiesSerializer);
CHATAPI_SERIALIZER_OF(ResendGroupData, ResendGroupDataDataSerializer);
CHATAPI_SERIALIZER_OF(ResendGroups, ResendGroupsSerializer);

} // namespace ChatApi
