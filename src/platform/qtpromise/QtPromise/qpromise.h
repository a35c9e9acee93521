#pragma once

// Promises for asynchronous results. A promise settles once (the first resolve or
// reject wins) and may be rejected with a value of any type; `fail` handlers pick
// errors by the type they take. Every continuation runs on the thread that
// attached it, through that thread's event loop, never inside the settling call.

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include "qpromise_p.h"

namespace QtPromise {

template<typename T>
class QPromiseResolve
{
public:
    explicit QPromiseResolve(std::shared_ptr<detail::Resolver<T>> resolver)
        : m_resolver(std::move(resolver))
    {
    }

    template<typename U = T, typename = std::enable_if_t<!std::is_void_v<U>>>
    void operator()(const U &value) const
    {
        m_resolver->data()->resolve(value);
    }
    template<typename U = T, typename = std::enable_if_t<std::is_void_v<U>>>
    void operator()() const
    {
        m_resolver->data()->resolve(std::monostate());
    }

private:
    std::shared_ptr<detail::Resolver<T>> m_resolver;
};

template<typename T>
class QPromiseReject
{
public:
    explicit QPromiseReject(std::shared_ptr<detail::Resolver<T>> resolver)
        : m_resolver(std::move(resolver))
    {
    }

    template<typename E>
    void operator()(E &&error) const
    {
        if constexpr (std::is_same_v<std::decay_t<E>, std::exception_ptr>)
            m_resolver->data()->reject(error);
        else
            m_resolver->data()->reject(std::make_exception_ptr(std::forward<E>(error)));
    }
    /// Rejects without a reason: the promise fails with QPromiseUndefinedException.
    void operator()() const
    {
        m_resolver->data()->reject(std::make_exception_ptr(QPromiseUndefinedException()));
    }

private:
    std::shared_ptr<detail::Resolver<T>> m_resolver;
};

template<typename T>
class QPromise
{
public:
    using Type = T;

    /// Runs `resolver` at once with the resolve (and, if it takes two, the reject)
    /// function. An exception thrown by it rejects the promise.
    template<typename F,
        typename = std::enable_if_t<std::is_invocable_v<F, QPromiseResolve<T>> ||
            std::is_invocable_v<F, QPromiseResolve<T>, QPromiseReject<T>>>>
    QPromise(F &&resolver)
        : m_d(std::make_shared<detail::PromiseData<T>>())
    {
        auto shared = std::make_shared<detail::Resolver<T>>(m_d);
        QPromiseResolve<T> resolve(shared);
        QPromiseReject<T> reject(shared);
        shared.reset();
        try {
            if constexpr (std::is_invocable_v<F, QPromiseResolve<T>, QPromiseReject<T>>)
                resolver(resolve, reject);
            else
                resolver(resolve);
        } catch (...) {
            reject(std::current_exception());
        }
    }

    bool isPending() const { return m_d->isPending(); }
    bool isFulfilled() const { return m_d->isFulfilled(); }
    bool isRejected() const { return m_d->isRejected(); }

    /// `onFulfilled` gets the value (or nothing); what it returns, or the outcome of
    /// the promise it returns, settles the returned promise. `onRejected`, when given,
    /// handles errors of the type it takes.
    template<typename F>
    auto then(F onFulfilled) const
    {
        return thenImpl(std::move(onFulfilled), nullptr);
    }
    template<typename F, typename R>
    auto then(F onFulfilled, R onRejected) const
    {
        return thenImpl(std::move(onFulfilled), std::move(onRejected));
    }

    /// Handles errors of the type `onRejected` takes (all errors if it takes none);
    /// it returns a replacement value (or promise) of type T.
    template<typename R>
    QPromise<T> fail(R onRejected) const
    {
        auto next = std::make_shared<detail::PromiseData<T>>();
        auto *d = m_d.get();
        m_d->whenSettled(detail::currentTarget(), [d, next, onRejected]() mutable {
            if (d->isFulfilled())
                next->resolve(d->value());
            else
                detail::handleRejection<T>(next, onRejected, d->error());
        });
        return QPromise<T>(next);
    }

    /// Runs `handler` whatever the outcome, then passes the outcome on unchanged
    /// (unless the handler throws or returns a promise that rejects).
    template<typename F>
    QPromise<T> finally(F handler) const
    {
        auto next = std::make_shared<detail::PromiseData<T>>();
        auto *d = m_d.get();
        m_d->whenSettled(detail::currentTarget(), [d, next, handler]() mutable {
            passThroughAfter(d->shared_from_this(), next, [&] { return handler(); });
        });
        return QPromise<T>(next);
    }

    /// Runs `handler` with the value and passes the value on unchanged.
    template<typename F>
    QPromise<T> tap(F handler) const
    {
        auto next = std::make_shared<detail::PromiseData<T>>();
        auto *d = m_d.get();
        m_d->whenSettled(detail::currentTarget(), [d, next, handler]() mutable {
            if (d->isRejected()) {
                next->reject(d->error());
                return;
            }
            passThroughAfter(d->shared_from_this(), next,
                [&] { return detail::callWithValue<T>(handler, d->value()); });
        });
        return QPromise<T>(next);
    }

    /// Runs `handler` with errors of the type it takes and passes the error on.
    template<typename R>
    QPromise<T> tapFail(R handler) const
    {
        auto next = std::make_shared<detail::PromiseData<T>>();
        auto *d = m_d.get();
        m_d->whenSettled(detail::currentTarget(), [d, next, handler]() mutable {
            if (d->isFulfilled()) {
                next->resolve(d->value());
                return;
            }
            auto probe = std::make_shared<detail::PromiseData<void>>();
            detail::handleRejection<void>(probe, handler, d->error());
            // The handler's own failure replaces the error; otherwise it passes on.
            if (probe->isRejected() && probe->error() != d->error())
                next->reject(probe->error());
            else
                next->reject(d->error());
        });
        return QPromise<T>(next);
    }

    /// Rejects with `error` (QPromiseTimeoutException by default) unless settled
    /// within `msec`. Needs the calling thread's event loop.
    template<typename E = QPromiseTimeoutException>
    QPromise<T> timeout(int msec, E error = E()) const
    {
        auto next = std::make_shared<detail::PromiseData<T>>();
        m_d->forwardTo(next);
        QTimer::singleShot(msec, [next, error] { next->reject(std::make_exception_ptr(error)); });
        return QPromise<T>(next);
    }

    /// Passes a fulfilled value on `msec` later.
    QPromise<T> delay(int msec) const
    {
        auto next = std::make_shared<detail::PromiseData<T>>();
        auto *d = m_d.get();
        m_d->whenSettled(detail::currentTarget(), [d, next, msec] {
            if (d->isRejected())
                next->reject(d->error());
            else
                QTimer::singleShot(
                    msec, [d = d->shared_from_this(), next] { next->resolve(d->value()); });
        });
        return QPromise<T>(next);
    }

    /// Runs the calling thread's event loop until the promise is settled.
    const QPromise<T> &wait() const
    {
        if (!isPending())
            return *this;
        QEventLoop loop;
        QPointer<QEventLoop> guard(&loop);
        m_d->whenSettled(detail::currentTarget(), [guard] {
            if (guard)
                guard->quit();
        });
        if (isPending())
            loop.exec();
        return *this;
    }

    template<typename U = T, typename = std::enable_if_t<!std::is_void_v<U>>>
    static QPromise<T> resolve(const U &value)
    {
        auto d = std::make_shared<detail::PromiseData<T>>();
        d->resolve(value);
        return QPromise<T>(d);
    }
    template<typename U = T, typename = std::enable_if_t<std::is_void_v<U>>>
    static QPromise<T> resolve()
    {
        auto d = std::make_shared<detail::PromiseData<T>>();
        d->resolve(std::monostate());
        return QPromise<T>(d);
    }
    template<typename E>
    static QPromise<T> reject(E &&error)
    {
        auto d = std::make_shared<detail::PromiseData<T>>();
        if constexpr (std::is_same_v<std::decay_t<E>, std::exception_ptr>)
            d->reject(error);
        else
            d->reject(std::make_exception_ptr(std::forward<E>(error)));
        return QPromise<T>(d);
    }

private:
    template<typename U>
    friend class QPromise;
    template<typename U>
    friend struct detail::PromiseAccess;

    explicit QPromise(std::shared_ptr<detail::PromiseData<T>> d)
        : m_d(std::move(d))
    {
    }

    template<typename F, typename R>
    auto thenImpl(F onFulfilled, R onRejected) const
    {
        using Out = typename detail::ResultOfHandler<T, F>::Type;
        auto next = std::make_shared<detail::PromiseData<Out>>();
        auto *d = m_d.get();
        m_d->whenSettled(detail::currentTarget(), [d, next, onFulfilled, onRejected]() mutable {
            if (d->isFulfilled()) {
                detail::settleWith(
                    next, [&] { return detail::callWithValue<T>(onFulfilled, d->value()); });
            } else if constexpr (std::is_same_v<R, std::nullptr_t>) {
                next->reject(d->error());
            } else {
                detail::handleRejection<Out>(next, onRejected, d->error());
            }
        });
        return QPromise<Out>(next);
    }

    // Runs `call`; when it succeeds (and any promise it returns fulfils), settles
    // `next` with `d`'s own outcome.
    template<typename Call>
    static void passThroughAfter(const std::shared_ptr<detail::PromiseData<T>> &d,
        const std::shared_ptr<detail::PromiseData<T>> &next, Call &&call)
    {
        auto gate = std::make_shared<detail::PromiseData<void>>();
        detail::settleWith(gate, [&] {
            using Raw = std::decay_t<decltype(call())>;
            if constexpr (detail::Unwrap<Raw>::isPromise) {
                // Only the handler promise's outcome matters, not its value.
                return call().then([] {});
            } else {
                call();
            }
        });
        gate->whenSettledDirect([gate = gate.get(), d, next] {
            if (gate->isRejected())
                next->reject(gate->error());
            else if (d->isFulfilled())
                next->resolve(d->value());
            else
                next->reject(d->error());
        });
    }

    std::shared_ptr<detail::PromiseData<T>> m_d;
};

namespace detail {

template<typename T>
struct PromiseAccess
{
    static const std::shared_ptr<PromiseData<T>> &data(const QPromise<T> &p) { return p.m_d; }
    static QPromise<T> make(std::shared_ptr<PromiseData<T>> d) { return QPromise<T>(std::move(d)); }
};

template<typename Out, typename Call>
void settleWith(const std::shared_ptr<PromiseData<Out>> &next, Call &&call)
{
    using Raw = std::decay_t<decltype(call())>;
    try {
        if constexpr (std::is_void_v<Raw>) {
            call();
            next->resolve(ValueOf<Out>());
        } else if constexpr (Unwrap<Raw>::isPromise) {
            Raw inner = call();
            const auto &innerData = PromiseAccess<typename Unwrap<Raw>::Type>::data(inner);
            innerData->forwardTo(next);
        } else {
            next->resolve(call());
        }
    } catch (...) {
        next->reject(std::current_exception());
    }
}

} // namespace detail
} // namespace QtPromise
