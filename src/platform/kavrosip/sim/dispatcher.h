#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "KavroSIP/export.h"

namespace KavroSIP::Sim {

/// Runs the stack's callback tasks in the order they were posted, either on the
/// thread that called into the stack (inline: before its outermost call returns) or on
/// the stack's own thread.
class KVSIP_API Dispatcher
{
public:
    enum class Mode { Inline, Thread };
    using Task = std::function<void()>;

    static Dispatcher &Instance();
    ~Dispatcher();

    /// Waits until nothing is pending before switching.
    void SetMode(Mode mode);
    Mode GetMode() const;
    void Post(Task task);
    /// Returns once the stack thread has run every task (at once inline or on that thread).
    void WaitIdle();
    bool OnStackThread() const;

    /// Marks a call into the stack: inline tasks posted during it run when the outermost
    /// one ends, outside every lock the call took.
    class KVSIP_API Entry
    {
    public:
        Entry();
        ~Entry();
        Entry(const Entry &) = delete;
        Entry &operator=(const Entry &) = delete;
    };

private:
    Dispatcher() = default;
    void Run();
    void StopThread();
    static void DrainInline();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Task> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    Mode m_mode = Mode::Inline;
    std::thread m_thread;
};

} // namespace KavroSIP::Sim
