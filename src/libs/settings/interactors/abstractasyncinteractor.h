#pragma once

#include "settings/interactors/abstractinteractor.h"

/// An interactor whose work ends later: executeAsync() begins it, and the subclass emits
/// finished() or error() when it is done.
class AbstractAsyncInteractor : public AbstractInteractor
{
    Q_OBJECT

public:
    using AbstractInteractor::AbstractInteractor;

public slots:
    void start() override;

protected:
    /// Begins the action; the subclass reports its end with finished() or error().
    virtual void executeAsync() = 0;
};
