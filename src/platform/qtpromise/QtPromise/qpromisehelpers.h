#pragma once

#include <QtCore/QVector>

#include "qpromise.h"

namespace QtPromise {

/// A promise already fulfilled with `value` (or, given a promise, that promise).
template<typename T>
auto resolve(T &&value)
{
    using V = std::decay_t<T>;
    if constexpr (detail::Unwrap<V>::isPromise)
        return V(std::forward<T>(value));
    else
        return QPromise<V>::resolve(std::forward<T>(value));
}

inline QPromise<void> resolve()
{
    return QPromise<void>::resolve();
}

/// Fulfils with every value, in order, once all promises fulfil; rejects with the
/// first rejection.
template<typename T, template<typename...> class Sequence = QVector, typename... Args>
auto all(const Sequence<QPromise<T>, Args...> &promises)
{
    using Result = std::conditional_t<std::is_void_v<T>, void, QVector<T>>;
    const int count = int(promises.size());
    if (count == 0) {
        if constexpr (std::is_void_v<T>)
            return QPromise<void>::resolve();
        else
            return QPromise<Result>::resolve(Result());
    }

    auto out = std::make_shared<detail::PromiseData<Result>>();
    struct Gather
    {
        QMutex mutex; // promises may settle on several threads at once
        QVector<detail::ValueOf<T>> values;
        int remaining;
    };
    auto gather = std::make_shared<Gather>();
    gather->values.resize(count);
    gather->remaining = count;

    int i = 0;
    for (const QPromise<T> &p : promises) {
        const auto &d = detail::PromiseAccess<T>::data(p);
        d->whenSettledDirect([d = d.get(), out, gather, i] {
            if (d->isRejected()) {
                out->reject(d->error());
                return;
            }
            QMutexLocker lock(&gather->mutex);
            gather->values[i] = d->value();
            if (--gather->remaining > 0)
                return;
            lock.unlock();
            if constexpr (std::is_void_v<T>) {
                out->resolve(std::monostate());
            } else {
                QVector<T> values;
                values.reserve(gather->values.size());
                for (const auto &v : gather->values)
                    values.append(v);
                out->resolve(values);
            }
        });
        ++i;
    }
    return detail::PromiseAccess<Result>::make(out);
}

/// Calls `f` and returns its result as a promise; an exception becomes a rejection.
template<typename F>
auto attempt(F &&f)
{
    using Raw = std::decay_t<decltype(f())>;
    using Out = typename detail::Unwrap<Raw>::Type;
    auto d = std::make_shared<detail::PromiseData<Out>>();
    detail::settleWith(d, std::forward<F>(f));
    return detail::PromiseAccess<Out>::make(d);
}

namespace detail {

template<typename Signal>
struct SignalArg;
template<typename C, typename R>
struct SignalArg<R (C::*)()>
{
    using Type = void;
};
template<typename C, typename R, typename A, typename... Rest>
struct SignalArg<R (C::*)(A, Rest...)>
{
    using Type = std::decay_t<A>;
};

// Connections that end once the promise is settled.
struct Connections
{
    QVector<QMetaObject::Connection> list;
    void disconnect()
    {
        for (const auto &c : list)
            QObject::disconnect(c);
        list.clear();
    }
};

template<typename T, typename Settle>
auto slotFor(Settle settle)
{
    if constexpr (std::is_void_v<T>)
        return [settle]() { settle(std::monostate()); };
    else
        return [settle](const T &value) { settle(value); };
}

} // namespace detail

/// Fulfils with the first argument of `sender`'s `resolveSignal` when it is emitted;
/// rejects with QPromiseContextException if the sender is destroyed first.
/// The connections are direct and are dropped once the promise is settled.
template<typename Sender, typename Signal>
auto connect(const Sender *sender, Signal resolveSignal)
{
    using T = typename detail::SignalArg<Signal>::Type;
    auto d = std::make_shared<detail::PromiseData<T>>();
    auto conns = std::make_shared<detail::Connections>();
    auto settle = [d, conns](const detail::ValueOf<T> &value) {
        conns->disconnect();
        d->resolve(value);
    };
    conns->list << QObject::connect(
        sender, resolveSignal, sender, detail::slotFor<T>(settle), Qt::DirectConnection);
    conns->list << QObject::connect(
        sender, &QObject::destroyed, sender,
        [d, conns] {
            conns->disconnect();
            d->reject(std::make_exception_ptr(QPromiseContextException()));
        },
        Qt::DirectConnection);
    return detail::PromiseAccess<T>::make(d);
}

/// As above, and rejects with the first argument of `rejectSignal` (or
/// QPromiseUndefinedException when it has none).
template<typename Sender, typename Signal, typename RejectSignal>
auto connect(const Sender *sender, Signal resolveSignal, RejectSignal rejectSignal)
{
    using T = typename detail::SignalArg<Signal>::Type;
    using E = typename detail::SignalArg<RejectSignal>::Type;
    auto promise = connect(sender, resolveSignal);
    const auto &d = detail::PromiseAccess<T>::data(promise);
    auto reject = [d](const detail::ValueOf<E> &error) {
        if constexpr (std::is_void_v<E>)
            d->reject(std::make_exception_ptr(QPromiseUndefinedException()));
        else
            d->reject(std::make_exception_ptr(error));
    };
    auto conn = std::make_shared<QMetaObject::Connection>();
    *conn = QObject::connect(
        sender, rejectSignal, sender, detail::slotFor<E>(reject), Qt::DirectConnection);
    d->whenSettledDirect([conn] { QObject::disconnect(*conn); });
    return promise;
}

} // namespace QtPromise
