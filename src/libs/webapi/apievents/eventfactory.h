#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

#include <memory>

#include "webapi/apievents/event.h"

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// Makes the typed event of one code from its JSON object.
class KSWEBAPI_EXPORT AbstractEventFactory
{
public:
    virtual ~AbstractEventFactory() = default;
    virtual std::unique_ptr<Event> create(const QJsonObject &event) = 0;
};

/// The factory whose events the serializer S reads.
template<class S>
class EventFactory : public AbstractEventFactory
{
public:
    std::unique_ptr<Event> create(const QJsonObject &event) override
    {
        S serializer;
        return serializer.fromJson(QJsonValue(event));
    }
};

} // namespace ChatApi
