#pragma once

#include <functional>
#include <memory>

#include <KavroSIP/export.h>

namespace KavroSIP::Real {

/// One thread running an re event loop. Every re object of a core is made, used and
/// destroyed on it; other threads hand it work through Post.
class KVSIP_API StackThread
{
public:
    using Job = std::function<void()>;

    StackThread();
    ~StackThread();
    StackThread(const StackThread &) = delete;
    StackThread &operator=(const StackThread &) = delete;

    /// Starts the thread and runs setup on it before the loop; answers setup's result
    /// (0: the loop runs) or an errno value when re could not start.
    int Start(const std::function<int()> &setup);
    /// Queues a job for the loop; false when the loop is not running.
    bool Post(Job job);
    /// Runs teardown on the loop, ends it and waits for the thread; called on the thread
    /// itself it tears down at once and lets the thread finish alone.
    void Stop(const Job &teardown);
    bool OnThread() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace KavroSIP::Real
