#pragma once

#include <log4cpp/LayoutAppender.hh>

#include <atomic>
#include <cstdint>

namespace common::logger::l4cpp {

/// The "debugger output" of the log: Linux has no debugger output string, so the
/// lines go to standard error, and only while a debugger is attached (otherwise they
/// would duplicate the console). Whether one is attached is looked up at most once a
/// second, so a debugger attached later is noticed without reading /proc per record.
class DebuggerAppender final : public log4cpp::LayoutAppender
{
public:
    explicit DebuggerAppender(const std::string &name);

    bool reopen() override { return true; }
    void close() override { }

protected:
    void _append(const log4cpp::LoggingEvent &event) override;

private:
    bool debuggerAttached();

    std::atomic<std::int64_t> m_nextCheckMs { 0 };
    std::atomic<bool> m_attached { false };
};

} // namespace common::logger::l4cpp
