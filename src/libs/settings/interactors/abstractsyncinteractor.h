#pragma once

#include "settings/interactors/abstractinteractor.h"

/// An interactor whose work completes within start(): finished() or error() is emitted
/// before start() returns.
class AbstractSyncInteractor : public AbstractInteractor
{
    Q_OBJECT

public:
    using AbstractInteractor::AbstractInteractor;

public slots:
    void start() override;

protected:
    /// Performs the action; true on success.
    virtual bool execute() = 0;
};
