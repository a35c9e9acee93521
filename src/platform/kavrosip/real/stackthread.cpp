/*
 * Runs an re loop on its own thread and feeds it work from other threads. Post and Stop append
 * jobs under the mutex and wake the loop through the mqueue; Wake then runs the whole batch on the
 * stack thread. Start blocks until setup has answered, and jobs are accepted only between its
 * success and Stop. The thread shares ownership of State, so it can outlive the StackThread that
 * started it.
 */
#include "real/stackthread.h"

#include <cerrno>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include <re.h>

#include "real/reruntime.h"

namespace KavroSIP::Real {

struct StackThread::State
{
    std::mutex mutex;
    std::deque<Job> jobs;
    bool accepting = false;
    bool wakePending = false; // one wake-up in the queue at a time, so none is left behind
    struct mqueue *queue = nullptr;
    std::thread thread;
    std::thread::id id;

    static void Wake(int, void *, void *arg) { static_cast<State *>(arg)->RunJobs(); }

    void RunJobs()
    {
        std::deque<Job> batch;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Jobs run from a local batch with the mutex free, so a job may call Post itself.
            // wakePending is cleared under the same lock as the swap, so a later job pushes a
            // wake-up of its own.
            batch.swap(jobs);
            wakePending = false;
        }
        for (Job &job : batch)
            job();
    }

    /// Queues under the lock; answers whether the loop must be woken.
    bool Enqueue(Job job)
    {
        jobs.push_back(std::move(job));
        if (wakePending)
            return false;
        wakePending = true;
        return true;
    }
};

StackThread::StackThread()
    : m_state(std::make_shared<State>())
{
}

StackThread::~StackThread()
{
    Stop({});
}

int StackThread::Start(const std::function<int()> &setup)
{
    // The count taken here is given back by ReleaseRe at the thread's end, after a failed setup
    // too.
    if (!AcquireRe())
        return ENOSYS;
    std::promise<int> started;
    std::future<int> result = started.get_future();
    std::shared_ptr<State> state = m_state;
    state->thread = std::thread([state, &setup, &started] {
        state->id = std::this_thread::get_id();
        int error = re_thread_init();
        if (!error)
            error = mqueue_alloc(&state->queue, &State::Wake, state.get());
        if (!error)
            error = setup();
        if (!error) {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->accepting = true;
        }
        started.set_value(error); // setup and started are gone after this
        if (!error)
            re_main(nullptr);
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->accepting = false;
            state->jobs.clear();
        }
        // Freed before re_thread_close, since the queue is tied to this thread's loop.
        state->queue = static_cast<struct mqueue *>(mem_deref(state->queue));
        re_thread_close();
        ReleaseRe();
    });
    const int error = result.get();
    if (error) {
        state->thread.join();
        state->id = {};
    }
    return error;
}

bool StackThread::Post(Job job)
{
    State &state = *m_state;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.accepting)
            return false;
        wake = state.Enqueue(std::move(job));
    }
    if (wake)
        mqueue_push(state.queue, 0, nullptr);
    return true;
}

void StackThread::Stop(const Job &teardown)
{
    State &state = *m_state;
    const bool onThread = OnThread();
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.accepting)
            return;
        // From here on Post fails and another Stop returns at once, so teardown runs only once.
        state.accepting = false;
        if (!onThread) {
            wake = state.Enqueue([teardown] {
                if (teardown)
                    teardown();
                re_cancel();
            });
        }
    }
    if (onThread) {
        if (teardown)
            teardown();
        re_cancel();
        // A thread cannot join itself, and destroying a std::thread that is still joinable would
        // end the program.
        state.thread.detach();
        return;
    }
    if (wake)
        mqueue_push(state.queue, 0, nullptr);
    state.thread.join();
}

bool StackThread::OnThread() const
{
    return std::this_thread::get_id() == m_state->id;
}

} // namespace KavroSIP::Real
