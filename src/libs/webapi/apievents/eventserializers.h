#pragma once

#include <memory>

#include "webapi/apievents/event.h"
#include "webapi/apiserializers/abstractserializer.h"

#include <webapi/kswebapi_export.h>

namespace ChatApi {

class SmsListCreated;
class SmsListChanged;
class SmsListDeleted;
class SmsMessageCreated;
class SmsMessageChanged;
class UserStatusChangedEvent;
class UserAvatarChangedEvent;
class BpmTicketUpdated;
class EventNotifier;

/// Reads one pushed event from its JSON object (the data are members of the same top-level
/// object as "type"). Events are read, never written.
template<class E>
class EventSerializer : public AbstractSerializer<std::unique_ptr<Event>>
{
public:
    using EventType = E;
};

class KSWEBAPI_EXPORT SmsListCreatedSerializer : public EventSerializer<SmsListCreated>
{
public:
    std::unique_ptr<Event> read() override;
};

class KSWEBAPI_EXPORT SmsListChangedSerializer : public EventSerializer<SmsListChanged>
{
public:
    std::unique_ptr<Event> read() override;
};

class KSWEBAPI_EXPORT SmsListDeletedSerializer : public EventSerializer<SmsListDeleted>
{
public:
    std::unique_ptr<Event> read() override;
};

class KSWEBAPI_EXPORT SmsMessageCreatedSerializer : public EventSerializer<SmsMessageCreated>
{
public:
    std::unique_ptr<Event> read() override;
};

class KSWEBAPI_EXPORT SmsMessageChangedSerializer : public EventSerializer<SmsMessageChanged>
{
public:
    std::unique_ptr<Event> read() override;
};

class KSWEBAPI_EXPORT UserStatusChangedSerializer : public EventSerializer<UserStatusChangedEvent>
{
public:
    std::unique_ptr<Event> read() override;
};

class KSWEBAPI_EXPORT UserAvatarChangedSerializer : public EventSerializer<UserAvatarChangedEvent>
{
public:
    std::unique_ptr<Event> read() override;
};

class KSWEBAPI_EXPORT BpmTicketUpdatedSerializer : public EventSerializer<BpmTicketUpdated>
{
public:
    std::unique_ptr<Event> read() override;
};

/// Gives the notifier a factory for each code the service pushes: 1001 to 1005, 101, 103 and
/// 1301.
KSWEBAPI_EXPORT void registerEventFactories(EventNotifier &notifier);

} // namespace ChatApi
