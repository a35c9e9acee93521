#pragma once

#include <memory>

#include "apievents/event.h"
#include "apiserializers/abstractserializer.h"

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

class SmsListCreatedSerializer : public EventSerializer<SmsListCreated>
{
public:
    std::unique_ptr<Event> read() override;
};

class SmsListChangedSerializer : public EventSerializer<SmsListChanged>
{
public:
    std::unique_ptr<Event> read() override;
};

class SmsListDeletedSerializer : public EventSerializer<SmsListDeleted>
{
public:
    std::unique_ptr<Event> read() override;
};

class SmsMessageCreatedSerializer : public EventSerializer<SmsMessageCreated>
{
public:
    std::unique_ptr<Event> read() override;
};

class SmsMessageChangedSerializer : public EventSerializer<SmsMessageChanged>
{
public:
    std::unique_ptr<Event> read() override;
};

class UserStatusChangedSerializer : public EventSerializer<UserStatusChangedEvent>
{
public:
    std::unique_ptr<Event> read() override;
};

class UserAvatarChangedSerializer : public EventSerializer<UserAvatarChangedEvent>
{
public:
    std::unique_ptr<Event> read() override;
};

class BpmTicketUpdatedSerializer : public EventSerializer<BpmTicketUpdated>
{
public:
    std::unique_ptr<Event> read() override;
};

/// Gives the notifier a factory for each code the service pushes: 1001 to 1005, 101, 103 and
/// 1301.
void registerEventFactories(EventNotifier &notifier);

} // namespace ChatApi
