#pragma once

#include <webapi/kswebapi_export.h>

namespace ChatApi {

/// One event the service pushed through the chat session, read into its typed form. A handler
/// tests `type` and casts to the class of that code; the object lives only while it is
/// delivered.
class KSWEBAPI_EXPORT Event
{
public:
    explicit Event(int type)
        : m_type(type)
    {
    }
    virtual ~Event() = default;

    Event(const Event &) = delete;
    Event &operator=(const Event &) = delete;

    int type() const { return m_type; }

private:
    const int m_type;
};

/// The root of the event class of code N.
template<int N>
class BaseEvent : public Event
{
public:
    static constexpr int Code = N;

    BaseEvent()
        : Event(N)
    {
    }
};

} // namespace ChatApi
