#pragma once

#include <QtCore/QException>

namespace QtPromise {

/// A promise was cancelled before it settled.
class QPromiseCanceledException : public QException
{
public:
    void raise() const override { throw *this; }
    QPromiseCanceledException *clone() const override
    {
        return new QPromiseCanceledException(*this);
    }
};

/// The object a promise depended on (a signal's sender, an interactor) went away first.
class QPromiseContextException : public QException
{
public:
    void raise() const override { throw *this; }
    QPromiseContextException *clone() const override { return new QPromiseContextException(*this); }
};

/// `timeout` elapsed before the promise settled.
class QPromiseTimeoutException : public QException
{
public:
    void raise() const override { throw *this; }
    QPromiseTimeoutException *clone() const override { return new QPromiseTimeoutException(*this); }
};

/// Rejected without a reason, or abandoned: every resolver was dropped unsettled.
class QPromiseUndefinedException : public QException
{
public:
    void raise() const override { throw *this; }
    QPromiseUndefinedException *clone() const override
    {
        return new QPromiseUndefinedException(*this);
    }
};

} // namespace QtPromise
