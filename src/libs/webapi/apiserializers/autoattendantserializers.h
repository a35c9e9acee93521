/*
 * Declares the serializers for a single auto-attendant rule, for the list of rules and for a reply
 * wrapping one rule. The two wrappers handle only their outer key and leave the rule itself to
 * AutoAttendantRulesDataSerializer.
 */
#pragma once

#include "webapi/apirecords/autoattendantrule.h"
#include "webapi/apiserializers/abstractserializer.h"
#include "webapi/apiserializers/serializerof.h"

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// One rule: the only record the client sends back to the service.
class KSWEBAPI_EXPORT AutoAttendantRulesDataSerializer
    : public AbstractSerializer<AutoAttendantRule>
{
public:
    // Reads from m_object, so call it through fromJson, which sets that first.
    AutoAttendantRule read() override;
    QJsonObject toJson(const AutoAttendantRule &rule) override;
};

/// The rules under "rules".
class KSWEBAPI_EXPORT AutoAttendantRulesSerializer : public AbstractSerializer<AutoAttendantRules>
{
public:
    AutoAttendantRules read() override;
    QJsonObject toJson(const AutoAttendantRules &rules) override;
};

/// The rule under "rule".
class KSWEBAPI_EXPORT AutoAttendantSingleRuleSerializer
    : public AbstractSerializer<AutoAttendantSingleRule>
{
public:
    AutoAttendantSingleRule read() override;
    QJsonObject toJson(const AutoAttendantSingleRule &rule) override;
};

// These lines pair each record type with its serializer, record first.
CHATAPI_SERIALIZER_OF(AutoAttendantRule, AutoAttendantRulesDataSerializer);
CHATAPI_SERIALIZER_OF(AutoAttendantRules, AutoAttendantRulesSerializer);
CHATAPI_SERIALIZER_OF(AutoAttendantSingleRule, AutoAttendantSingleRuleSerializer);

} // namespace ChatApi
