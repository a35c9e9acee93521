#pragma once

#include <QtPromise/QtPromise>

#include <exception>
#include <functional>
#include <type_traits>

#include "settings/storage/abstractdeferredquery.h"

namespace Private {

/// Carries a row-reading function to the storage thread and settles a promise of its result
/// from there. Made with QSharedPointer::create and owned only by shared pointers.
template<typename T>
class DeferredQuery final : public AbstractDeferredQuery
{
public:
    using Mapper = std::function<T(QSqlQuery &)>;

    DeferredQuery() = default;
    DeferredQuery(const DeferredQuery &) = delete;
    DeferredQuery &operator=(const DeferredQuery &) = delete;

    /// Abandoned (never run, or dropped unrun): the promise is rejected. A settled promise
    /// ignores this.
    ~DeferredQuery() override { reject(); }

    /// The promise of the mapper's result. Called once, before the query is queued; the
    /// handlers are only read afterwards, so no lock is needed.
    QtPromise::QPromise<T> promise(Mapper mapper)
    {
        return QtPromise::QPromise<T>([this, &mapper](const QtPromise::QPromiseResolve<T> &resolve,
                                          const QtPromise::QPromiseReject<T> &reject) {
            m_resolveHandler = [mapper = std::move(mapper), resolve, reject](QSqlQuery &query) {
                // A mapper that throws must not unwind through the storage thread's event loop.
                try {
                    if constexpr (std::is_void_v<T>) {
                        mapper(query);
                        resolve();
                    } else {
                        resolve(mapper(query));
                    }
                } catch (...) {
                    reject(std::current_exception());
                }
            };
            m_rejectHandler = [reject] { reject(); };
        });
    }

    void resolve(QSqlQuery &query) override
    {
        if (m_resolveHandler)
            m_resolveHandler(query);
    }

    void reject() override
    {
        if (m_rejectHandler)
            m_rejectHandler();
    }

private:
    std::function<void(QSqlQuery &)> m_resolveHandler;
    std::function<void()> m_rejectHandler;
};

} // namespace Private
