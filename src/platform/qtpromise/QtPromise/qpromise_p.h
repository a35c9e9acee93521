#pragma once

// Internals of the promise layer: the shared state of one promise, the hand-over
// of continuations to the thread that attached them, and type helpers.

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "qpromiseexceptions.h"

namespace QtPromise {

template<typename T>
class QPromise;

namespace detail {

template<typename T>
struct PromiseAccess;

// ---- running a function on a given thread ---------------------------------

// Default visibility: every library that attaches or settles promises must post and take the
// one event type, and its function-local static is one object only if the function is.
__attribute__((visibility("default"))) inline QEvent::Type callEventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

class CallEvent final : public QEvent
{
public:
    explicit CallEvent(std::function<void()> f)
        : QEvent(callEventType())
        , m_f(std::move(f))
    {
    }
    void run() { m_f(); }

private:
    std::function<void()> m_f;
};

// One per thread that attaches continuations; lives and dies with that thread,
// so events still queued for a finished thread are dropped unrun.
class ThreadInvoker final : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == callEventType()) {
            static_cast<CallEvent *>(e)->run();
            return true;
        }
        return QObject::event(e);
    }
};

struct Target
{
    QPointer<QThread> thread;
    QPointer<QObject> invoker;
};

inline Target currentTarget()
{
    thread_local std::unique_ptr<ThreadInvoker> invoker;
    if (!invoker)
        invoker = std::make_unique<ThreadInvoker>();
    return Target { QThread::currentThread(), invoker.get() };
}

inline void post(const Target &target, std::function<void()> f)
{
    QThread *thread = target.thread.data();
    if (!thread || thread->isFinished())
        return;
    if (QCoreApplication::closingDown() && !QAbstractEventDispatcher::instance(thread))
        return;
    if (QObject *invoker = target.invoker.data())
        QCoreApplication::postEvent(invoker, new CallEvent(std::move(f)));
}

// ---- shared state ----------------------------------------------------------

template<typename T>
using ValueOf = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// Callbacks kept while pending never hold a shared pointer to the data they wait on: a
// promise abandoned at shutdown (its callbacks dropped unposted) would otherwise keep itself
// alive. A callback posted once settled keeps the data alive until it has run.
template<typename T>
class PromiseData : public std::enable_shared_from_this<PromiseData<T>>
{
public:
    using Value = ValueOf<T>;

    bool isPending() const
    {
        QMutexLocker lock(&m_mutex);
        return m_state == State::Pending;
    }
    bool isFulfilled() const
    {
        QMutexLocker lock(&m_mutex);
        return m_state == State::Fulfilled;
    }
    bool isRejected() const
    {
        QMutexLocker lock(&m_mutex);
        return m_state == State::Rejected;
    }

    // Only read once settled; settled state never changes again.
    const Value &value() const { return *m_value; }
    std::exception_ptr error() const { return m_error; }

    void resolve(Value value)
    {
        settle([&] {
            m_value.emplace(std::move(value));
            m_state = State::Fulfilled;
        });
    }

    void reject(std::exception_ptr error)
    {
        settle([&] {
            m_error = std::move(error);
            m_state = State::Rejected;
        });
    }

    /// Runs `callback` on `target`'s thread through its event loop once settled
    /// (never inside the settling call itself).
    void whenSettled(const Target &target, std::function<void()> callback)
    {
        QMutexLocker lock(&m_mutex);
        if (m_state == State::Pending) {
            m_queued.push_back({ target, std::move(callback) });
            return;
        }
        lock.unlock();
        post(target, [keep = this->shared_from_this(), cb = std::move(callback)] { cb(); });
    }

    /// Runs `callback` inline on the settling thread (or now, if already settled).
    /// Only for forwarding one promise's outcome to another.
    /// The callback must not hold a shared pointer to this object (a cycle while pending).
    void whenSettledDirect(std::function<void()> callback)
    {
        QMutexLocker lock(&m_mutex);
        if (m_state == State::Pending) {
            m_direct.push_back(std::move(callback));
            return;
        }
        lock.unlock();
        callback();
    }

    /// Forwards this promise's outcome to `other` once settled.
    template<typename Other>
    void forwardTo(const std::shared_ptr<Other> &other)
    {
        // The callback lives in this object and runs only from it: capturing a shared
        // pointer to it would keep a promise that never settles alive for ever.
        whenSettledDirect([self = this, other] {
            if (self->isFulfilled())
                other->resolve(self->value());
            else
                other->reject(self->error());
        });
    }

private:
    enum class State { Pending, Fulfilled, Rejected };

    template<typename Set>
    void settle(Set &&set)
    {
        QMutexLocker lock(&m_mutex);
        if (m_state != State::Pending)
            return; // the first outcome wins
        set();
        auto queued = std::move(m_queued);
        auto direct = std::move(m_direct);
        m_queued.clear();
        m_direct.clear();
        lock.unlock();
        for (auto &cb : direct)
            cb();
        for (auto &[target, cb] : queued)
            post(target, [keep = this->shared_from_this(), cb = std::move(cb)] { cb(); });
    }

    mutable QMutex m_mutex;
    State m_state = State::Pending;
    std::optional<Value> m_value;
    std::exception_ptr m_error;
    std::vector<std::pair<Target, std::function<void()>>> m_queued;
    std::vector<std::function<void()>> m_direct;
};

// Shared by the resolve and reject functions of one promise: when the last of
// them goes away with the promise still pending, the promise is abandoned.
template<typename T>
class Resolver
{
public:
    explicit Resolver(std::shared_ptr<PromiseData<T>> d)
        : m_d(std::move(d))
    {
    }
    ~Resolver()
    {
        if (m_d->isPending())
            m_d->reject(std::make_exception_ptr(QPromiseUndefinedException()));
    }
    const std::shared_ptr<PromiseData<T>> &data() const { return m_d; }

private:
    std::shared_ptr<PromiseData<T>> m_d;
};

// ---- type helpers ----------------------------------------------------------

template<typename T>
struct Unwrap
{
    using Type = T;
    static constexpr bool isPromise = false;
};
template<typename T>
struct Unwrap<QPromise<T>>
{
    using Type = T;
    static constexpr bool isPromise = true;
};

// Calls f with the value when it accepts one, else without arguments.
template<typename T, typename F, typename = void>
struct TakesValue : std::false_type
{
};
template<typename T, typename F>
struct TakesValue<T, F, std::enable_if_t<!std::is_void_v<T>>>
    : std::is_invocable<F &, const ValueOf<T> &>
{
};

template<typename T, typename F>
decltype(auto) callWithValue(F &f, const ValueOf<T> &value)
{
    if constexpr (TakesValue<T, F>::value)
        return f(value);
    else
        return f();
}

template<typename T, typename F>
struct ResultOfHandler
{
    using Raw = decltype(callWithValue<T>(std::declval<F &>(), std::declval<const ValueOf<T> &>()));
    using Type = typename Unwrap<std::decay_t<Raw>>::Type;
};

// The argument type of a rejection handler, or void when it takes none.
template<typename F, typename = void>
struct FirstArg
{
    using Type = void;
};
template<typename R, typename C, typename A, typename... Rest>
struct FirstArg<R (C::*)(A, Rest...) const>
{
    using Type = std::decay_t<A>;
};
template<typename R, typename C, typename A, typename... Rest>
struct FirstArg<R (C::*)(A, Rest...)>
{
    using Type = std::decay_t<A>;
};
template<typename R, typename A, typename... Rest>
struct FirstArg<R (*)(A, Rest...)>
{
    using Type = std::decay_t<A>;
};
template<typename F>
struct FirstArg<F, std::void_t<decltype(&F::operator())>> : FirstArg<decltype(&F::operator())>
{
};

// Runs `call` and settles `next` with what it returns: a value, nothing, or a
// promise whose outcome is adopted. An exception rejects `next`.
template<typename Out, typename Call>
void settleWith(const std::shared_ptr<PromiseData<Out>> &next, Call &&call);

// Runs the rejection handler when the error is of the type it takes; passes
// other errors on unchanged.
template<typename Out, typename R>
void handleRejection(
    const std::shared_ptr<PromiseData<Out>> &next, R &handler, const std::exception_ptr &error)
{
    using Arg = typename FirstArg<std::decay_t<R>>::Type;
    if constexpr (std::is_void_v<Arg>) {
        settleWith(next, [&] { return handler(); });
    } else {
        try {
            std::rethrow_exception(error);
        } catch (const Arg &e) {
            settleWith(next, [&] { return handler(e); });
        } catch (...) {
            next->reject(error);
        }
    }
}

} // namespace detail
} // namespace QtPromise
