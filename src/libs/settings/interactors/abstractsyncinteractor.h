#pragma once

#include "settings/interactors/abstractinteractor.h"

#include <settings/kssettings_export.h>

/// An interactor whose work completes within start(): finished() or error() is emitted
/// before start() returns.
class KSSETTINGS_EXPORT AbstractSyncInteractor : public AbstractInteractor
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
