// Feeds the reply envelope, every record reader and the server events arbitrary JSON. Whatever a
// reader makes of it must survive the trip through its writer: read back, it is the same record.
#include "webapi/apiclient/payload.h"
#include "webapi/apiclient/replybody.h"
#include "webapi/apievents/eventnotifier.h"
#include "webapi/apievents/eventserializers.h"
#include "webapi/apiserializers/autoattendantserializers.h"
#include "webapi/apiserializers/bpmserializers.h"
#include "webapi/apiserializers/kavroextraserializers.h"
#include "webapi/apiserializers/melodyserializers.h"
#include "webapi/apiserializers/serviceserializers.h"
#include "webapi/apiserializers/signonserializers.h"
#include "webapi/apiserializers/smslistserializers.h"

#include <QtCore/QJsonArray>

#include "../recordjson.h"

#include <cstdint>
#include <cstdlib>
#include <functional>

using namespace ChatApi;
using namespace webapitest;

namespace {

void require(bool condition)
{
    if (!condition)
        abort();
}

/// The envelope reads `data` both ways, and the record of either reading comes back the same
/// from its writer.
template<typename Serializer>
void check(const QJsonObject &object)
{
    using Record = decltype(readWith<Serializer>(object));
    PayloadSerializer<Record> envelope;
    const Payload<Record> payload = envelope.fromJson(QJsonValue(object));
    const QJsonValue data = object.value(QLatin1String("data"));
    require(payload.dataList.size() == (data.isArray() ? data.toArray().size() : 0));

    for (const QJsonObject &source : { object, data.toObject() })
        require(roundTrips<Serializer>(source));
}

/// What the writer sends of a rule reads back the same and is sent again unchanged. It leaves
/// out what the service would not take (a period that is no pair of dates, a date on a weekly
/// item); an action the client does not know is not sent, so it reads back as the default one.
void checkRule(const QJsonObject &source)
{
    const AutoAttendantRule rule = readWith<AutoAttendantRulesDataSerializer>(source);
    const QJsonObject written = writeWith<AutoAttendantRulesDataSerializer>(rule);
    const AutoAttendantRule again = readWith<AutoAttendantRulesDataSerializer>(written);
    QJsonObject rewritten = writeWith<AutoAttendantRulesDataSerializer>(again);
    if (rule.actionType() == AutoAttendantRule::UnknownAction) {
        require(again.isEndCall());
        rewritten.remove(QLatin1String("actions"));
    }
    require(rewritten == written);
}

void checkRules(const QJsonObject &object)
{
    const QJsonValue data = object.value(QLatin1String("data"));
    PayloadSerializer<AutoAttendantRules> list;
    require(list.fromJson(QJsonValue(object)).dataList.size() ==
        (data.isArray() ? data.toArray().size() : 0));
    PayloadSerializer<AutoAttendantSingleRule> single;
    single.fromJson(QJsonValue(object));

    for (const QJsonObject &level : { object, data.toObject() }) {
        checkRule(level);
        checkRule(level.value(QLatin1String("rule")).toObject());
        const QJsonArray rules = level.value(QLatin1String("rules")).toArray();
        require(readWith<AutoAttendantRulesSerializer>(level).rules().size() == rules.size());
        for (const QJsonValue &rule : rules)
            checkRule(rule.toObject());
    }
}

/// A pushed event reaches the subscriber of its code once, as an event of that code, when the
/// code is one the service pushes, and not at all otherwise.
void checkEvent(const QJsonObject &object)
{
    EventNotifier notifier;
    registerEventFactories(notifier);
    const int code = object.value(QLatin1String("type")).toString().toInt(nullptr, 10);
    QObject context;
    int calls = 0;
    notifier.subscribe(&context, { code }, [&](Event *event) {
        require(event->type() == code);
        ++calls;
    });
    notifier.notify(object);
    static const QList<int> pushed { 1001, 1002, 1003, 1004, 1005, 101, 103, 1301 };
    require(calls == (pushed.contains(code) ? 1 : 0));
}

const std::function<void(const QJsonObject &)> Checks[] = {
    checkRules,
    check<MelodiesSerializer>,
    check<ResendGroupsSerializer>,
    check<AuthConfigurationSerializer>,
    check<AuthTokenResponseSerializer>,
    check<AuthSipListSerializer>,
    check<BpmTicketListSerializer>,
    check<BpmExtendedTicketSerializer>,
    check<DictionarySerializer>,
    check<AccountSerializer>,
    check<AccountSidSerializer>,
    check<SmsListsSerializer>,
    check<SmsListMessagesSerializer>,
    check<SmsListResultsSerializer>,
    check<StatusSerializer>,
    check<PhoneNumberSerializer>,
    check<ConversationSearchDataListSerializer>,
    check<CheckServiceSerializer>,
    check<GlobalFeatureToggleSerializer>,
    check<CredentialsSerializer>,
    check<KavroExtraSerializer>,
    checkEvent,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the reader; the rest is the reply body.
    const auto &check = Checks[data[0] % (sizeof(Checks) / sizeof(Checks[0]))];
    const QByteArray body(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const std::optional<QJsonObject> object = parseReplyObject(body);
    if (!object)
        return 0;
    check(*object);
    return 0;
}
