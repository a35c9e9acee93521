#pragma once

#include "settings/interactors/abstractinteractor.h"

#include <settings/kssettings_export.h>

/// An interactor whose work ends later: executeAsync() begins it, and the subclass emits
/// finished() or error() when it is done.
class KSSETTINGS_EXPORT AbstractAsyncInteractor : public AbstractInteractor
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
