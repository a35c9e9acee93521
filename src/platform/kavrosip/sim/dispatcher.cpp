/*
 * Runs posted tasks in order, on the calling thread or on one worker thread. Post picks the queue
 * by mode: the shared m_queue, guarded by m_mutex and emptied by Run, or the thread's own
 * t_inline, emptied when its outermost Entry ends. SetMode lets the worker finish before it
 * switches.
 */
#include "sim/dispatcher.h"

namespace KavroSIP::Sim {

namespace {

thread_local int t_depth = 0;
thread_local std::deque<Dispatcher::Task> t_inline;

} // namespace

Dispatcher &Dispatcher::Instance()
{
    static Dispatcher dispatcher;
    return dispatcher;
}

Dispatcher::~Dispatcher()
{
    StopThread();
}

void Dispatcher::SetMode(Mode mode)
{
    // Must come before the lock, since WaitIdle takes the same non-recursive mutex.
    WaitIdle();
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_mode == mode)
        return;
    m_mode = mode;
    if (mode == Mode::Thread && !m_thread.joinable()) {
        m_stop = false;
        m_thread = std::thread([this] { Run(); });
        return;
    }
    if (mode == Mode::Inline) {
        // StopThread locks m_mutex itself, and Run needs it to finish before the join.
        lock.unlock();
        StopThread();
    }
}

Dispatcher::Mode Dispatcher::GetMode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mode;
}

void Dispatcher::Post(Task task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_mode == Mode::Thread) {
            m_queue.push_back(std::move(task));
            m_wake.notify_one();
            return;
        }
    }
    t_inline.push_back(std::move(task));
    if (t_depth == 0)
        DrainInline();
}

void Dispatcher::WaitIdle()
{
    // A task waiting here for itself would never return, as m_busy stays true while it runs.
    if (OnStackThread())
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

bool Dispatcher::OnStackThread() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_thread.joinable() && std::this_thread::get_id() == m_thread.get_id();
}

void Dispatcher::Run()
{
    t_depth = 1; // tasks posted by tasks go behind them
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        // Stopping waits for an empty queue, so tasks already posted still run.
        if (m_queue.empty() && m_stop)
            break;
        Task task = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();
        task();
        // Destroys what the task captured while unlocked and still busy, so WaitIdle returns only
        // after that.
        task = nullptr;
        lock.lock();
        m_busy = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

void Dispatcher::StopThread()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable())
            return;
        m_stop = true;
        m_wake.notify_one();
    }
    m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_thread = std::thread();
    m_stop = false;
}

void Dispatcher::DrainInline()
{
    // The raised depth makes tasks posted by a task join this loop instead of starting a nested
    // one.
    ++t_depth;
    while (!t_inline.empty()) {
        Task task = std::move(t_inline.front());
        t_inline.pop_front();
        task();
    }
    --t_depth;
}

Dispatcher::Entry::Entry()
{
    ++t_depth;
}

Dispatcher::Entry::~Entry()
{
    // With two nested entries, the inner one goes from 2 to 1 and leaves the tasks to the outer.
    if (--t_depth == 0 && !t_inline.empty())
        DrainInline();
}

} // namespace KavroSIP::Sim
