/*
 * Each record enters through _append, which asks debuggerAttached for the cached answer and then
 * either drops the record or formats and writes it.
 */
#include "common/logger/debuggerappender.h"

#include <chrono>
#include <iostream>

#include "desktop/debugger.h"

namespace common::logger::l4cpp {

namespace {
constexpr std::int64_t RecheckIntervalMs = 1000;

std::int64_t nowMs()
{
    using namespace std::chrono;
    // A steady clock never runs backwards, so changing the system time cannot stretch the
    // interval.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

DebuggerAppender::DebuggerAppender(const std::string &name)
    : log4cpp::LayoutAppender(name)
{
}

bool DebuggerAppender::debuggerAttached()
{
    const std::int64_t now = nowMs();
    // The deadline starts at 0, so the first record triggers a lookup; one made at 5000 ms is
    // reused until 6000.
    if (now >= m_nextCheckMs.load(std::memory_order_relaxed)) {
        m_attached.store(desktop::IsDebuggerPresent(), std::memory_order_relaxed);
        m_nextCheckMs.store(now + RecheckIntervalMs, std::memory_order_relaxed);
    }
    return m_attached.load(std::memory_order_relaxed);
}

void DebuggerAppender::_append(const log4cpp::LoggingEvent &event)
{
    if (!debuggerAttached())
        return;
    std::cerr << _getLayout().format(event) << std::flush;
}

} // namespace common::logger::l4cpp
