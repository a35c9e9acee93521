#include "webapi/apievents/eventserializers.h"

#include "webapi/apievents/eventfactory.h"
#include "webapi/apievents/eventnotifier.h"
#include "webapi/apievents/events.h"
#include "webapi/apiserializers/bpmserializers.h"
#include "webapi/apiserializers/serviceserializers.h"
#include "webapi/apiserializers/smslistserializers.h"

namespace ChatApi {

namespace {

QString text(const QJsonObject &event, const char *key)
{
    return event.value(QLatin1String(key)).toString();
}

int number(const QJsonObject &event, const char *key)
{
    return event.value(QLatin1String(key)).toInt(0);
}

/// The record under `key` read by its own reader; anything but an object reads as the empty
/// object, so the record takes its defaults.
template<class Reader>
auto record(const QJsonObject &event, const char *key)
{
    Reader reader;
    return reader.fromJson(QJsonValue(event.value(QLatin1String(key)).toObject()));
}

template<class S>
void addFactory(EventNotifier &notifier)
{
    notifier.registerFactory(S::EventType::Code, std::make_unique<EventFactory<S>>());
}

} // namespace

std::unique_ptr<Event> SmsListCreatedSerializer::read()
{
    return std::make_unique<SmsListCreated>(record<SmsListSerializer>(m_object, "smslist"));
}

std::unique_ptr<Event> SmsListChangedSerializer::read()
{
    return std::make_unique<SmsListChanged>(record<SmsListSerializer>(m_object, "smslist"));
}

std::unique_ptr<Event> SmsListDeletedSerializer::read()
{
    return std::make_unique<SmsListDeleted>(text(m_object, "account"));
}

std::unique_ptr<Event> SmsMessageCreatedSerializer::read()
{
    return std::make_unique<SmsMessageCreated>(
        record<SmsListMessageSerializer>(m_object, "message"));
}

std::unique_ptr<Event> SmsMessageChangedSerializer::read()
{
    SmsMessageChanged::Counts counts;
    counts.sent = number(m_object, "sentCount");
    counts.delivered = number(m_object, "deliveredCount");
    counts.total = number(m_object, "totalCount");
    counts.failed = number(m_object, "failedCount");
    return std::make_unique<SmsMessageChanged>(
        text(m_object, "sid"), text(m_object, "account"), counts);
}

std::unique_ptr<Event> UserStatusChangedSerializer::read()
{
    return std::make_unique<UserStatusChangedEvent>(
        text(m_object, "from"), record<StatusSerializer>(m_object, "status"));
}

std::unique_ptr<Event> UserAvatarChangedSerializer::read()
{
    return std::make_unique<UserAvatarChangedEvent>(
        text(m_object, "account"), text(m_object, "avatarId"));
}

std::unique_ptr<Event> BpmTicketUpdatedSerializer::read()
{
    return std::make_unique<BpmTicketUpdated>(
        record<BpmExtendedTicketSerializer>(m_object, "ticket"));
}

void registerEventFactories(EventNotifier &notifier)
{
    addFactory<SmsListCreatedSerializer>(notifier);
    addFactory<SmsListChangedSerializer>(notifier);
    addFactory<SmsListDeletedSerializer>(notifier);
    addFactory<SmsMessageCreatedSerializer>(notifier);
    addFactory<SmsMessageChangedSerializer>(notifier);
    addFactory<UserStatusChangedSerializer>(notifier);
    addFactory<UserAvatarChangedSerializer>(notifier);
    addFactory<BpmTicketUpdatedSerializer>(notifier);
}

} // namespace ChatApi
